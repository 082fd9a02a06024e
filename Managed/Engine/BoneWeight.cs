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
}
}
