using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A circle in the 2D world.
public sealed class CircleCollider2D : Collider2D
{
    public extern float radius
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public Vector2 center
    {
        get {
            Vector2 value;
            INTERNAL_get_center(out value);
            return value;
        }
        set {
            INTERNAL_set_center(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_center(out Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_center(ref Vector2 value);
}
}
