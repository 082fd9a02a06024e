namespace Linarex
{
// What fills the corners between consecutive segments.
public enum LinarexJoinMode
{
    // An extra quad spans the gap between consecutive segments (strip lines only).
    Filled = 0,
    // The facing corner vertices of neighbouring segments move to their edges' intersection.
    Welded = 1,
    Unjoined = 2,
}
}
