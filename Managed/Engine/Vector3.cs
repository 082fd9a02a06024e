using System;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Three floats laid out as the native Vector3f. Each operation evaluates its formula in double
// precision and rounds once per component or scalar it returns.
[StructLayout(LayoutKind.Sequential)]
public struct Vector3
{
    // The normalisation threshold (bits 0x3727C5AC) and its square rounded to float, the
    // equality threshold (bits 0x2EDBE6FE).
    internal const float kEpsilon = 1E-05f;
    internal const float kEqualityThreshold = 9.99999944E-11f;
    const string kIndexMessage = "Invalid Vector3 index!";

    public float x;
    public float y;
    public float z;

    public Vector3(float x, float y, float z)
    {
        this.x = x;
        this.y = y;
        this.z = z;
    }

    public Vector3(float x, float y)
    {
        this.x = x;
        this.y = y;
        z = 0f;
    }

    public void Set(float newX, float newY, float newZ)
    {
        x = newX;
        y = newY;
        z = newZ;
    }

    public float this[int index]
    {
        get
        {
            switch (index)
            {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw new IndexOutOfRangeException(kIndexMessage);
            }
        }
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
            default:
                throw new IndexOutOfRangeException(kIndexMessage);
            }
        }
    }

    public static Vector3 Zero
    {
        get {
            return new Vector3(0f, 0f, 0f);
        }
    }
    public static Vector3 One
    {
        get {
            return new Vector3(1f, 1f, 1f);
        }
    }
    public static Vector3 Forward
    {
        get {
            return new Vector3(0f, 0f, 1f);
        }
    }
    public static Vector3 Back
    {
        get {
            return new Vector3(0f, 0f, -1f);
        }
    }
    public static Vector3 Up
    {
        get {
            return new Vector3(0f, 1f, 0f);
        }
    }
    public static Vector3 Down
    {
        get {
            return new Vector3(0f, -1f, 0f);
        }
    }
    public static Vector3 Left
    {
        get {
            return new Vector3(-1f, 0f, 0f);
        }
    }
    public static Vector3 Right
    {
        get {
            return new Vector3(1f, 0f, 0f);
        }
    }

    public static Vector3 Add(Vector3 a, Vector3 b)
    {
        return new Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
    }

    public static Vector3 Subtract(Vector3 a, Vector3 b)
    {
        return new Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
    }

    public static Vector3 Negate(Vector3 a)
    {
        return new Vector3(-a.x, -a.y, -a.z);
    }

    public static Vector3 Multiply(Vector3 a, float d)
    {
        return new Vector3(a.x * d, a.y * d, a.z * d);
    }

    public static Vector3 Multiply(float d, Vector3 a)
    {
        return new Vector3(a.x * d, a.y * d, a.z * d);
    }

    public static Vector3 Divide(Vector3 a, float d)
    {
        return new Vector3(a.x / d, a.y / d, a.z / d);
    }

    public static bool Equal(Vector3 a, Vector3 b)
    {
        return SqrMagnitude(Subtract(a, b)) < kEqualityThreshold;
    }

    public static bool NotEqual(Vector3 a, Vector3 b)
    {
        return SqrMagnitude(Subtract(a, b)) >= kEqualityThreshold;
    }

    public static Vector3 operator +(Vector3 a, Vector3 b)
    {
        return Add(a, b);
    }
    public static Vector3 operator -(Vector3 a, Vector3 b)
    {
        return Subtract(a, b);
    }
    public static Vector3 operator -(Vector3 a)
    {
        return Negate(a);
    }
    public static Vector3 operator *(Vector3 a, float d)
    {
        return Multiply(a, d);
    }
    public static Vector3 operator *(float d, Vector3 a)
    {
        return Multiply(d, a);
    }
    public static Vector3 operator /(Vector3 a, float d)
    {
        return Divide(a, d);
    }
    public static bool operator ==(Vector3 a, Vector3 b)
    {
        return Equal(a, b);
    }
    public static bool operator !=(Vector3 a, Vector3 b)
    {
        return NotEqual(a, b);
    }

    public static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        double f = Mathf.Clamp01(t);
        return new Vector3((float)(a.x + ((double)b.x - a.x) * f), (float)(a.y + ((double)b.y - a.y) * f),
                           (float)(a.z + ((double)b.z - a.z) * f));
    }

    public static Vector3 Scale(Vector3 a, Vector3 b)
    {
        return new Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
    }

    public static float Dot(Vector3 a, Vector3 b)
    {
        return (float)((double)a.x * b.x + (double)a.y * b.y + (double)a.z * b.z);
    }

    public static Vector3 Cross(Vector3 a, Vector3 b)
    {
        return new Vector3((float)((double)a.y * b.z - (double)a.z * b.y),
                           (float)((double)a.z * b.x - (double)a.x * b.z),
                           (float)((double)a.x * b.y - (double)a.y * b.x));
    }

    public float magnitude
    {
        get {
            return Mathf.Sqrt(SqrMagnitude(this));
        }
    }

    public static float Magnitude(Vector3 v)
    {
        return v.magnitude;
    }

    public float sqrMagnitude
    {
        get {
            return SqrMagnitude(this);
        }
    }

    public static float SqrMagnitude(Vector3 v)
    {
        return (float)((double)v.x * v.x + (double)v.y * v.y + (double)v.z * v.z);
    }

    public static float Distance(Vector3 a, Vector3 b)
    {
        return Subtract(a, b).magnitude;
    }

    public void Normalize()
    {
        this = Normalize(this);
    }

    public static Vector3 Normalize(Vector3 v)
    {
        float m = v.magnitude;
        if (m > kEpsilon)
            return Divide(v, m);
        return Zero;
    }

    public Vector3 normalized
    {
        get {
            return Normalize(this);
        }
    }

    public static Vector3 Min(Vector3 a, Vector3 b)
    {
        return new Vector3(Mathf.Min(a.x, b.x), Mathf.Min(a.y, b.y), Mathf.Min(a.z, b.z));
    }

    public static Vector3 Max(Vector3 a, Vector3 b)
    {
        return new Vector3(Mathf.Max(a.x, b.x), Mathf.Max(a.y, b.y), Mathf.Max(a.z, b.z));
    }

    public static Vector3 StepTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
    {
        Vector3 d = Subtract(target, current);
        float m = d.magnitude;
        if (maxDistanceDelta >= m || m == 0f)
            return target;
        return Add(current, Multiply(Divide(d, m), maxDistanceDelta));
    }

    public override string ToString()
    {
        return FormatHelper.Format("({0:F1}, {1:F1}, {2:F1})", new object[] { x, y, z });
    }

    public override int GetHashCode()
    {
        return FloatBits.Hash(x, y, z);
    }

    public override bool Equals(object other)
    {
        if (!(other is Vector3))
            return false;
        Vector3 v = (Vector3)other;
        return x.Equals(v.x) && y.Equals(v.y) && z.Equals(v.z);
    }
}
}
