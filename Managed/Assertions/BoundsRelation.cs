namespace VornaTest
{
// How two bounds must lie.
public enum BoundsRelation
{
    Overlap = 0,
    NoOverlap = 1,
}
}
