using VornaEngine;

namespace VornaTest
{
// Whether two 4-component vectors have the same length within the tolerance.
public class Vector4MagnitudeCheck : VectorMagnitudeCheck<Vector4>
{
    public MagnitudeRelation relation;
    // No initial value: SameMagnitude never holds until a tolerance is set.
    public double tolerance;

    public override bool CompareTyped(Vector4 a, Vector4 b)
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
