using Gestures;

namespace GesturesTests
{
// Counts the finger and gesture events it hears.
public class CallCounter : VornaEngine.MonoBehaviour
{
    public int calls;

    public void OnFinger(FingerEvent eventData)
    {
        calls++;
    }

    public void OnGesture(Gesture gesture)
    {
        calls++;
    }
}
}
