using VornaEngine;

namespace Linarex
{
// Fades a line towards the fade colour as this object gets farther from the tracked camera, and,
// when it controls the line, shows it only while the object is visible and destroys it with the
// object.
public class LinarexFadeByDistance : MonoBehaviour
{
    LinarexIndexRef m_IndexRef;
    LinarexLine m_FadedLine;
    bool m_ControlsLine;
    bool m_Destroyed;

    public LinarexIndexRef indexRef
    {
        get {
            return m_IndexRef;
        }
    }

    public bool controlsLine
    {
        get {
            return m_ControlsLine;
        }
        set {
            m_ControlsLine = value;
        }
    }

    public void Setup(LinarexLine line, bool controlLine)
    {
        m_IndexRef = new LinarexIndexRef(0);
        LinarexTracking.AddFadeLine(transform, line, line.lineColor, m_IndexRef);
        LinarexTracking.UpdateFade(m_IndexRef.index);
        if (controlLine)
        {
            m_ControlsLine = true;
            m_FadedLine = line;
        }
    }

    // A line this behaviour had hidden is still hidden during this update, so the next fade tick
    // recolours it.
    void OnBecameVisible()
    {
        if (m_IndexRef == null)
            return;
        LinarexTracking.SetFadeLevel(m_IndexRef.index, -1);
        LinarexTracking.UpdateFade(m_IndexRef.index);
        if (m_ControlsLine && m_FadedLine != null)
            m_FadedLine.isShown = true;
    }

    void OnBecameInvisible()
    {
        if (m_ControlsLine && m_FadedLine != null)
            m_FadedLine.isShown = false;
    }

    // A behaviour never set up has no entry to remove.
    void OnDestroy()
    {
        if (m_Destroyed)
            return;
        m_Destroyed = true;
        if (m_IndexRef == null)
            return;
        LinarexTracking.RemoveFadeLine(m_IndexRef.index);
        if (m_ControlsLine)
            LinarexLine.Destroy(ref m_FadedLine);
    }
}
}
