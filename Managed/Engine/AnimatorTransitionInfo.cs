using System.Runtime.InteropServices;

namespace VornaEngine
{
// A transition of an animator as the animator reports it.
[StructLayout(LayoutKind.Sequential)]
public struct AnimatorTransitionInfo
{
#pragma warning disable 649
    int m_HashA;
    int m_HashB;
    float m_ValueA;
#pragma warning restore 649

    public bool IsName(string name)
    {
        return Animator.StringToHash(name) == m_HashA;
    }

    public bool IsAltName(string name)
    {
        return Animator.StringToHash(name) == m_HashB;
    }

    public int hashA
    {
        get {
            return m_HashA;
        }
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
}
}
