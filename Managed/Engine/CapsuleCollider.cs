using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A capsule along one local axis (0 X, 1 Y, 2 Z); the height counts both caps.
public sealed class CapsuleCollider : Collider
{
    public Vector3 center
    {
        get {
            Vector3 value;
            INTERNAL_get_center(out value);
            return value;
        }
        set {
            INTERNAL_set_center(ref value);
        }
    }

    public extern float radius
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float height
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int direction
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_center(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_center(ref Vector3 value);
}
}
