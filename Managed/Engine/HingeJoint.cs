namespace VornaEngine
{
// A joint that lets its body turn about one axis.
public sealed class HingeJoint : Joint
{
}
}
