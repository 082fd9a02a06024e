namespace Gestures
{
// How a recognizer assigns fingers to its gestures in a frame.
public enum GestureUpdateMode
{
    Clusters = 0,
    Exclusive = 1,
    PerFinger = 2,
}
}
