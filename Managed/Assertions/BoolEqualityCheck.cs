namespace VornaTest
{
// Holds when two bools are equal.
public class BoolEqualityCheck : SameTypeComparisonCheck<bool>
{
    public override bool CompareTyped(bool a, bool b)
    {
        return a == b;
    }
}
}
