using VornaEngine;

namespace Linarex
{
// Draws a line with this object's transform every frame, only while the object is visible, and
// destroys it with the object.
public class LinarexShowWhenSeen : MonoBehaviour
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

    // makeBounds gives this object an invisible mesh of the line's box, so that its visibility
    // follows the line's extent.
    public void Setup(LinarexLine line, bool makeBounds)
    {
        if (makeBounds)
            LinarexTracking.AttachBoundsMesh(gameObject, line);
        LinarexTracking.AddTransformLine(transform, line, out m_IndexRef);
        m_ShownLine = line;
    }

    void OnBecameVisible()
    {
        if (m_IndexRef == null)
            return;
        m_ShownLine.isShown = true;
        LinarexTracking.DrawTransformLine(m_IndexRef.index);
    }

    void OnBecameInvisible()
    {
        if (m_ShownLine != null)
            m_ShownLine.isShown = false;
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
