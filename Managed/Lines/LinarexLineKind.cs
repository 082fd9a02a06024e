namespace Linarex
{
// How a line's points make segments.
public enum LinarexLineKind
{
    // Consecutive points are joined: segment s runs from point s to point s + 1.
    Strip = 0,
    // Points are taken in pairs: segment s runs from point 2s to point 2s + 1.
    Pairs = 1,
}
}
