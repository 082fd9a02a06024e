using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The base of the 3D colliders: its shape exists while it is enabled on an active game object.
public class Collider : Component
{
    public extern bool enabled
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool isTrigger
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The surface of the collider's shape; null gives the scene's default material.
    public extern PhysicMaterial sharedMaterial
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The body whose actor holds this collider's shape; null for a static collider.
    public extern Rigidbody attachedRigidbody
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // The world-space box around the collider's shape; an empty box at the object while there is
    // no shape.
    public Bounds bounds
    {
        get
        {
            Bounds value;
            INTERNAL_get_bounds(out value);
            return value;
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_bounds(out Bounds value);

    // This collider alone.
    public bool Raycast(Ray ray, out RaycastHit hitInfo, float distance)
    {
        hitInfo = new RaycastHit();
        Vector3 origin = ray.origin, direction = ray.direction;
        bool hit = INTERNAL_CALL_Internal_Raycast(this, ref origin, ref direction, distance, out hitInfo.m_Point,
                                                  out hitInfo.m_Normal, out hitInfo.m_FaceID,
                                                  out hitInfo.m_Distance, out hitInfo.m_UV);
        if (hit)
            hitInfo.m_Collider = this;
        return hit;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool INTERNAL_CALL_Internal_Raycast(Collider self, ref Vector3 origin, ref Vector3 direction,
                                                      float distance, out Vector3 point, out Vector3 normal,
                                                      out int face, out float hitDistance, out Vector2 uv);
}
}
