namespace VornaTest
{
// How two strings must compare.
public enum StringRelation
{
    Equal = 0,
    NotEqual = 1,
    SortsBefore = 2,
    SortsAfter = 3,
}
}
