namespace Gestures
{
// Fingers held still for a time: reported once, when the time is reached.
public class LongPressGesture : OneShotGesture
{
}
}
