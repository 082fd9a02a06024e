namespace Gestures
{
public enum GestureState
{
    Idle = 0,
    Began = 1,
    Active = 2,
    Failed = 3,
    Completed = 4,
}
}
