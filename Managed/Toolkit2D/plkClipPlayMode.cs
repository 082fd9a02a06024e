// How a sprite animation clip plays.
public enum plkClipPlayMode
{
    Loop = 0,
    // From the start, then frames loopFrom to the end again and again.
    LoopTail = 1,
    Once = 2,
    PingPong = 3,
    // One random frame, then stop.
    RandomStill = 4,
    // Loop from a random frame.
    RandomStartLoop = 5,
    FirstFrameOnly = 6,
}
