using System;

namespace VornaTest
{
// Compares two floats; the approximate relations hold strictly inside or outside the tolerance,
// so a difference exactly equal to it satisfies neither.
public class FloatCompareCheck : SameTypeComparisonCheck<float>
{
    public FloatRelation relation;
    // The single-precision 0.0001, widened.
    public double tolerance = 0.0001f;

    public override bool CompareTyped(float a, float b)
    {
        double difference = Math.Abs((float)((double)a - (double)b));
        switch (relation)
        {
        case FloatRelation.ApproximatelyEqual:
            return difference < tolerance;
        case FloatRelation.NotApproximatelyEqual:
            return tolerance < difference;
        case FloatRelation.Greater:
            return a > b;
        case FloatRelation.Less:
            return a < b;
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
