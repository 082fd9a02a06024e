using System.Runtime.InteropServices;

namespace VornaEngine
{
// An axis-aligned rectangle: minimum corner and size, laid out as the native Rectf. The
// maximum edges are exclusive.
[StructLayout(LayoutKind.Sequential)]
public struct Rect
{
    // Internal for the layout's passes, which write them by reference (see ILayoutAxis).
    internal float m_XMin;
    internal float m_YMin;
    internal float m_Width;
    internal float m_Height;

    public Rect(float x, float y, float width, float height)
    {
        m_XMin = x;
        m_YMin = y;
        m_Width = width;
        m_Height = height;
    }

    public Rect(Rect source)
    {
        m_XMin = source.m_XMin;
        m_YMin = source.m_YMin;
        m_Width = source.m_Width;
        m_Height = source.m_Height;
    }

    public static Rect FromMinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return new Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    public void Set(float x, float y, float width, float height)
    {
        m_XMin = x;
        m_YMin = y;
        m_Width = width;
        m_Height = height;
    }

    public float x
    {
        get {
            return m_XMin;
        }
        set {
            m_XMin = value;
        }
    }
    public float y
    {
        get {
            return m_YMin;
        }
        set {
            m_YMin = value;
        }
    }
    public float width
    {
        get {
            return m_Width;
        }
        set {
            m_Width = value;
        }
    }
    public float height
    {
        get {
            return m_Height;
        }
        set {
            m_Height = value;
        }
    }
    public float xMin
    {
        get {
            return m_XMin;
        }
    }
    public float yMin
    {
        get {
            return m_YMin;
        }
    }
    public float xMax
    {
        get {
            return m_XMin + m_Width;
        }
    }
    public float yMax
    {
        get {
            return m_YMin + m_Height;
        }
    }

    public override string ToString()
    {
        return FormatHelper.Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})",
                                   new object[] { m_XMin, m_YMin, m_Width, m_Height });
    }

    public bool Contains(Vector2 point)
    {
        return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
    }

    public bool Contains(Vector3 point)
    {
        return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
    }

    public override int GetHashCode()
    {
        return FloatBits.Hash(m_XMin, m_Width, m_YMin, m_Height);
    }

    public override bool Equals(object other)
    {
        if (!(other is Rect))
            return false;
        Rect r = (Rect)other;
        return m_XMin.Equals(r.m_XMin) && m_YMin.Equals(r.m_YMin) && m_Width.Equals(r.m_Width) &&
               m_Height.Equals(r.m_Height);
    }

    public static bool NotEqual(Rect a, Rect b)
    {
        return a.m_XMin != b.m_XMin || a.m_YMin != b.m_YMin || a.m_Width != b.m_Width ||
               a.m_Height != b.m_Height;
    }

    public static bool Equal(Rect a, Rect b)
    {
        return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width &&
               a.m_Height == b.m_Height;
    }

    public static bool operator !=(Rect a, Rect b)
    {
        return NotEqual(a, b);
    }
    public static bool operator ==(Rect a, Rect b)
    {
        return Equal(a, b);
    }
}
}
