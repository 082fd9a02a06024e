using System.Runtime.InteropServices;

namespace VornaEngine
{
// Four float channels laid out as the native ColorRGBAf; never clamped on storage.
[StructLayout(LayoutKind.Sequential)]
public struct Color
{
    public float r;
    public float g;
    public float b;
    public float a;

    public Color(float r, float g, float b, float a)
    {
        this.r = r;
        this.g = g;
        this.b = b;
        this.a = a;
    }

    public Color(float r, float g, float b)
    {
        this.r = r;
        this.g = g;
        this.b = b;
        a = 1f;
    }

    public override string ToString()
    {
        return FormatHelper.Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", new object[] { r, g, b, a });
    }

    public override int GetHashCode()
    {
        return ToVector4(this).GetHashCode();
    }

    public override bool Equals(object other)
    {
        if (!(other is Color))
            return false;
        Color c = (Color)other;
        return r.Equals(c.r) && g.Equals(c.g) && b.Equals(c.b) && a.Equals(c.a);
    }

    public static Color Lerp(Color a, Color b, float t)
    {
        t = Mathf.Clamp01(t);
        return new Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t);
    }

    public static Color Red
    {
        get {
            return new Color(1f, 0f, 0f, 1f);
        }
    }
    public static Color Green
    {
        get {
            return new Color(0f, 1f, 0f, 1f);
        }
    }
    public static Color White
    {
        get {
            return new Color(1f, 1f, 1f, 1f);
        }
    }
    public static Color Black
    {
        get {
            return new Color(0f, 0f, 0f, 1f);
        }
    }
    public static Color Yellow
    {
        get {
            return new Color(1f, 0.92156863f, 0.015686275f, 1f);
        }
    }
    public static Color Cyan
    {
        get {
            return new Color(0f, 1f, 1f, 1f);
        }
    }
    public static Color Clear
    {
        get {
            return new Color(0f, 0f, 0f, 0f);
        }
    }

    public static Color Multiply(Color c, float f)
    {
        return new Color(c.r * f, c.g * f, c.b * f, c.a * f);
    }

    public static bool Equal(Color a, Color b)
    {
        return Vector4.Equal(ToVector4(a), ToVector4(b));
    }

    public static bool NotEqual(Color a, Color b)
    {
        return Vector4.NotEqual(ToVector4(a), ToVector4(b));
    }

    public static Color operator *(Color c, float f)
    {
        return Multiply(c, f);
    }
    public static bool operator ==(Color a, Color b)
    {
        return Equal(a, b);
    }
    public static bool operator !=(Color a, Color b)
    {
        return NotEqual(a, b);
    }

    public static Vector4 ToVector4(Color c)
    {
        return new Vector4(c.r, c.g, c.b, c.a);
    }

    public static Color FromVector4(Vector4 v)
    {
        return new Color(v.x, v.y, v.z, v.w);
    }

    public static implicit operator Vector4(Color c)
    {
        return ToVector4(c);
    }
    public static implicit operator Color(Vector4 v)
    {
        return FromVector4(v);
    }
}
}
