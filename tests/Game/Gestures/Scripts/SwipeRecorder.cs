using System.Globalization;
using Gestures;
using VornaEngine;

namespace GesturesTests
{
// Keeps the swipe messages its object heard: how many, and the last one's direction and move.
public class SwipeRecorder : MonoBehaviour
{
    public int count;
    public string last = "-";

    public void OnSwipe(SwipeGesture gesture)
    {
        count++;
        Vector2 m = gesture.Move;
        last = gesture.Direction + " (" + m.x.ToString("0", CultureInfo.InvariantCulture) + "," +
               m.y.ToString("0", CultureInfo.InvariantCulture) + ")";
    }
}
}
