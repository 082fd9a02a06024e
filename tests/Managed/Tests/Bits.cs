using System;

namespace VornaEngine.ValueTests
{
public static class Bits
{
    public static int Of(float f)
    {
        return BitConverter.ToInt32(BitConverter.GetBytes(f), 0);
    }

    public static float FromInt(int bits)
    {
        return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
    }
}
}
