namespace VornaEngine
{
// The base of the 2D joints between two bodies.
public abstract class Joint2D : Behaviour
{
}
}
