namespace Gestures
{
public class FingerDownEvent : FingerEvent
{
}
}
