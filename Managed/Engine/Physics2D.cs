using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Queries of the 2D world.
public sealed class Physics2D
{
    public const int DefaultRaycastLayers = ~(1 << 2);

    public static Collider2D OverlapPoint(Vector2 point, int layerMask)
    {
        return INTERNAL_CALL_OverlapPoint(ref point, layerMask, float.NegativeInfinity,
                                          float.PositiveInfinity);
    }

    public static Collider2D OverlapPoint(Vector2 point)
    {
        return OverlapPoint(point, DefaultRaycastLayers);
    }

    public static Collider2D OverlapPoint(Vector2 point, int layerMask, float minDepth, float maxDepth)
    {
        return INTERNAL_CALL_OverlapPoint(ref point, layerMask, minDepth, maxDepth);
    }

    // The colliders the ray passes through at their own depth, in ray order, into results.
    public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results, float distance,
                                                 int layerMask)
    {
        return INTERNAL_CALL_GetRayIntersectionNonAlloc(ref ray, results, distance, layerMask);
    }

    public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results, float distance)
    {
        return GetRayIntersectionNonAlloc(ray, results, distance, DefaultRaycastLayers);
    }

    public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results)
    {
        return GetRayIntersectionNonAlloc(ray, results, float.PositiveInfinity, DefaultRaycastLayers);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Collider2D INTERNAL_CALL_OverlapPoint(ref Vector2 point, int layerMask, float minDepth,
                                                        float maxDepth);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int INTERNAL_CALL_GetRayIntersectionNonAlloc(ref Ray ray, RaycastHit2D[] results,
                                                               float distance, int layerMask);
}
}
