using System.Collections.Generic;
using Gestures;

namespace GesturesTests
{
// Counts the gesture messages the set-up's recognizers send it, by message name.
public class MessageCounter : VornaEngine.MonoBehaviour
{
    public readonly Dictionary<string, int> counts = new Dictionary<string, int>();

    void Count(string message)
    {
        int n;
        counts.TryGetValue(message, out n);
        counts[message] = n + 1;
    }

    public int Of(string message)
    {
        int n;
        return counts.TryGetValue(message, out n) ? n : 0;
    }

    public void OnTap(Gesture g)
    {
        Count(GestureMessages.Tap);
    }

    public void OnDrag(Gesture g)
    {
        Count(GestureMessages.Drag);
    }

    public void OnDoubleTap(Gesture g)
    {
        Count(GestureMessages.DoubleTap);
    }

    public void OnFingerDown(FingerEvent e)
    {
        Count(GestureMessages.FingerDown);
    }
}
}
