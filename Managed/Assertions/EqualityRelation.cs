namespace VornaTest
{
// Whether two values must be equal.
public enum EqualityRelation
{
    Equal = 0,
    NotEqual = 1,
}
}
