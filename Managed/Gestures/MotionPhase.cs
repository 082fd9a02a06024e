namespace Gestures
{
public enum MotionPhase
{
    None = 0,
    Started = 1,
    Updated = 2,
    Ended = 3,
}
}
