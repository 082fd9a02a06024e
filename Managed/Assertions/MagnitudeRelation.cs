namespace VornaTest
{
// Whether two vectors must have the same length.
public enum MagnitudeRelation
{
    SameMagnitude = 0,
    DifferentMagnitude = 1,
}
}
