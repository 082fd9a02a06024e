namespace VornaTest
{
// Compares two 32-bit integers.
public class IntCompareCheck : SameTypeComparisonCheck<int>
{
    public IntRelation relation;

    public override bool CompareTyped(int a, int b)
    {
        switch (relation)
        {
        case IntRelation.Equal:
            return a == b;
        case IntRelation.NotEqual:
            return a != b;
        case IntRelation.Greater:
            return a > b;
        case IntRelation.GreaterOrEqual:
            return a >= b;
        case IntRelation.Less:
            return a < b;
        case IntRelation.LessOrEqual:
            return a <= b;
        default:
            throw UnknownRelation.Error(relation);
        }
    }
}
}
