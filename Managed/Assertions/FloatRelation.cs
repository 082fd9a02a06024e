namespace VornaTest
{
// How two floats must compare.
public enum FloatRelation
{
    ApproximatelyEqual = 0,
    NotApproximatelyEqual = 1,
    Greater = 2,
    Less = 3,
}
}
