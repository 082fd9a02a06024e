namespace VornaEngine
{
// How a force or torque acts on a 2D rigid body.
public enum ForceMode2D
{
    Force = 0,
    Impulse = 1,
}
}
