using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// A group of fingers and the aggregate questions gesture recognition asks of it.
public interface IFingerCollection : IEnumerable<Touchwise.Finger>
{
    Touchwise.Finger this[int index]
    {
        get;
    }
    int Count { get; }
    Vector2 AverageStartPosition { get; }
    Vector2 AveragePosition { get; }
    Vector2 AveragePreviousPosition { get; }
    float AverageDistanceFromStart { get; }
    Touchwise.Finger OldestFinger { get; }
    bool AllMoving { get; }
    bool MovingInSameDirection(float tolerance);
}
}
