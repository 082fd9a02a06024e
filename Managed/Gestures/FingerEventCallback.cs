namespace Gestures
{
// The formatter would join the namespace's closing brace onto the constraint's line.
// clang-format off
public delegate void FingerEventCallback<T>(T eventData)
    where T : FingerEvent;
}
// clang-format on
