using System.Runtime.InteropServices;

namespace VornaEngine
{
// Two floats laid out as the native Vector2f; the same precision rules as Vector3.
[StructLayout(LayoutKind.Sequential)]
public struct Vector2
{
    public float x;
    public float y;

    public Vector2(float x, float y)
    {
        this.x = x;
        this.y = y;
    }

    public void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }

    public static Vector2 Zero
    {
        get {
            return new Vector2(0f, 0f);
        }
    }
    public static Vector2 One
    {
        get {
            return new Vector2(1f, 1f);
        }
    }

    public static Vector2 Add(Vector2 a, Vector2 b)
    {
        return new Vector2(a.x + b.x, a.y + b.y);
    }

    public static Vector2 Subtract(Vector2 a, Vector2 b)
    {
        return new Vector2(a.x - b.x, a.y - b.y);
    }

    public static Vector2 Negate(Vector2 a)
    {
        return new Vector2(-a.x, -a.y);
    }

    public static Vector2 Multiply(Vector2 a, float d)
    {
        return new Vector2(a.x * d, a.y * d);
    }

    public static Vector2 Multiply(float d, Vector2 a)
    {
        return new Vector2(a.x * d, a.y * d);
    }

    public static Vector2 Divide(Vector2 a, float d)
    {
        return new Vector2(a.x / d, a.y / d);
    }

    public static bool Equal(Vector2 a, Vector2 b)
    {
        return SqrMagnitude(Subtract(a, b)) < Vector3.kEqualityThreshold;
    }

    public static bool NotEqual(Vector2 a, Vector2 b)
    {
        return SqrMagnitude(Subtract(a, b)) >= Vector3.kEqualityThreshold;
    }

    public static Vector2 operator +(Vector2 a, Vector2 b)
    {
        return Add(a, b);
    }
    public static Vector2 operator -(Vector2 a, Vector2 b)
    {
        return Subtract(a, b);
    }
    public static Vector2 operator -(Vector2 a)
    {
        return Negate(a);
    }
    public static Vector2 operator *(Vector2 a, float d)
    {
        return Multiply(a, d);
    }
    public static Vector2 operator *(float d, Vector2 a)
    {
        return Multiply(d, a);
    }
    public static Vector2 operator /(Vector2 a, float d)
    {
        return Divide(a, d);
    }
    public static bool operator ==(Vector2 a, Vector2 b)
    {
        return Equal(a, b);
    }
    public static bool operator !=(Vector2 a, Vector2 b)
    {
        return NotEqual(a, b);
    }

    public static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        double f = Mathf.Clamp01(t);
        return new Vector2((float)(a.x + ((double)b.x - a.x) * f), (float)(a.y + ((double)b.y - a.y) * f));
    }

    public static Vector2 Scale(Vector2 a, Vector2 b)
    {
        return new Vector2(a.x * b.x, a.y * b.y);
    }

    public static float Dot(Vector2 a, Vector2 b)
    {
        return (float)((double)a.x * b.x + (double)a.y * b.y);
    }

    public float magnitude
    {
        get {
            return Mathf.Sqrt(SqrMagnitude(this));
        }
    }

    public float sqrMagnitude
    {
        get {
            return SqrMagnitude(this);
        }
    }

    public static float SqrMagnitude(Vector2 v)
    {
        return (float)((double)v.x * v.x + (double)v.y * v.y);
    }

    public float SqrMagnitude()
    {
        return SqrMagnitude(this);
    }

    public static float Distance(Vector2 a, Vector2 b)
    {
        return Subtract(a, b).magnitude;
    }

    public void Normalize()
    {
        float m = magnitude;
        if (m > Vector3.kEpsilon)
            this = Divide(this, m);
        else
            this = Zero;
    }

    public Vector2 normalized
    {
        get {
            Vector2 copy = this;
            copy.Normalize();
            return copy;
        }
    }

    public static Vector3 ToVector3(Vector2 v)
    {
        return new Vector3(v.x, v.y, 0f);
    }

    public static Vector2 FromVector3(Vector3 v)
    {
        return new Vector2(v.x, v.y);
    }

    public static implicit operator Vector3(Vector2 v)
    {
        return ToVector3(v);
    }
    public static implicit operator Vector2(Vector3 v)
    {
        return FromVector3(v);
    }

    public override string ToString()
    {
        return FormatHelper.Format("({0:F1}, {1:F1})", new object[] { x, y });
    }

    public override int GetHashCode()
    {
        return FloatBits.Hash(x, y);
    }

    public override bool Equals(object other)
    {
        if (!(other is Vector2))
            return false;
        Vector2 v = (Vector2)other;
        return x.Equals(v.x) && y.Equals(v.y);
    }
}
}
