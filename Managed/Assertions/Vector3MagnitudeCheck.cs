using VornaEngine;

namespace VornaTest
{
// Whether two 3-component vectors have the same length within the tolerance.
public class Vector3MagnitudeCheck : VectorMagnitudeCheck<Vector3>
{
    public MagnitudeRelation relation;
    public double tolerance = 0.0001f;

    public override bool CompareTyped(Vector3 a, Vector3 b)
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
}
}
