using VornaEngine;

namespace Gestures
{
// Pinches with exactly two fingers, fed all touches of the screen: reports the change of the gap in
// every step in which both fingers move apart or together; resets as soon as it ends.
public class PinchRecognizer : PhasedGestureRecognizer<PinchGesture>
{
    // The fingers move in opposite directions when the dot of their frame motions is below this.
    public float OppositeDirectionDot = -0.7f;
    // Start threshold, compared squared with the change of the squared gap.
    public float MinGapChange = 5f;
    public float GapChangeFactor = 1f;

    public const string FingerCountWarning =
        "A two-finger recognizer always uses two fingers; the required finger count is left at 2.";

    public override string GetDefaultEventMessageName()
    {
        return GestureMessages.Pinch;
    }

    public override int RequiredFingerCount
    {
        get {
            return 2;
        }
        set {
            Debug.LogWarning(FingerCountWarning);
        }
    }

    public override bool SupportsFingerClustering()
    {
        return false;
    }

    public override GestureResetMode GetDefaultResetMode()
    {
        return GestureResetMode.Immediate;
    }

    protected override GameObject GetDefaultSelectionForSendMessage(PinchGesture gesture)
    {
        return gesture.StartSelection;
    }

    public bool FingersMoveOpposite(Touchwise.Finger a, Touchwise.Finger b)
    {
        return Touchwise.MovingInOppositeDirections(a, b, OppositeDirectionDot);
    }

    static bool BothMoving(Touchwise.Finger a, Touchwise.Finger b)
    {
        return a.Phase == FingerPhase.Moving && b.Phase == FingerPhase.Moving;
    }

    protected override bool CanBegin(PinchGesture gesture, IFingerCollection touches)
    {
        if (!base.CanBegin(gesture, touches))
            return false;
        Touchwise.Finger f0 = touches[0];
        Touchwise.Finger f1 = touches[1];
        if (!BothMoving(f0, f1) || !FingersMoveOpposite(f0, f1))
            return false;
        return PinchKernel.MeetsStart(f0.StartPosition, f1.StartPosition, f0.Position, f1.Position,
                                      Touchwise.PixelDistanceScale, MinGapChange);
    }

    protected override void OnBegin(PinchGesture gesture, IFingerCollection touches)
    {
        Touchwise.Finger f0 = touches[0];
        Touchwise.Finger f1 = touches[1];
        gesture.StartPosition = PinchKernel.Mid(f0.StartPosition, f1.StartPosition);
        gesture.Position = PinchKernel.Mid(f0.Position, f1.Position);
        float startGap = Vector2.Distance(f0.StartPosition, f1.StartPosition);
        float gap = Vector2.Distance(f0.Position, f1.Position);
        gesture.GapDelta = PinchKernel.GapDelta(gap, startGap, GapChangeFactor, Touchwise.PixelDistanceScale);
        gesture.Gap = gap;
    }

    protected override GestureState OnRecognize(PinchGesture gesture, IFingerCollection touches)
    {
        if (touches.Count != 2)
        {
            gesture.GapDelta = 0f;
            return touches.Count < 2 ? GestureState.Completed : GestureState.Failed;
        }
        Touchwise.Finger f0 = touches[0];
        Touchwise.Finger f1 = touches[1];
        gesture.Position = PinchKernel.Mid(f0.Position, f1.Position);
        if (!BothMoving(f0, f1))
            return GestureState.Active;
        float gap = Vector2.Distance(f0.Position, f1.Position);
        float delta = PinchKernel.GapDelta(gap, gesture.Gap, GapChangeFactor, Touchwise.PixelDistanceScale);
        gesture.Gap = gap;
        if (Mathf.Abs(delta) > PinchKernel.MinReportedChange)
        {
            // A change made while the fingers move the same way is dropped.
            if (!FingersMoveOpposite(f0, f1))
                return GestureState.Active;
            gesture.GapDelta = delta;
            RaiseEvent(gesture);
        }
        return GestureState.Active;
    }
}
}
