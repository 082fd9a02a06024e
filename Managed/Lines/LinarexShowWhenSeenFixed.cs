using System.Collections;
using VornaEngine;

namespace Linarex
{
// A line of 3D points placed once through this object's transform, redrawn when the tracked
// camera moves, shown only while the object is visible and destroyed with it.
public class LinarexShowWhenSeenFixed : MonoBehaviour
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

    public LinarexLine shownLine
    {
        get {
            return m_ShownLine;
        }
    }

    // Later moves of the object leave the line where it is.
    public void Setup(LinarexLine line, bool makeBounds)
    {
        if (line.pointsXYZ == null)
        {
            Debug.LogError("LinarexShowWhenSeenFixed: line \"" + line.lineName +
                           "\" has no 3D points to place");
            return;
        }
        if (makeBounds)
            LinarexTracking.AttachBoundsMesh(gameObject, line);
        Vector3[] points = line.pointsXYZ;
        Vector3[] placed = new Vector3[points.Length];
        Matrix4x4 matrix = transform.localToWorldMatrix;
        for (int i = 0; i < points.Length; ++i)
            placed[i] = matrix.MultiplyPoint3x4(points[i]);
        line.pointsXYZ = placed;
        m_ShownLine = line;
        LinarexTracking.AddCameraLine(line, out m_IndexRef);
        StartCoroutine(FirstFrameCheck());
    }

    // Draws the line at once; a frame later hides it when the object was not seen, as no
    // invisibility message would come for an object that never became visible.
    public IEnumerator FirstFrameCheck()
    {
        return new LinarexFirstFrameCheck(this);
    }

    // Without a renderer there is no visibility to go by: the line stays shown.
    internal void CheckSeen()
    {
        Renderer seen = renderer;
        if (m_ShownLine != null && seen != null && !seen.isVisible)
            m_ShownLine.isShown = false;
    }

    internal void DrawNow()
    {
        if (m_IndexRef != null && m_ShownLine != null)
            LinarexTracking.DrawCameraLine(m_IndexRef.index);
    }

    void OnBecameVisible()
    {
        if (m_IndexRef == null)
            return;
        m_ShownLine.isShown = true;
        LinarexTracking.DrawCameraLine(m_IndexRef.index);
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
        LinarexTracking.RemoveCameraLine(m_IndexRef.index);
        LinarexLine.Destroy(ref m_ShownLine);
    }
}
}
