using System.Runtime.InteropServices;

namespace VornaEngine
{
// The limits of one human bone: 44 bytes of plain values that cross to native code unchanged.
[StructLayout(LayoutKind.Sequential)]
public struct HumanLimit
{
#pragma warning disable 169
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength;
    int m_UseDefaultValues;
#pragma warning restore 169
}
}
