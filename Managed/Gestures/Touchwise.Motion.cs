using VornaEngine;

namespace Gestures
{
public partial class Touchwise
{
    const float RadiansToDegrees = 57.29578f;

    // Sector i is centred on i * 45 degrees, counter-clockwise from the positive x axis.
    static readonly CompassDirection[] s_Directions = {
        CompassDirection.Right, CompassDirection.UpRight,  CompassDirection.Up,   CompassDirection.UpLeft,
        CompassDirection.Left,  CompassDirection.DownLeft, CompassDirection.Down, CompassDirection.DownRight,
    };

    public static CompassDirection GetDirection(Vector2 direction)
    {
        return GetDirection(direction, 1f);
    }

    // Tolerance 1 covers every angle with the eight sectors (a boundary angle belongs to the lower
    // sector); a smaller one classifies only angles within 22.5 * tolerance of a sector's centre.
    public static CompassDirection GetDirection(Vector2 direction, float tolerance)
    {
        float halfWidth = Mathf.Max(22.5f * Mathf.Clamp01(tolerance), 0.0001f);
        float angle = NormalizeAngle360(Mathf.Atan2(direction.y, direction.x) * RadiansToDegrees);
        if (angle >= 337.5f)
            angle -= 360f;
        for (int i = 0; i < s_Directions.Length; i++)
        {
            float centre = 45f * i;
            if (centre + 22.5f < angle)
                continue;
            return centre - halfWidth <= angle && angle <= centre + halfWidth ? s_Directions[i]
                                                                              : CompassDirection.None;
        }
        return CompassDirection.None;
    }

    public static bool AllFingersMoving(Finger[] fingers)
    {
        if (fingers == null || fingers.Length == 0)
            return false;
        for (int i = 0; i < fingers.Length; i++)
        {
            if (fingers[i].Phase != FingerPhase.Moving)
                return false;
        }
        return true;
    }

    public static bool MovingInOppositeDirections(Finger a, Finger b, float threshold)
    {
        return Vector2.Dot(a.DeltaPosition.normalized, b.DeltaPosition.normalized) < threshold;
    }

    // Radians, positive when to lies counter-clockwise of from; the inputs need not be unit length.
    public static float SignedAngle(Vector2 from, Vector2 to)
    {
        return Mathf.Atan2(from.x * to.y - from.y * to.x, Vector2.Dot(from, to));
    }

    // Into [0, 360).
    public static float NormalizeAngle360(float degrees)
    {
        float r = degrees % 360f;
        if (r < 0f)
            r += 360f;
        return r;
    }
}
}
