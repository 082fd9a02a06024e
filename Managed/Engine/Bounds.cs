using System.Runtime.InteropServices;

namespace VornaEngine
{
// An axis-aligned box as centre and half-size, laid out as the native AABB; negative extents
// are kept as given.
[StructLayout(LayoutKind.Sequential)]
public struct Bounds
{
    Vector3 m_Center;
    Vector3 m_Extents;

    public Bounds(Vector3 center, Vector3 size)
    {
        m_Center = center;
        m_Extents = size * 0.5f;
    }

    public override int GetHashCode()
    {
        return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2);
    }

    public override bool Equals(object other)
    {
        if (!(other is Bounds))
            return false;
        Bounds b = (Bounds)other;
        return m_Center.Equals(b.m_Center) && m_Extents.Equals(b.m_Extents);
    }

    public Vector3 center
    {
        get {
            return m_Center;
        }
        set {
            m_Center = value;
        }
    }
    public Vector3 size
    {
        get {
            return m_Extents * 2f;
        }
    }
    public Vector3 extents
    {
        get {
            return m_Extents;
        }
        set {
            m_Extents = value;
        }
    }
    public Vector3 min
    {
        get {
            return m_Center - m_Extents;
        }
        set {
            SetMinMax(value, max);
        }
    }
    public Vector3 max
    {
        get {
            return m_Center + m_Extents;
        }
        set {
            SetMinMax(min, value);
        }
    }

    public void SetMinMax(Vector3 min, Vector3 max)
    {
        m_Extents = (max - min) * 0.5f;
        m_Center = min + m_Extents;
    }

    // Touching faces count as intersecting; a NaN makes the test fail.
    public bool Intersects(Bounds other)
    {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }

    public override string ToString()
    {
        return FormatHelper.Format("Center: {0}, Extents: {1}", new object[] { m_Center, m_Extents });
    }
}
}
