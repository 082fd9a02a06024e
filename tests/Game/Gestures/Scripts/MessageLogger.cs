using Gestures;
using VornaEngine;

namespace GesturesTests
{
// Logs "<object> heard <message> <phase or state>" for each drag and pinch message it receives.
public class MessageLogger : MonoBehaviour
{
    void Log(string message, Gesture g)
    {
        PhasedGesture phased = g as PhasedGesture;
        Debug.Log(name + " heard " + message + " " +
                  (phased != null ? phased.Phase.ToString() : g.State.ToString()));
    }

    public void OnDrag(DragGesture g)
    {
        Log(GestureMessages.Drag, g);
    }

    public void OnPinch(PinchGesture g)
    {
        Log(GestureMessages.Pinch, g);
    }
}
}
