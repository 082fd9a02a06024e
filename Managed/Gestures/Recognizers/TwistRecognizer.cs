using VornaEngine;

namespace Gestures
{
// Twists with exactly two fingers, fed all touches of the screen: begins after a small turn since
// touch-down and then reports every non-zero turn of the line between the fingers; resets as soon
// as it ends. The turn made before the start is not counted.
public class TwistRecognizer : PhasedGestureRecognizer<TwistGesture>
{
    public float OppositeDirectionDot = -0.7f;
    // Degrees the pair must have turned since touch-down before a twist begins.
    public float MinStartRotation = 1f;

    public override string GetDefaultEventMessageName()
    {
        return GestureMessages.Twist;
    }

    public override int RequiredFingerCount
    {
        get {
            return 2;
        }
        set {
            Debug.LogWarning(PinchRecognizer.FingerCountWarning);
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

    protected override GameObject GetDefaultSelectionForSendMessage(TwistGesture gesture)
    {
        return gesture.StartSelection;
    }

    public bool FingersMoveOpposite(Touchwise.Finger a, Touchwise.Finger b)
    {
        return Touchwise.MovingInOppositeDirections(a, b, OppositeDirectionDot);
    }

    public float SignedRotation(Touchwise.Finger a, Touchwise.Finger b, Vector2 referenceA,
                                Vector2 referenceB)
    {
        return TwistKernel.SignedRotation(a.Position, b.Position, referenceA, referenceB);
    }

    static bool BothMoving(Touchwise.Finger a, Touchwise.Finger b)
    {
        return a.Phase == FingerPhase.Moving && b.Phase == FingerPhase.Moving;
    }

    protected override bool CanBegin(TwistGesture gesture, IFingerCollection touches)
    {
        if (!base.CanBegin(gesture, touches))
            return false;
        Touchwise.Finger f0 = touches[0];
        Touchwise.Finger f1 = touches[1];
        if (!BothMoving(f0, f1) || !FingersMoveOpposite(f0, f1))
            return false;
        return Mathf.Abs(SignedRotation(f0, f1, f0.StartPosition, f1.StartPosition)) >= MinStartRotation;
    }

    protected override void OnBegin(TwistGesture gesture, IFingerCollection touches)
    {
        gesture.StartPosition = PinchKernel.Mid(touches[0].Position, touches[1].Position);
        gesture.Position = gesture.StartPosition;
        gesture.TotalRotation = 0f;
        gesture.RotationDelta = 0f;
    }

    protected override GestureState OnRecognize(TwistGesture gesture, IFingerCollection touches)
    {
        if (touches.Count != 2)
        {
            gesture.RotationDelta = 0f;
            return touches.Count < 2 ? GestureState.Completed : GestureState.Failed;
        }
        Touchwise.Finger f0 = touches[0];
        Touchwise.Finger f1 = touches[1];
        gesture.Position = PinchKernel.Mid(f0.Position, f1.Position);
        if (!BothMoving(f0, f1))
            return GestureState.Active;
        gesture.RotationDelta = SignedRotation(f0, f1, f0.PreviousPosition, f1.PreviousPosition);
        if (Mathf.Abs(gesture.RotationDelta) > TwistKernel.MinReportedTurn)
        {
            gesture.TotalRotation += gesture.RotationDelta;
            RaiseEvent(gesture);
        }
        return GestureState.Active;
    }
}
}
