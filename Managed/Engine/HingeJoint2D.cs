namespace VornaEngine
{
// Lets two 2D bodies turn about a point.
public sealed class HingeJoint2D : AnchoredJoint2D
{
}
}
