using System.Runtime.InteropServices;

namespace VornaEngine
{
// A float's 32-bit pattern read as a signed integer, for the value types' hashes (the class
// library's own float hash folds -0 into 0, which the hashes must not do).
[StructLayout(LayoutKind.Explicit)]
internal struct FloatBits
{
    [FieldOffset(0)]
    float m_Float;
    [FieldOffset(0)]
    int m_Int;

    public static int Of(float value)
    {
        FloatBits bits = new FloatBits();
        bits.m_Int = 0;
        bits.m_Float = value;
        return bits.m_Int;
    }

    // h(a) ^ (h(b) << 2) ^ (h(c) >> 2) ^ (h(d) >> 1), right shifts arithmetic.
    public static int Hash(float a, float b)
    {
        return Of(a) ^ (Of(b) << 2);
    }

    public static int Hash(float a, float b, float c)
    {
        return Of(a) ^ (Of(b) << 2) ^ (Of(c) >> 2);
    }

    public static int Hash(float a, float b, float c, float d)
    {
        return Of(a) ^ (Of(b) << 2) ^ (Of(c) >> 2) ^ (Of(d) >> 1);
    }
}
}
