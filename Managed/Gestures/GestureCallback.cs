namespace Gestures
{
// The formatter would join the namespace's closing brace onto the constraint's line.
// clang-format off
public delegate void GestureCallback<T>(T gesture)
    where T : Gesture;
}
// clang-format on
