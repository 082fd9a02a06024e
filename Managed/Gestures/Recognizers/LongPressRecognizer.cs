namespace Gestures
{
// Fingers held down and still: completes once they have been down for holdDuration, fails if one
// lifts or is added or they stray too far first. The time test comes before the move test.
public class LongPressRecognizer : OneShotGestureRecognizer<LongPressGesture>
{
    public float HoldDuration = 1f;
    // Largest mean raw pixels the fingers may travel from their starts; not scaled.
    public float MoveThreshold = 5f;

    public override string GetDefaultEventMessageName()
    {
        return GestureMessages.LongPress;
    }

    protected override void OnBegin(LongPressGesture gesture, IFingerCollection touches)
    {
        gesture.Position = touches.AveragePosition;
        gesture.StartPosition = gesture.Position;
    }

    protected override GestureState OnRecognize(LongPressGesture gesture, IFingerCollection touches)
    {
        if (touches.Count != RequiredFingerCount)
            return GestureState.Failed;
        if (gesture.ElapsedTime >= HoldDuration)
            return GestureState.Completed;
        if (touches.AverageDistanceFromStart > MoveThreshold)
            return GestureState.Failed;
        return GestureState.Active;
    }
}
}
