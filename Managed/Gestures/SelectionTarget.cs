namespace Gestures
{
// The second receiver of a gesture's message.
public enum SelectionTarget
{
    Default = 0,
    StartSelection = 1,
    CurrentSelection = 2,
    None = 3,
}
}
