namespace Touchwise
{
public delegate void GestureHandler(Gesture gesture);
}
