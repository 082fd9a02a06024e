using VornaEngine;

namespace Gestures
{
// The twist's maths over finger positions.
public static class TwistKernel
{
    public const float RadiansToDegrees = 57.29578f;
    // Any turn that is not zero is reported: the smallest normal float.
    public const float MinReportedTurn = 1.1754944e-38f;

    // Degrees from the reference line to the current line between the fingers, positive
    // counter-clockwise; 0 when either line has no length.
    public static float SignedRotation(Vector2 a, Vector2 b, Vector2 referenceA, Vector2 referenceB)
    {
        return RadiansToDegrees *
               Touchwise.SignedAngle((referenceA - referenceB).normalized, (a - b).normalized);
    }
}
}
