using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The 3D physics world: gravity, which layers collide, and ray and capsule queries. A direction
// of (nearly) zero length finds nothing.
public sealed class Physics
{
    public const int IgnoreRaycastLayer = 1 << 2;
    public const int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    public const int AllLayers = ~0;

    public static Vector3 gravity
    {
        get {
            Vector3 value;
            INTERNAL_get_gravity(out value);
            return value;
        }
        set {
            INTERNAL_set_gravity(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void IgnoreLayerCollision(int layer1, int layer2, bool ignore);

    public static void IgnoreLayerCollision(int layer1, int layer2)
    {
        IgnoreLayerCollision(layer1, layer2, true);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool GetIgnoreLayerCollision(int layer1, int layer2);

    public static bool Raycast(Vector3 origin, Vector3 direction)
    {
        return Internal_RaycastTest(origin, direction, float.PositiveInfinity, DefaultRaycastLayers);
    }

    public static bool Raycast(Vector3 origin, Vector3 direction, float distance)
    {
        return Internal_RaycastTest(origin, direction, distance, DefaultRaycastLayers);
    }

    public static bool Raycast(Vector3 origin, Vector3 direction, float distance, int layerMask)
    {
        return Internal_RaycastTest(origin, direction, distance, layerMask);
    }

    public static bool Raycast(Vector3 origin, Vector3 direction, out RaycastHit hitInfo)
    {
        return Internal_Raycast(origin, direction, out hitInfo, float.PositiveInfinity, DefaultRaycastLayers);
    }

    public static bool Raycast(Vector3 origin, Vector3 direction, out RaycastHit hitInfo, float distance)
    {
        return Internal_Raycast(origin, direction, out hitInfo, distance, DefaultRaycastLayers);
    }

    public static bool Raycast(Vector3 origin, Vector3 direction, out RaycastHit hitInfo, float distance,
                               int layerMask)
    {
        return Internal_Raycast(origin, direction, out hitInfo, distance, layerMask);
    }

    public static bool Raycast(Ray ray)
    {
        return Raycast(ray.origin, ray.direction);
    }

    public static bool Raycast(Ray ray, float distance)
    {
        return Raycast(ray.origin, ray.direction, distance);
    }

    public static bool Raycast(Ray ray, float distance, int layerMask)
    {
        return Raycast(ray.origin, ray.direction, distance, layerMask);
    }

    public static bool Raycast(Ray ray, out RaycastHit hitInfo)
    {
        return Raycast(ray.origin, ray.direction, out hitInfo);
    }

    public static bool Raycast(Ray ray, out RaycastHit hitInfo, float distance)
    {
        return Raycast(ray.origin, ray.direction, out hitInfo, distance);
    }

    public static bool Raycast(Ray ray, out RaycastHit hitInfo, float distance, int layerMask)
    {
        return Raycast(ray.origin, ray.direction, out hitInfo, distance, layerMask);
    }

    public static bool Linecast(Vector3 start, Vector3 end)
    {
        return Linecast(start, end, DefaultRaycastLayers);
    }

    public static bool Linecast(Vector3 start, Vector3 end, int layerMask)
    {
        Vector3 direction = end - start;
        return Raycast(start, direction, direction.magnitude, layerMask);
    }

    public static bool Linecast(Vector3 start, Vector3 end, out RaycastHit hitInfo)
    {
        return Linecast(start, end, out hitInfo, DefaultRaycastLayers);
    }

    public static bool Linecast(Vector3 start, Vector3 end, out RaycastHit hitInfo, int layerMask)
    {
        return RaycastBetween(start, end, out hitInfo, layerMask);
    }

    public static bool RaycastBetween(Vector3 start, Vector3 end, out RaycastHit hitInfo, int layerMask)
    {
        // The internal call normalises the difference; start equal to end finds nothing.
        Vector3 direction = end - start;
        return Raycast(start, direction, out hitInfo, direction.magnitude, layerMask);
    }

    public static bool SphereSweep(Ray ray, float radius, out RaycastHit hitInfo, float distance,
                                   int layerMask)
    {
        return CapsuleCast(ray.origin, ray.origin, radius, ray.direction, out hitInfo, distance, layerMask);
    }

    public static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   out RaycastHit hitInfo, float distance, int layerMask)
    {
        return Internal_CapsuleCast(point1, point2, radius, direction, out hitInfo, distance, layerMask);
    }

    public static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   out RaycastHit hitInfo, float distance)
    {
        return CapsuleCast(point1, point2, radius, direction, out hitInfo, distance, DefaultRaycastLayers);
    }

    public static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   out RaycastHit hitInfo)
    {
        return CapsuleCast(point1, point2, radius, direction, out hitInfo, float.PositiveInfinity,
                           DefaultRaycastLayers);
    }

    public static bool SphereCast(Vector3 origin, float radius, Vector3 direction, out RaycastHit hitInfo,
                                  float distance, int layerMask)
    {
        return CapsuleCast(origin, origin, radius, direction, out hitInfo, distance, layerMask);
    }

    public static bool SphereCast(Vector3 origin, float radius, Vector3 direction, out RaycastHit hitInfo)
    {
        return CapsuleCast(origin, origin, radius, direction, out hitInfo, float.PositiveInfinity,
                           DefaultRaycastLayers);
    }

    static bool Internal_Raycast(Vector3 origin, Vector3 direction, out RaycastHit hitInfo, float distance,
                                 int layerMask)
    {
        hitInfo = new RaycastHit();
        bool hit;
        hitInfo.m_Collider = INTERNAL_CALL_Internal_Raycast(
            ref origin, ref direction, distance, layerMask, out hit, out hitInfo.m_Point,
            out hitInfo.m_Normal, out hitInfo.m_FaceID, out hitInfo.m_Distance, out hitInfo.m_UV);
        return hit;
    }

    static bool Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                     out RaycastHit hitInfo, float distance, int layerMask)
    {
        hitInfo = new RaycastHit();
        bool hit;
        hitInfo.m_Collider = INTERNAL_CALL_Internal_CapsuleCast(
            ref point1, ref point2, radius, ref direction, distance, layerMask, out hit, out hitInfo.m_Point,
            out hitInfo.m_Normal, out hitInfo.m_FaceID, out hitInfo.m_Distance);
        return hit;
    }

    static bool Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int layerMask)
    {
        return INTERNAL_CALL_Internal_RaycastTest(ref origin, ref direction, distance, layerMask);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_get_gravity(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_set_gravity(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Collider INTERNAL_CALL_Internal_Raycast(ref Vector3 origin, ref Vector3 direction,
                                                          float distance, int layerMask, out bool hit,
                                                          out Vector3 point, out Vector3 normal, out int face,
                                                          out float hitDistance, out Vector2 uv);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool INTERNAL_CALL_Internal_RaycastTest(ref Vector3 origin, ref Vector3 direction,
                                                          float distance, int layerMask);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Collider INTERNAL_CALL_Internal_CapsuleCast(ref Vector3 point1, ref Vector3 point2,
                                                              float radius, ref Vector3 direction,
                                                              float distance, int layerMask, out bool hit,
                                                              out Vector3 point, out Vector3 normal,
                                                              out int face, out float hitDistance);
}
}
