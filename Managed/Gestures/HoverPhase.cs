namespace Gestures
{
public enum HoverPhase
{
    None = 0,
    Enter = 1,
    Exit = 2,
}
}
