using System.Runtime.InteropServices;

namespace VornaEngine
{
// The influences of up to four bones on one vertex, laid out as the native record: the four
// weights, then the four bone indices.
[StructLayout(LayoutKind.Sequential)]
public struct BoneWeight
{
    float m_Weight0;
    float m_Weight1;
    float m_Weight2;
    float m_Weight3;
    int m_BoneIndex0;
    int m_BoneIndex1;
    int m_BoneIndex2;
    int m_BoneIndex3;

    public float weight0
    {
        get {
            return m_Weight0;
        }
        set {
            m_Weight0 = value;
        }
    }
    public float weight1
    {
        get {
            return m_Weight1;
        }
        set {
            m_Weight1 = value;
        }
    }
    public float weight2
    {
        get {
            return m_Weight2;
        }
        set {
            m_Weight2 = value;
        }
    }
    public float weight3
    {
        get {
            return m_Weight3;
        }
        set {
            m_Weight3 = value;
        }
    }
    public int boneIndex0
    {
        get {
            return m_BoneIndex0;
        }
        set {
            m_BoneIndex0 = value;
        }
    }
    public int boneIndex1
    {
        get {
            return m_BoneIndex1;
        }
        set {
            m_BoneIndex1 = value;
        }
    }
    public int boneIndex2
    {
        get {
            return m_BoneIndex2;
        }
        set {
            m_BoneIndex2 = value;
        }
    }
    public int boneIndex3
    {
        get {
            return m_BoneIndex3;
        }
        set {
            m_BoneIndex3 = value;
        }
    }

    public override int GetHashCode()
    {
        return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
               (FloatBits.Of(m_Weight0) << 5) ^ (FloatBits.Of(m_Weight1) << 4) ^
               (FloatBits.Of(m_Weight2) >> 4) ^ (FloatBits.Of(m_Weight3) >> 3);
    }

    // The indices first; the weights only when every index matches, each equal when both are
    // NaN too (so 0 and -0 are equal here while their hashes differ).
    public override bool Equals(object other)
    {
        if (!(other is BoneWeight))
            return false;
        BoneWeight rhs = (BoneWeight)other;
        if (m_BoneIndex0 != rhs.m_BoneIndex0 || m_BoneIndex1 != rhs.m_BoneIndex1 ||
            m_BoneIndex2 != rhs.m_BoneIndex2 || m_BoneIndex3 != rhs.m_BoneIndex3)
            return false;
        Vector4 weights = new Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3);
        return weights.Equals(new Vector4(rhs.m_Weight0, rhs.m_Weight1, rhs.m_Weight2, rhs.m_Weight3));
    }
}
}
