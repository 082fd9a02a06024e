namespace Gestures
{
// A finger's phase in one frame.
public enum FingerPhase
{
    NotTouching = 0,
    Began = 1,
    Moving = 2,
    Stationary = 3,
}
}
