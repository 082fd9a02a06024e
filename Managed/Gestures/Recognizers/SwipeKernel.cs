using VornaEngine;

namespace Gestures
{
// The swipe's maths, free of fingers and engine time: one step of a running swipe and the verdict
// at lift. Lengths and speeds are scaled pixels.
public static class SwipeKernel
{
    public const float RadiansToDegrees = 57.29578f;
    // The turn is measured only once the swipe is longer than this.
    public const float TurnGate = 50f;
    // The first steps (sample counts up to this) are exempt from the speed and turn tests.
    public const int ExemptSamples = 2;

    // One step with the move from touch-down now and at the previous step: updates speed, turn and
    // sample count, and answers Failed or Active.
    public static GestureState Step(Vector2 previousMove, Vector2 move, float scale, float elapsed,
                                    float minLength, float maxLength, float minSpeed, float maxDeviation,
                                    ref float speed, ref float deviation, ref int sampleCount)
    {
        float length = scale * move.magnitude;
        if (maxLength > minLength && length > maxLength)
            return GestureState.Failed;
        speed = elapsed > 0f ? length / elapsed : 0f;
        if (sampleCount > ExemptSamples && speed < minSpeed)
            return GestureState.Failed;
        if (length > TurnGate && sampleCount > ExemptSamples)
        {
            deviation += RadiansToDegrees * Touchwise.SignedAngle(previousMove, move);
            if (Mathf.Abs(deviation) > maxDeviation)
                return GestureState.Failed;
        }
        sampleCount++;
        return GestureState.Active;
    }

    // The direction of a swipe lifting after this move, or None when it is too short.
    public static CompassDirection DirectionAtLift(Vector2 move, float scale, float minLength)
    {
        if (scale * move.magnitude < Mathf.Max(1f, minLength))
            return CompassDirection.None;
        return Touchwise.GetDirection(move, 1f);
    }
}
}
