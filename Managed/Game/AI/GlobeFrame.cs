using VornaEngine;

namespace AI
{
// The frame of an object placed at a point and turned to look at another, as the engine's
// look-at turns it: forward points at the other point, right is up × forward, up is forward ×
// right. Aim markers and impact probes look at the globe's centre (the world origin) with the
// world's up and are placed by moving through this frame.
public struct GlobeFrame
{
    public readonly Vector3 Origin;
    public readonly Vector3 Right;
    public readonly Vector3 Up;
    public readonly Vector3 Forward;

    GlobeFrame(Vector3 origin, Vector3 right, Vector3 up, Vector3 forward)
    {
        Origin = origin;
        Right = right;
        Up = up;
        Forward = forward;
    }

    public static GlobeFrame LookingAtCentre(Vector3 point)
    {
        return LookingAt(point, Vector3.Zero, Vector3.Up);
    }

    // At the target itself the frame is the world's; where up is parallel to the direction and
    // gives no right, right is the world's x axis.
    public static GlobeFrame LookingAt(Vector3 origin, Vector3 target, Vector3 worldUp)
    {
        Vector3 direction = target - origin;
        float length = direction.magnitude;
        if (length < 1e-5f)
            return new GlobeFrame(origin, Vector3.Right, Vector3.Up, Vector3.Forward);
        Vector3 forward = direction / length;
        Vector3 right = Vector3.Cross(worldUp, forward);
        float rightLength = right.magnitude;
        right = rightLength < 1e-5f ? Vector3.Right : right / rightLength;
        Vector3 up = Vector3.Cross(forward, right);
        return new GlobeFrame(origin, right, up, forward);
    }

    // The point reached by moving (x, y, z) in the frame's own axes.
    public Vector3 Offset(float x, float y, float z)
    {
        return Origin + Right * x + Up * y + Forward * z;
    }
}
}
