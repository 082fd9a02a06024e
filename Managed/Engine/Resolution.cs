using System.Runtime.InteropServices;

namespace VornaEngine
{
// A screen size with its refresh rate, laid out as the native record.
[StructLayout(LayoutKind.Sequential)]
public struct Resolution
{
    int m_Width;
    int m_Height;
    int m_RefreshRate;

    public int width
    {
        get {
            return m_Width;
        }
        set {
            m_Width = value;
        }
    }
    public int height
    {
        get {
            return m_Height;
        }
        set {
            m_Height = value;
        }
    }
    public int refreshRate
    {
        get {
            return m_RefreshRate;
        }
        set {
            m_RefreshRate = value;
        }
    }
}
}
