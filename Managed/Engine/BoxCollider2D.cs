using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A rectangle in the 2D world.
public sealed class BoxCollider2D : Collider2D
{
    public Vector2 center
    {
        set { INTERNAL_set_center(ref value); }
    }

    public Vector2 size
    {
        set { INTERNAL_set_size(ref value); }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_center(ref Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_size(ref Vector2 value);
}
}
