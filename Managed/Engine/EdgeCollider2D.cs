using System.Runtime.CompilerServices;

namespace VornaEngine
{
// An open chain of segments in the 2D world.
public sealed class EdgeCollider2D : Collider2D
{
    // At least two points; fewer are refused with an error.
    public extern Vector2[] points
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
