using Gestures;

namespace GesturesBench
{
public class BenchGesture : PhasedGesture
{
}

// Begins when its fingers are down, reports an update every frame, completes when one lifts.
public class BenchProbe : PhasedGestureRecognizer<BenchGesture>
{
    public bool clustering = true;

    public override string GetDefaultEventMessageName()
    {
        return "OnProbe";
    }

    public override bool SupportsFingerClustering()
    {
        return clustering;
    }

    protected override void OnBegin(BenchGesture gesture, IFingerCollection touches)
    {
        gesture.StartPosition = touches.AveragePosition;
        gesture.Position = gesture.StartPosition;
    }

    protected override GestureState OnRecognize(BenchGesture gesture, IFingerCollection touches)
    {
        if (touches.Count != RequiredFingerCount)
            return GestureState.Completed;
        gesture.Position = touches.AveragePosition;
        RaiseEvent(gesture);
        return GestureState.Active;
    }
}
}
