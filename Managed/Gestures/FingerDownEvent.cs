public class FingerDownEvent : FingerEvent
{
}
