using VornaEngine;

namespace Linarex
{
// Draws a line with this object's transform every frame and destroys it with the object.
public class LinarexFollowTransform : MonoBehaviour
{
    LinarexIndexRef m_IndexRef;
    LinarexLine m_ShownLine;
    bool m_Destroyed;

    public LinarexIndexRef indexRef
    {
        get {
            return m_IndexRef;
        }
    }

    // The line is drawn in this call already.
    public void Setup(LinarexLine line)
    {
        LinarexTracking.AddTransformLine(transform, line, out m_IndexRef);
        LinarexTracking.DrawTransformLine(m_IndexRef.index);
        m_ShownLine = line;
    }

    void OnDestroy()
    {
        if (m_Destroyed)
            return;
        m_Destroyed = true;
        if (m_IndexRef == null)
            return;
        LinarexTracking.RemoveTransformLine(m_IndexRef.index);
        LinarexLine.Destroy(ref m_ShownLine);
    }
}
}
