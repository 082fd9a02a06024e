namespace Gestures
{
public class FingerUpEvent : FingerEvent
{
    float m_TimeHeldDown;

    // Seconds from the touch's start to its release.
    public float TimeHeldDown
    {
        get {
            return m_TimeHeldDown;
        }
        set {
            m_TimeHeldDown = value;
        }
    }
}
}
