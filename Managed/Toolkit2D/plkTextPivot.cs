// Where a text's origin lies on its box, numbered row by row from the upper left; row = value / 3,
// column = value % 3.
public enum plkTextPivot
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
}
