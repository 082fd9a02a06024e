namespace VornaEngine
{
// Keeps two 2D bodies apart by a distance.
public sealed class DistanceJoint2D : AnchoredJoint2D
{
}
}
