using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A rectangle in the 2D world.
public sealed class BoxCollider2D : Collider2D
{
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

    public Vector2 size
    {
        get {
            Vector2 value;
            INTERNAL_get_size(out value);
            return value;
        }
        set {
            INTERNAL_set_size(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_center(out Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_center(ref Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_size(out Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_size(ref Vector2 value);
}
}
