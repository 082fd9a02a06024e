using VornaEngine;

namespace Gestures
{
// Swipes: the required fingers move quickly and fairly straight, all the same way, and lift. The
// swipe is reported at lift with the move, speed and direction of its last step.
public class SwipeRecognizer : OneShotGestureRecognizer<SwipeGesture>
{
    // Raw pixels the fingers must be from their starts before a swipe begins; not scaled.
    public const float StartDistance = 0.5f;
    public const float SameDirectionTolerance = 0.35f;

    public CompassDirection AllowedDirections = (CompassDirection)0xFF;
    // Shortest swipe in scaled pixels, never below 1; a longest not above it means no limit.
    public float MinLength = 1f;
    public float MaxLength;
    // Scaled pixels per second.
    public float MinSpeed = 100f;
    // Degrees of accumulated turn.
    public float MaxDeviation = 25f;

    public override string GetDefaultEventMessageName()
    {
        return GestureMessages.Swipe;
    }

    // Receivers' filter: the recognizer itself reports every direction.
    public bool IsAllowedDirection(CompassDirection direction)
    {
        if (direction == CompassDirection.None)
            return false;
        return (direction & ~AllowedDirections) == 0;
    }

    protected override bool CanBegin(SwipeGesture gesture, IFingerCollection touches)
    {
        if (!base.CanBegin(gesture, touches))
            return false;
        if (touches.AverageDistanceFromStart < StartDistance)
            return false;
        if (!touches.AllMoving)
            return false;
        return touches.MovingInSameDirection(SameDirectionTolerance);
    }

    protected override void OnBegin(SwipeGesture gesture, IFingerCollection touches)
    {
        gesture.StartPosition = touches.AverageStartPosition;
        gesture.Position = touches.AveragePosition;
        gesture.Move = Vector2.Zero;
        gesture.SampleCount = 0;
        gesture.Deviation = 0f;
        gesture.Direction = CompassDirection.None;
    }

    protected override GestureState OnRecognize(SwipeGesture gesture, IFingerCollection touches)
    {
        float scale = Touchwise.PixelDistanceScale;
        if (touches.Count != RequiredFingerCount)
        {
            if (touches.Count > RequiredFingerCount)
                return GestureState.Failed;
            CompassDirection direction = SwipeKernel.DirectionAtLift(gesture.Move, scale, MinLength);
            if (direction == CompassDirection.None)
                return GestureState.Failed;
            gesture.Direction = direction;
            return GestureState.Completed;
        }
        Vector2 previous = gesture.Move;
        gesture.Position = touches.AveragePosition;
        gesture.Move = gesture.Position - gesture.StartPosition;
        float speed = gesture.Speed;
        float deviation = gesture.Deviation;
        int samples = gesture.SampleCount;
        GestureState next =
            SwipeKernel.Step(previous, gesture.Move, scale, gesture.ElapsedTime, MinLength, MaxLength,
                             MinSpeed, MaxDeviation, ref speed, ref deviation, ref samples);
        gesture.Speed = speed;
        gesture.Deviation = deviation;
        gesture.SampleCount = samples;
        return next;
    }
}
}
