namespace Gestures
{
// Two fingers turning about each other: Started, Updated whenever the line between them turns,
// Ended when a finger lifts or a third lands.
public class TwistGesture : PhasedGesture
{
    float m_RotationDelta;
    float m_TotalRotation;

    // Degrees turned in the latest step, positive counter-clockwise, and since the twist began.
    public float RotationDelta
    {
        get {
            return m_RotationDelta;
        }
        set {
            m_RotationDelta = value;
        }
    }
    public float TotalRotation
    {
        get {
            return m_TotalRotation;
        }
        set {
            m_TotalRotation = value;
        }
    }
}
}
