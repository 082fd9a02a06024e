namespace VornaEngine
{
// A 2D hinge's angle limits in degrees.
public struct JointAngleLimit2D
{
    float m_LowerAngle;
    float m_UpperAngle;

    public float lowerAngle
    {
        get {
            return m_LowerAngle;
        }
        set {
            m_LowerAngle = value;
        }
    }
    public float upperAngle
    {
        get {
            return m_UpperAngle;
        }
        set {
            m_UpperAngle = value;
        }
    }
}
}
