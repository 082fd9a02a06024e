using System.Runtime.InteropServices;

namespace VornaEngine
{
// A colour packed in four bytes, laid out as the native ColorRGBA32.
[StructLayout(LayoutKind.Sequential)]
public struct Color32
{
    public byte r;
    public byte g;
    public byte b;
    public byte a;

    public Color32(byte r, byte g, byte b, byte a)
    {
        this.r = r;
        this.g = g;
        this.b = b;
        this.a = a;
    }

    public override string ToString()
    {
        return FormatHelper.Format("RGBA({0}, {1}, {2}, {3})", new object[] { r, g, b, a });
    }

    // Clamp, scale, truncate; a NaN channel clamps through unchanged and converts to 0.
    static byte ToByte(float channel)
    {
        float scaled = Mathf.Clamp01(channel) * 255f;
        if (!(scaled >= 0f))
            return 0;
        return (byte)((uint)scaled & 0xFF);
    }

    public static Color32 FromColor(Color c)
    {
        return new Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }

    public static Color ToColor(Color32 c)
    {
        return new Color(c.r / 255f, c.g / 255f, c.b / 255f, c.a / 255f);
    }

    public static implicit operator Color32(Color c)
    {
        return FromColor(c);
    }
    public static implicit operator Color(Color32 c)
    {
        return ToColor(c);
    }
}
}
