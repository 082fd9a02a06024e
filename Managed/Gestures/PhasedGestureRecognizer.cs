namespace Gestures
{
// Reports Started when a gesture begins, Ended when it completes or fails after beginning; the
// concrete recognizer reports the updates between.
public abstract class PhasedGestureRecognizer<T> : TypedGestureRecognizer<T>
    where T : PhasedGesture, new()
{
    protected override void OnStateChanged(Gesture gesture)
    {
        base.OnStateChanged(gesture);
        T typed = (T)gesture;
        switch (gesture.State)
        {
        case GestureState.Began:
        case GestureState.Completed:
            RaiseEvent(typed);
            break;
        case GestureState.Failed:
            if (gesture.PreviousState != GestureState.Idle)
                RaiseEvent(typed);
            break;
        }
    }
}
}
