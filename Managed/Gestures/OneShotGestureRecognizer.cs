namespace Gestures
{
// Reports a gesture once, when it completes.
public abstract class OneShotGestureRecognizer<T> : TypedGestureRecognizer<T>
    where T : OneShotGesture, new()
{
    protected override void OnStateChanged(Gesture gesture)
    {
        base.OnStateChanged(gesture);
        if (gesture.State == GestureState.Completed)
            RaiseEvent((T)gesture);
    }
}
}
