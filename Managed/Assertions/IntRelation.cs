namespace VornaTest
{
// How two integers must compare.
public enum IntRelation
{
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    GreaterOrEqual = 3,
    Less = 4,
    LessOrEqual = 5,
}
}
