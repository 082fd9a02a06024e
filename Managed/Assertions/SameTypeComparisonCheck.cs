namespace VornaTest
{
// A typed comparison whose two operands have one type.
public abstract class SameTypeComparisonCheck<T> : TypedComparisonCheck<T, T>
{
}
}
