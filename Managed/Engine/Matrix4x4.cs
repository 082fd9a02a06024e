using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// A 4x4 transform stored column by column, laid out as the native Matrix4x4f: element (row r,
// column c) is at index r + 4c; indices 12 to 14 hold an affine transform's translation.
[StructLayout(LayoutKind.Sequential)]
public struct Matrix4x4
{
    const string kIndexMessage = "Invalid matrix index!";

    public float m00;
    public float m10;
    public float m20;
    public float m30;
    public float m01;
    public float m11;
    public float m21;
    public float m31;
    public float m02;
    public float m12;
    public float m22;
    public float m32;
    public float m03;
    public float m13;
    public float m23;
    public float m33;

    public float this[int row, int column]
    {
        get
        {
            return this[row + column * 4];
        }
        set
        {
            this[row + column * 4] = value;
        }
    }

    public float this[int index]
    {
        get
        {
            switch ((uint)index)
            {
            case 0:
                return m00;
            case 1:
                return m10;
            case 2:
                return m20;
            case 3:
                return m30;
            case 4:
                return m01;
            case 5:
                return m11;
            case 6:
                return m21;
            case 7:
                return m31;
            case 8:
                return m02;
            case 9:
                return m12;
            case 10:
                return m22;
            case 11:
                return m32;
            case 12:
                return m03;
            case 13:
                return m13;
            case 14:
                return m23;
            case 15:
                return m33;
            default:
                throw new IndexOutOfRangeException(kIndexMessage);
            }
        }
        set
        {
            switch ((uint)index)
            {
            case 0:
                m00 = value;
                break;
            case 1:
                m10 = value;
                break;
            case 2:
                m20 = value;
                break;
            case 3:
                m30 = value;
                break;
            case 4:
                m01 = value;
                break;
            case 5:
                m11 = value;
                break;
            case 6:
                m21 = value;
                break;
            case 7:
                m31 = value;
                break;
            case 8:
                m02 = value;
                break;
            case 9:
                m12 = value;
                break;
            case 10:
                m22 = value;
                break;
            case 11:
                m32 = value;
                break;
            case 12:
                m03 = value;
                break;
            case 13:
                m13 = value;
                break;
            case 14:
                m23 = value;
                break;
            case 15:
                m33 = value;
                break;
            default:
                throw new IndexOutOfRangeException(kIndexMessage);
            }
        }
    }

    public override int GetHashCode()
    {
        return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^
               (GetColumn(2).GetHashCode() >> 2) ^ (GetColumn(3).GetHashCode() >> 1);
    }

    public override bool Equals(object other)
    {
        if (!(other is Matrix4x4))
            return false;
        Matrix4x4 m = (Matrix4x4)other;
        return GetColumn(0).Equals(m.GetColumn(0)) && GetColumn(1).Equals(m.GetColumn(1)) &&
               GetColumn(2).Equals(m.GetColumn(2)) && GetColumn(3).Equals(m.GetColumn(3));
    }

    // A singular matrix comes back unchanged.
    public static Matrix4x4 Inverse(Matrix4x4 m)
    {
        return INTERNAL_CALL_Inverse(ref m);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Matrix4x4 INTERNAL_CALL_Inverse(ref Matrix4x4 m);

    public Matrix4x4 inverse
    {
        get {
            return Inverse(this);
        }
    }

    public Vector4 GetColumn(int i)
    {
        return new Vector4(this[0, i], this[1, i], this[2, i], this[3, i]);
    }

    // Full projective transform; w = 0 gives infinities or NaN.
    public Vector3 MultiplyPoint(Vector3 p)
    {
        Vector3 result;
        result.x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
        result.y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
        result.z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
        float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
        w = 1f / w;
        result.x *= w;
        result.y *= w;
        result.z *= w;
        return result;
    }

    public Vector3 MultiplyPoint3x4(Vector3 p)
    {
        Vector3 result;
        result.x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
        result.y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
        result.z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
        return result;
    }

    public Vector3 MultiplyVector(Vector3 v)
    {
        Vector3 result;
        result.x = m00 * v.x + m01 * v.y + m02 * v.z;
        result.y = m10 * v.x + m11 * v.y + m12 * v.z;
        result.z = m20 * v.x + m21 * v.y + m22 * v.z;
        return result;
    }

    public static Matrix4x4 Scale(Vector3 s)
    {
        Matrix4x4 m = new Matrix4x4();
        m.m00 = s.x;
        m.m11 = s.y;
        m.m22 = s.z;
        m.m33 = 1f;
        return m;
    }

    public static Matrix4x4 Identity
    {
        get {
            Matrix4x4 m = new Matrix4x4();
            m.m00 = 1f;
            m.m11 = 1f;
            m.m22 = 1f;
            m.m33 = 1f;
            return m;
        }
    }

    public void SetTRS(Vector3 pos, Quaternion q, Vector3 s)
    {
        this = TRS(pos, q, s);
    }

    public static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s)
    {
        return INTERNAL_CALL_TRS(ref pos, ref q, ref s);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Matrix4x4 INTERNAL_CALL_TRS(ref Vector3 pos, ref Quaternion q, ref Vector3 s);

    public override string ToString()
    {
        return FormatHelper.Format(
            "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n" +
                "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
            new object[] { m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33 });
    }

    public static Matrix4x4 Multiply(Matrix4x4 lhs, Matrix4x4 rhs)
    {
        Matrix4x4 result = new Matrix4x4();
        for (int r = 0; r < 4; r++)
        {
            for (int c = 0; c < 4; c++)
                result[r, c] = lhs[r, 0] * rhs[0, c] + lhs[r, 1] * rhs[1, c] + lhs[r, 2] * rhs[2, c] +
                               lhs[r, 3] * rhs[3, c];
        }
        return result;
    }

    public static Vector4 Multiply(Matrix4x4 m, Vector4 v)
    {
        Vector4 result;
        result.x = m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w;
        result.y = m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w;
        result.z = m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w;
        result.w = m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w;
        return result;
    }

    public static bool Equal(Matrix4x4 a, Matrix4x4 b)
    {
        return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
               a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
    }

    public static bool NotEqual(Matrix4x4 a, Matrix4x4 b)
    {
        return !Equal(a, b);
    }

    public static Matrix4x4 operator *(Matrix4x4 lhs, Matrix4x4 rhs)
    {
        return Multiply(lhs, rhs);
    }
    public static Vector4 operator *(Matrix4x4 m, Vector4 v)
    {
        return Multiply(m, v);
    }
    public static bool operator ==(Matrix4x4 a, Matrix4x4 b)
    {
        return Equal(a, b);
    }
    public static bool operator !=(Matrix4x4 a, Matrix4x4 b)
    {
        return NotEqual(a, b);
    }
}
}
