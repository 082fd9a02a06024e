namespace Gestures
{
// Two fingers moving towards or away from each other: Started, Updated whenever the gap changes,
// Ended when a finger lifts or a third lands.
public class PinchGesture : PhasedGesture
{
    float m_GapDelta;
    float m_Gap;

    // Scaled change of the gap carried by the latest report.
    public float GapDelta
    {
        get {
            return m_GapDelta;
        }
        set {
            m_GapDelta = value;
        }
    }
    // Pixels between the two fingers at the last measurement.
    public float Gap
    {
        get {
            return m_Gap;
        }
        set {
            m_Gap = value;
        }
    }
}
}
