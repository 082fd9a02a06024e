namespace Gestures
{
// A continuous gesture: Started, Updated, then Ended.
public class PhasedGesture : Gesture
{
    public GesturePhase Phase
    {
        get {
            switch (State)
            {
            case GestureState.Began:
                return GesturePhase.Started;
            case GestureState.Active:
                return GesturePhase.Updated;
            case GestureState.Failed:
            case GestureState.Completed:
                return GesturePhase.Ended;
            default:
                return GesturePhase.None;
            }
        }
    }
}
}
