namespace VornaEngine
{
// Lets two 2D bodies slide along an axis.
public sealed class SliderJoint2D : AnchoredJoint2D
{
}
}
