using System;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Four floats laid out as the native Vector4f; the same precision rules as Vector3.
[StructLayout(LayoutKind.Sequential)]
public struct Vector4
{
    // Shared with the quaternion's text form.
    internal const string kFormat = "({0:F1}, {1:F1}, {2:F1}, {3:F1})";
    const string kIndexMessage = "Invalid Vector4 index!";

    public float x;
    public float y;
    public float z;
    public float w;

    public Vector4(float x, float y, float z, float w)
    {
        this.x = x;
        this.y = y;
        this.z = z;
        this.w = w;
    }

    public float this[int index]
    {
        set
        {
            switch (index)
            {
            case 0:
                x = value;
                break;
            case 1:
                y = value;
                break;
            case 2:
                z = value;
                break;
            case 3:
                w = value;
                break;
            default:
                throw new IndexOutOfRangeException(kIndexMessage);
            }
        }
    }

    public static Vector4 Zero
    {
        get {
            return new Vector4(0f, 0f, 0f, 0f);
        }
    }

    public static Vector4 Add(Vector4 a, Vector4 b)
    {
        return new Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
    }

    public static Vector4 Subtract(Vector4 a, Vector4 b)
    {
        return new Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    }

    public static Vector4 Multiply(Vector4 a, float d)
    {
        return new Vector4(a.x * d, a.y * d, a.z * d, a.w * d);
    }

    public static Vector4 Divide(Vector4 a, float d)
    {
        return new Vector4(a.x / d, a.y / d, a.z / d, a.w / d);
    }

    public static bool Equal(Vector4 a, Vector4 b)
    {
        return SqrMagnitude(Subtract(a, b)) < Vector3.kEqualityThreshold;
    }

    public static bool NotEqual(Vector4 a, Vector4 b)
    {
        return SqrMagnitude(Subtract(a, b)) >= Vector3.kEqualityThreshold;
    }

    public static Vector4 operator +(Vector4 a, Vector4 b)
    {
        return Add(a, b);
    }
    public static Vector4 operator -(Vector4 a, Vector4 b)
    {
        return Subtract(a, b);
    }
    public static Vector4 operator *(Vector4 a, float d)
    {
        return Multiply(a, d);
    }
    public static Vector4 operator /(Vector4 a, float d)
    {
        return Divide(a, d);
    }
    public static bool operator ==(Vector4 a, Vector4 b)
    {
        return Equal(a, b);
    }
    public static bool operator !=(Vector4 a, Vector4 b)
    {
        return NotEqual(a, b);
    }

    public static Vector4 Lerp(Vector4 a, Vector4 b, float t)
    {
        double f = Mathf.Clamp01(t);
        return new Vector4((float)(a.x + ((double)b.x - a.x) * f), (float)(a.y + ((double)b.y - a.y) * f),
                           (float)(a.z + ((double)b.z - a.z) * f), (float)(a.w + ((double)b.w - a.w) * f));
    }

    public static float Dot(Vector4 a, Vector4 b)
    {
        return (float)((double)a.x * b.x + (double)a.y * b.y + (double)a.z * b.z + (double)a.w * b.w);
    }

    public float magnitude
    {
        get {
            return Mathf.Sqrt(Dot(this, this));
        }
    }

    public static float Magnitude(Vector4 v)
    {
        return v.magnitude;
    }

    public static float SqrMagnitude(Vector4 v)
    {
        return Dot(v, v);
    }

    public static Vector4 Normalize(Vector4 v)
    {
        float m = v.magnitude;
        if (m > Vector3.kEpsilon)
            return Divide(v, m);
        return Zero;
    }

    public Vector4 normalized
    {
        get {
            return Normalize(this);
        }
    }

    public static Vector3 ToVector3(Vector4 v)
    {
        return new Vector3(v.x, v.y, v.z);
    }

    public static Vector4 FromVector3(Vector3 v)
    {
        return new Vector4(v.x, v.y, v.z, 0f);
    }

    public static implicit operator Vector3(Vector4 v)
    {
        return ToVector3(v);
    }
    public static implicit operator Vector4(Vector3 v)
    {
        return FromVector3(v);
    }

    public override string ToString()
    {
        return FormatHelper.Format(kFormat, new object[] { x, y, z, w });
    }

    public override int GetHashCode()
    {
        return FloatBits.Hash(x, y, z, w);
    }

    public override bool Equals(object other)
    {
        if (!(other is Vector4))
            return false;
        Vector4 v = (Vector4)other;
        return x.Equals(v.x) && y.Equals(v.y) && z.Equals(v.z) && w.Equals(v.w);
    }
}
}
