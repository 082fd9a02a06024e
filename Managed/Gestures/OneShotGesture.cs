namespace Gestures
{
// A gesture reported once, when it completes.
public class OneShotGesture : Gesture
{
}
}
