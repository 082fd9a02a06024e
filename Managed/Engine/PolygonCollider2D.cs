using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A polygon in the 2D world, concave or with holes.
public sealed class PolygonCollider2D : Collider2D
{
    // One path replacing all of them.
    public extern Vector2[] points
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
