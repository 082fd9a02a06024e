namespace VornaEngine
{
// A spring between two 2D bodies.
public sealed class SpringJoint2D : AnchoredJoint2D
{
}
}
