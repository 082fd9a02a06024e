using VornaEngine;

namespace Gestures
{
public class FingerHoverEvent : FingerEvent
{
    GameObject m_Hovered;
    HoverPhase m_Phase;

    // The object the finger was last over; the emitter's own memory.
    internal GameObject Hovered
    {
        get {
            return m_Hovered;
        }
        set {
            m_Hovered = value;
        }
    }
    public HoverPhase Phase
    {
        get {
            return m_Phase;
        }
        set {
            m_Phase = value;
        }
    }
}
}
