namespace Gestures
{
public delegate void GestureHandler(Gesture gesture);
}
