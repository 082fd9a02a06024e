using VornaEngine;

namespace VornaTest
{
// Whether two bounds overlap.
public class BoundsOverlapCheck : SameTypeComparisonCheck<Bounds>
{
    public BoundsRelation relation;

    public override bool CompareTyped(Bounds a, Bounds b)
    {
        switch (relation)
        {
        case BoundsRelation.Overlap:
            return a.Intersects(b);
        case BoundsRelation.NoOverlap:
            return !a.Intersects(b);
        default:
            throw UnknownRelation.Error(relation);
        }
    }
}
}
