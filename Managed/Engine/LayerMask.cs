using System.Runtime.InteropServices;

namespace VornaEngine
{
// A set of layers as a bit mask: bit n set means layer n is included.
[StructLayout(LayoutKind.Sequential)]
public struct LayerMask
{
    int m_Mask;

    public int value
    {
        get {
            return m_Mask;
        }
    }

    public static implicit operator LayerMask(int intVal)
    {
        LayerMask mask;
        mask.m_Mask = intVal;
        return mask;
    }
}
}
