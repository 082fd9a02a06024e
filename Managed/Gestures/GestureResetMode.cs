namespace Gestures
{
// When a finished gesture returns to Idle.
public enum GestureResetMode
{
    Default = 0,
    Immediate = 1,
    AllFingersUp = 2,
}
}
