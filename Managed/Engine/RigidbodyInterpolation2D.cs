namespace VornaEngine
{
// How a 2D rigid body's drawn pose follows its fixed steps between them.
public enum RigidbodyInterpolation2D
{
    None = 0,
    Interpolate = 1,
    Extrapolate = 2,
}
}
