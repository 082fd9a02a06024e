using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A box in the game object's space.
public sealed class BoxCollider : Collider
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

    public Vector3 size
    {
        get {
            Vector3 value;
            INTERNAL_get_size(out value);
            return value;
        }
        set {
            INTERNAL_set_size(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_center(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_center(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_size(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_size(ref Vector3 value);
}
}
