namespace VornaTest
{
// What a comparison check compares the observed value with.
public enum ComparisonTarget
{
    OtherObject = 0,
    ConstantValue = 1,
    NullValue = 2,
}
}
