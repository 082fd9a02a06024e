using System.Runtime.InteropServices;

namespace VornaEngine
{
// A state of an animator as the animator reports it; either hash may match the state's name.
[StructLayout(LayoutKind.Sequential)]
public struct AnimatorStateInfo
{
#pragma warning disable 649
    int m_HashA;
    int m_HashB;
    float m_ValueA;
    float m_ValueB;
    int m_TagHash;
    int m_LoopFlag;
#pragma warning restore 649

    public bool IsName(string name)
    {
        int hash = Animator.StringToHash(name);
        return hash == m_HashA || hash == m_HashB;
    }

    public int hashB
    {
        get {
            return m_HashB;
        }
    }

    public float valueA
    {
        get {
            return m_ValueA;
        }
    }

    public float valueB
    {
        get {
            return m_ValueB;
        }
    }

    public int tagHash
    {
        get {
            return m_TagHash;
        }
    }

    public bool IsTag(string tag)
    {
        return Animator.StringToHash(tag) == m_TagHash;
    }

    public bool loop
    {
        get {
            return m_LoopFlag != 0;
        }
    }
}
}
