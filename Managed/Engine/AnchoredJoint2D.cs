namespace VornaEngine
{
// A 2D joint with an anchor on each body.
public abstract class AnchoredJoint2D : Joint2D
{
}
}
