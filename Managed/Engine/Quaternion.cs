using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// A rotation (x, y, z, w), laid out as the native Quaternionf; nothing normalises on storage.
[StructLayout(LayoutKind.Sequential)]
public struct Quaternion
{
    const float kRadToDeg = 57.29578f;
    const float kDegToRad = 0.017453292f;
    // The float nearest 0.999999.
    const float kEqualDot = 0.999999f;

    public float x;
    public float y;
    public float z;
    public float w;

    public Quaternion(float x, float y, float z, float w)
    {
        this.x = x;
        this.y = y;
        this.z = z;
        this.w = w;
    }

    public static Quaternion Identity
    {
        get {
            return new Quaternion(0f, 0f, 0f, 1f);
        }
    }

    public static float Dot(Quaternion a, Quaternion b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    public static Quaternion AngleAxis(float angle, Vector3 axis)
    {
        return INTERNAL_CALL_AngleAxis(angle, ref axis);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Quaternion INTERNAL_CALL_AngleAxis(float angle, ref Vector3 axis);

    public static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection)
    {
        return INTERNAL_CALL_FromToRotation(ref fromDirection, ref toDirection);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Quaternion INTERNAL_CALL_FromToRotation(ref Vector3 fromDirection, ref Vector3 toDirection);

    public static Quaternion LookRotation(Vector3 forward, Vector3 upwards)
    {
        return INTERNAL_CALL_LookRotation(ref forward, ref upwards);
    }

    public static Quaternion LookRotation(Vector3 forward)
    {
        Vector3 upwards = Vector3.Up;
        return INTERNAL_CALL_LookRotation(ref forward, ref upwards);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Quaternion INTERNAL_CALL_LookRotation(ref Vector3 forward, ref Vector3 upwards);

    public static Quaternion Slerp(Quaternion a, Quaternion b, float t)
    {
        return INTERNAL_CALL_Slerp(ref a, ref b, t);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Quaternion INTERNAL_CALL_Slerp(ref Quaternion a, ref Quaternion b, float t);

    public static Quaternion Lerp(Quaternion a, Quaternion b, float t)
    {
        return INTERNAL_CALL_Lerp(ref a, ref b, t);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Quaternion INTERNAL_CALL_Lerp(ref Quaternion a, ref Quaternion b, float t);

    public static Quaternion Inverse(Quaternion rotation)
    {
        return INTERNAL_CALL_Inverse(ref rotation);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Quaternion INTERNAL_CALL_Inverse(ref Quaternion rotation);

    public override string ToString()
    {
        return FormatHelper.Format(Vector4.kFormat, new object[] { x, y, z, w });
    }

    public static float Angle(Quaternion a, Quaternion b)
    {
        return Mathf.Acos(Mathf.Min(Mathf.Abs(Dot(a, b)), 1f)) * 2f * kRadToDeg;
    }

    public Vector3 eulerAngles
    {
        get {
            return Internal_ToEulerRad(this) * kRadToDeg;
        }
    }

    public static Quaternion Euler(float x, float y, float z)
    {
        return Internal_FromEulerRad(new Vector3(x, y, z) * kDegToRad);
    }

    public static Quaternion Euler(Vector3 euler)
    {
        return Internal_FromEulerRad(euler * kDegToRad);
    }

    static Vector3 Internal_ToEulerRad(Quaternion rotation)
    {
        return INTERNAL_CALL_Internal_ToEulerRad(ref rotation);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Vector3 INTERNAL_CALL_Internal_ToEulerRad(ref Quaternion rotation);

    static Quaternion Internal_FromEulerRad(Vector3 euler)
    {
        return INTERNAL_CALL_Internal_FromEulerRad(ref euler);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Quaternion INTERNAL_CALL_Internal_FromEulerRad(ref Vector3 euler);

    public override int GetHashCode()
    {
        return FloatBits.Hash(x, y, z, w);
    }

    public override bool Equals(object other)
    {
        if (!(other is Quaternion))
            return false;
        Quaternion q = (Quaternion)other;
        return x.Equals(q.x) && y.Equals(q.y) && z.Equals(q.z) && w.Equals(q.w);
    }

    public static Quaternion Multiply(Quaternion lhs, Quaternion rhs)
    {
        return new Quaternion(lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                              lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                              lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                              lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z);
    }

    // Applies the rotation matrix of q without normalising: a non-unit q also scales v.
    public static Vector3 MultiplyVector(Quaternion q, Vector3 v)
    {
        float X = q.x * 2f;
        float Y = q.y * 2f;
        float Z = q.z * 2f;
        float xx = q.x * X;
        float yy = q.y * Y;
        float zz = q.z * Z;
        float xy = q.x * Y;
        float xz = q.x * Z;
        float yz = q.y * Z;
        float wx = q.w * X;
        float wy = q.w * Y;
        float wz = q.w * Z;
        Vector3 result;
        result.x = (1f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z;
        result.y = (xy + wz) * v.x + (1f - (xx + zz)) * v.y + (yz - wx) * v.z;
        result.z = (xz - wy) * v.x + (yz + wx) * v.y + (1f - (xx + yy)) * v.z;
        return result;
    }

    public static bool Equal(Quaternion a, Quaternion b)
    {
        return Dot(a, b) > kEqualDot;
    }

    public static Quaternion operator *(Quaternion lhs, Quaternion rhs)
    {
        return Multiply(lhs, rhs);
    }
    public static Vector3 operator *(Quaternion rotation, Vector3 point)
    {
        return MultiplyVector(rotation, point);
    }
    public static bool operator ==(Quaternion a, Quaternion b)
    {
        return Equal(a, b);
    }
    // The language needs the pair; it is the plain negation.
    public static bool operator !=(Quaternion a, Quaternion b)
    {
        return !Equal(a, b);
    }
}
}
