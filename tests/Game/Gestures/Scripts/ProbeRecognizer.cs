using Gestures;

namespace GesturesTests
{
// A recognizer of no real gesture: it begins when its fingers are down, reports an update every
// frame at their mean position and completes (or fails) when one lifts.
public class ProbeRecognizer : PhasedGestureRecognizer<ProbeGesture>
{
    public const string DefaultMessage = "OnProbe";

    public bool clustering = true;
    public bool completeAtOnce;
    public bool failOnLift;

    public override string GetDefaultEventMessageName()
    {
        return DefaultMessage;
    }

    public override bool SupportsFingerClustering()
    {
        return clustering;
    }

    // Reports a gesture as the cycle would, with whatever selections the caller gave it.
    public void Raise(ProbeGesture gesture)
    {
        RaiseEvent(gesture);
    }

    protected override void OnBegin(ProbeGesture gesture, IFingerCollection touches)
    {
        gesture.StartPosition = touches.AveragePosition;
        gesture.Position = gesture.StartPosition;
    }

    protected override GestureState OnRecognize(ProbeGesture gesture, IFingerCollection touches)
    {
        if (completeAtOnce)
            return GestureState.Completed;
        if (touches.Count != RequiredFingerCount)
            return failOnLift ? GestureState.Failed : GestureState.Completed;
        gesture.Position = touches.AveragePosition;
        RaiseEvent(gesture);
        return GestureState.Active;
    }
}
}
