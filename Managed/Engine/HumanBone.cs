using System.Runtime.InteropServices;

namespace VornaEngine
{
// Which bone of a skeleton plays which part of the human body, with its limits.
[StructLayout(LayoutKind.Sequential)]
public struct HumanBone
{
    string m_BoneName;
    string m_HumanName;
    public HumanLimit limit;

    public string boneName
    {
        get {
            return m_BoneName;
        }
        set {
            m_BoneName = value;
        }
    }

    public string humanName
    {
        get {
            return m_HumanName;
        }
        set {
            m_HumanName = value;
        }
    }
}
}
