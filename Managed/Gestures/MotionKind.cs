namespace Gestures
{
public enum MotionKind
{
    Move = 0,
    Stationary = 1,
}
}
