namespace VornaEngine
{
// What a touch did since the previous frame.
public enum TouchPhase
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
}
}
