namespace VornaEngine
{
// A wheel on a suspension.
public sealed class WheelJoint2D : AnchoredJoint2D
{
}
}
