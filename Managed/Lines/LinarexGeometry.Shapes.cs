using VornaEngine;

namespace Linarex
{
// Circles and ellipses written into the point array: a strip gets a closed polyline, a line of
// pairs one pair per chord, a dot line one point per step.
public sealed partial class LinarexGeometry
{
    // Single-precision pi / 180.
    const float kDegreesToRadians = 0.01745329238f;

    // Flat points are pixels, put on pixel centres; 3D points lie in the plane through origin
    // perpendicular to upVector. A positive pointRotation turns the start point clockwise.
    public bool MakeEllipse(Vector3 origin, Vector3 upVector, float xRadius, float yRadius, int segments,
                            float pointRotation, int index)
    {
        if (segments < 3)
        {
            m_Report.Error("Linarex: an ellipse needs at least 3 segments");
            return false;
        }
        if (!CheckPointCapacity(EllipseOperation, segments, index))
            return false;
        float step = 360f / segments * kDegreesToRadians;
        float angle = -pointRotation * kDegreesToRadians;
        Matrix4x4 plane =
            hasPointsXY
                ? Matrix4x4.Identity
                : Matrix4x4.TRS(Vector3.Zero, Quaternion.LookRotation(-upVector, upVector), Vector3.One);
        if (isStrip)
        {
            for (int j = 0; j < segments; ++j)
            {
                SetEllipsePoint(index + j, origin, plane, xRadius, yRadius, angle);
                angle += step;
            }
            if (!dotMode)
                CopyPoint(index, index + segments);
        }
        else
        {
            for (int j = 0; j < segments; ++j)
            {
                SetEllipsePoint(index + 2 * j, origin, plane, xRadius, yRadius, angle);
                angle += step;
                SetEllipsePoint(index + 2 * j + 1, origin, plane, xRadius, yRadius, angle);
            }
        }
        return true;
    }

    void SetEllipsePoint(int i, Vector3 origin, Matrix4x4 plane, float xRadius, float yRadius, float angle)
    {
        float cos = Mathf.Cos(angle), sin = Mathf.Sin(angle);
        if (hasPointsXY)
            pointsXY[i] = new Vector2(origin.x + 0.5f + cos * xRadius, origin.y + 0.5f + sin * yRadius);
        else
            pointsXYZ[i] = origin + plane.MultiplyPoint3x4(new Vector3(cos * xRadius, sin * yRadius, 0f));
    }

    void CopyPoint(int from, int to)
    {
        if (hasPointsXY)
            pointsXY[to] = pointsXY[from];
        else
            pointsXYZ[to] = pointsXYZ[from];
    }
}
}
