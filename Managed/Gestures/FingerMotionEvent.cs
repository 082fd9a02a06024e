using VornaEngine;

namespace Gestures
{
public class FingerMotionEvent : FingerEvent
{
    MotionPhase m_Phase;
    Vector2 m_Position;
    float m_StartTime;

    public MotionPhase Phase
    {
        get {
            return m_Phase;
        }
        set {
            m_Phase = value;
        }
    }

    // The position the report is about, which is not always the finger's current one.
    public override Vector2 Position
    {
        get {
            return m_Position;
        }
        set {
            m_Position = value;
        }
    }

    public float StartTime
    {
        get {
            return m_StartTime;
        }
        set {
            m_StartTime = value;
        }
    }

    public float ElapsedTime
    {
        get {
            return Mathf.Max(0f, Time.time - m_StartTime);
        }
    }
}
}
