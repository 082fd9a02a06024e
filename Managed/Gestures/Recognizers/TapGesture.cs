namespace Gestures
{
// A tap, or a run of taps: reported once, when the taps are complete.
public class TapGesture : OneShotGesture
{
    int m_TapCount;
    bool m_IsDown;
    bool m_WasDown;
    float m_LastDownTime;
    float m_LastTapTime;

    // Taps counted so far in multi-tap mode; a single tap reports 0.
    public int TapCount
    {
        get {
            return m_TapCount;
        }
        set {
            m_TapCount = value;
        }
    }
    // The required fingers are down in this step, and were in the previous one.
    public bool IsDown
    {
        get {
            return m_IsDown;
        }
        set {
            m_IsDown = value;
        }
    }
    public bool WasDown
    {
        get {
            return m_WasDown;
        }
        set {
            m_WasDown = value;
        }
    }
    // Engine times of the last step with the fingers down and of the begin or last counted tap.
    public float LastDownTime
    {
        get {
            return m_LastDownTime;
        }
        set {
            m_LastDownTime = value;
        }
    }
    public float LastTapTime
    {
        get {
            return m_LastTapTime;
        }
        set {
            m_LastTapTime = value;
        }
    }
}
}
