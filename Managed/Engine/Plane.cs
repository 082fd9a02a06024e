using System.Runtime.InteropServices;

namespace VornaEngine
{
// The points p with Dot(normal, p) + distance = 0; the normal is unit length, or zero when
// made from a zero normal.
[StructLayout(LayoutKind.Sequential)]
public struct Plane
{
    Vector3 m_Normal;
    float m_Distance;

    public Plane(Vector3 inNormal, Vector3 inPoint)
    {
        m_Normal = Vector3.Normalize(inNormal);
        m_Distance = -Vector3.Dot(m_Normal, inPoint);
    }

    public Vector3 normal
    {
        get {
            return m_Normal;
        }
    }
    public float distance
    {
        get {
            return m_Distance;
        }
    }

    // enter is the distance along the ray, negative behind its origin; 0 for a parallel ray.
    public bool Raycast(Ray ray, out float enter)
    {
        float a = Vector3.Dot(ray.direction, m_Normal);
        float num = -Vector3.Dot(ray.origin, m_Normal) - m_Distance;
        if (Mathf.NearlyEqual(a, 0f))
        {
            enter = 0f;
            return false;
        }
        enter = num / a;
        return enter > 0f;
    }
}
}
