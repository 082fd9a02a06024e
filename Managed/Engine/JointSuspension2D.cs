namespace VornaEngine
{
// A 2D wheel's suspension: its spring's damping ratio and frequency (Hz), and the axis angle in
// degrees.
public struct JointSuspension2D
{
    float m_DampingRatio;
    float m_Frequency;
    float m_Angle;

    public float dampingRatio
    {
        get {
            return m_DampingRatio;
        }
        set {
            m_DampingRatio = value;
        }
    }
    public float frequency
    {
        get {
            return m_Frequency;
        }
        set {
            m_Frequency = value;
        }
    }
    public float angle
    {
        get {
            return m_Angle;
        }
        set {
            m_Angle = value;
        }
    }
}
}
