using VornaEngine;

namespace Gestures
{
// Drags with the required fingers. The Started report carries the travel since touch-down; every
// later step reports its own movement, also none, so the reports sum to the total movement.
public class DragRecognizer : PhasedGestureRecognizer<DragGesture>
{
    // Tolerance of the same-direction test: a dot product of at least 0.65.
    public const float SameDirectionTolerance = 0.35f;

    // Mean raw pixels the fingers must travel from their starts before a drag begins; not scaled.
    public float MoveThreshold = 5f;
    // Two or more fingers: all must move the same way.
    public bool RequireSameDirection;

    public override string GetDefaultEventMessageName()
    {
        return GestureMessages.Drag;
    }

    // The object under the start of the drag.
    protected override GameObject GetDefaultSelectionForSendMessage(DragGesture gesture)
    {
        return gesture.StartSelection;
    }

    bool ChecksDirection
    {
        get {
            return RequiredFingerCount >= 2 && RequireSameDirection;
        }
    }

    protected override bool CanBegin(DragGesture gesture, IFingerCollection touches)
    {
        if (!base.CanBegin(gesture, touches))
            return false;
        if (touches.AverageDistanceFromStart < MoveThreshold)
            return false;
        if (!touches.AllMoving)
            return false;
        return !ChecksDirection || touches.MovingInSameDirection(SameDirectionTolerance);
    }

    protected override void OnBegin(DragGesture gesture, IFingerCollection touches)
    {
        gesture.Position = touches.AveragePosition;
        gesture.StartPosition = touches.AverageStartPosition;
        gesture.Movement = gesture.Position - gesture.StartPosition;
        gesture.PreviousMovement = Vector2.Zero;
        gesture.LastPosition = gesture.Position;
    }

    protected override GestureState OnRecognize(DragGesture gesture, IFingerCollection touches)
    {
        if (touches.Count != RequiredFingerCount)
            return touches.Count < RequiredFingerCount ? GestureState.Completed : GestureState.Failed;
        if (ChecksDirection && touches.AllMoving && !touches.MovingInSameDirection(SameDirectionTolerance))
            return GestureState.Failed;
        gesture.Position = touches.AveragePosition;
        gesture.PreviousMovement = gesture.Movement;
        gesture.Movement = gesture.Position - gesture.LastPosition;
        gesture.LastPosition = gesture.Position;
        RaiseEvent(gesture);
        return GestureState.Active;
    }
}
}
