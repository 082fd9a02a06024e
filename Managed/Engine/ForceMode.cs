namespace VornaEngine
{
// How a force or torque acts on a rigid body.
public enum ForceMode
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5,
}
}
