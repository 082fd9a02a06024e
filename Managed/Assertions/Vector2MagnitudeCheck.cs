using VornaEngine;

namespace VornaTest
{
// Whether two 2-component vectors have the same length within the tolerance.
public class Vector2MagnitudeCheck : VectorMagnitudeCheck<Vector2>
{
    public MagnitudeRelation relation;
    public float tolerance = 0.0001f;

    public override bool CompareTyped(Vector2 a, Vector2 b)
    {
        bool same = MagnitudesEqual(a.magnitude, b.magnitude, tolerance);
        switch (relation)
        {
        case MagnitudeRelation.SameMagnitude:
            return same;
        case MagnitudeRelation.DifferentMagnitude:
            return !same;
        default:
            throw UnknownRelation.Error(relation);
        }
    }

    public override int GetMemberDepth()
    {
        return 3;
    }
}
}
