using System.Runtime.InteropServices;

namespace VornaEngine
{
// An origin and a unit direction (zero when made from a direction too short to normalise).
[StructLayout(LayoutKind.Sequential)]
public struct Ray
{
    Vector3 m_Origin;
    Vector3 m_Direction;

    public Ray(Vector3 origin, Vector3 direction)
    {
        m_Origin = origin;
        m_Direction = direction.normalized;
    }

    public Vector3 origin
    {
        get {
            return m_Origin;
        }
    }
    public Vector3 direction
    {
        get {
            return m_Direction;
        }
    }

    public Vector3 PointAt(float distance)
    {
        return m_Origin + m_Direction * distance;
    }

    public override string ToString()
    {
        return FormatHelper.Format("Origin: {0}, Dir: {1}", new object[] { m_Origin, m_Direction });
    }
}
}
