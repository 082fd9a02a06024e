namespace Touchwise
{
public class FingerDownEvent : FingerEvent
{
}
}
