namespace VornaEngine
{
// How a text generator fits text into its rectangle; the last three search a dynamic font's sizes.
public enum TextWrapMode
{
    Wrap = 0,
    Overflow = 1,
    Shrink = 2,
    Grow = 3,
    BestFit = 4,
}
}
