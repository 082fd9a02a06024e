namespace VornaEngine
{
// How a rigid body's transform moves between fixed steps.
public enum RigidbodyInterpolation
{
    None = 0,
    Interpolate = 1,
    Extrapolate = 2,
}
}
