namespace VornaEngine
{
// A 2D joint's motor: its speed in degrees per second and the most force or torque it may use.
public struct JointMotor2D
{
    float m_MotorSpeed;
    float m_MaximumMotorForce;

    public float motorSpeed
    {
        get {
            return m_MotorSpeed;
        }
        set {
            m_MotorSpeed = value;
        }
    }
    public float maximumMotorForce
    {
        get {
            return m_MaximumMotorForce;
        }
        set {
            m_MaximumMotorForce = value;
        }
    }
}
}
