using System.Runtime.CompilerServices;

namespace VornaEngine
{
// What a physics query hit: where, the surface normal, how far, the triangle and its barycentric
// coordinate, and the collider.
public struct RaycastHit
{
    internal Vector3 m_Point;
    internal Vector3 m_Normal;
    internal int m_FaceID;
    internal float m_Distance;
    internal Vector2 m_UV;
    internal Collider m_Collider;

    public Vector3 point
    {
        get {
            return m_Point;
        }
        set {
            m_Point = value;
        }
    }
    public Vector3 normal
    {
        get {
            return m_Normal;
        }
        set {
            m_Normal = value;
        }
    }
    public Vector3 barycentricCoordinate
    {
        get {
            return new Vector3(1.0f - (m_UV.y + m_UV.x), m_UV.x, m_UV.y);
        }
        set {
            m_UV = new Vector2(value.y, value.z);
        }
    }
    public float distance
    {
        get {
            return m_Distance;
        }
        set {
            m_Distance = value;
        }
    }
    public int triangleIndex
    {
        get {
            return m_FaceID;
        }
    }
    public Collider collider
    {
        get {
            return m_Collider;
        }
    }
    // Without a collider (no hit) the collider's body is not asked.
    public Rigidbody rigidbody
    {
        get {
            return m_Collider != null ? m_Collider.attachedRigidbody : null;
        }
    }
    public Transform transform
    {
        get {
            return m_Collider != null ? m_Collider.transform : null;
        }
    }

    // The texture coordinate under the hit on a mesh collider; (0, 0) on other colliders.
    public Vector2 textureCoord
    {
        get {
            return CalculateTexCoord(0);
        }
    }
    public Vector2 textureCoord2
    {
        get {
            return CalculateTexCoord(1);
        }
    }

    // texture.GetPixel at textureCoord scaled by width and height, each rounded as
    // Mathf.RoundToInt rounds, in one engine call where textureCoord and GetPixel make two. Throws as
    // GetPixel does.
    internal Color TexelUnder(Texture2D texture, int width, int height)
    {
        Color result;
        INTERNAL_CALL_TexelUnderHit(m_Collider, ref m_UV, m_FaceID, texture, width, height, out result);
        return result;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_TexelUnderHit(Collider collider, ref Vector2 uv, int face,
                                                   Texture2D texture, int width, int height,
                                                   out Color result);

    Vector2 CalculateTexCoord(int set)
    {
        Vector2 result;
        INTERNAL_CALL_CalculateRaycastTexCoord(m_Collider, ref m_UV, ref m_Point, m_FaceID, set, out result);
        return result;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_CalculateRaycastTexCoord(Collider collider, ref Vector2 uv,
                                                              ref Vector3 point, int face, int set,
                                                              out Vector2 result);
}
}
