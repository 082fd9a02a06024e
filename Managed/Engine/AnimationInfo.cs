using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// One clip and its weight as an animation component reports them.
[StructLayout(LayoutKind.Sequential)]
public struct AnimationInfo
{
#pragma warning disable 649
    int m_ClipInstanceID;
    float m_Weight;
#pragma warning restore 649

    // Null for no clip or a clip that no longer exists.
    public AnimationClip clip
    {
        get {
            return m_ClipInstanceID != 0 ? ClipInstanceToScriptingObject(m_ClipInstanceID) : null;
        }
    }

    public float weight
    {
        get {
            return m_Weight;
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern AnimationClip
    ClipInstanceToScriptingObject(int instanceID);
}
}
