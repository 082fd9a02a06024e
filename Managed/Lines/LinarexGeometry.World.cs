using VornaEngine;

namespace Linarex
{
// World-space drawing: each segment's quad is laid out on the tracked camera's screen, so that it
// keeps its width in pixels, and its corners are projected back into the world at the depth of
// the segment's points.
public sealed partial class LinarexGeometry
{
    // Segments start..end - 1 (pairs: from start in steps of 2). A segment with a point behind or
    // too near the camera collapses onto its first point, in the world and on the screen, instead
    // of being projected back mirrored across the screen. A strip's segment starts where the last
    // one ended, so that point is projected once.
    public void BuildVerticesWorld(int start, int end, Matrix4x4 matrix, bool useTransform,
                                   ILinarexProjection projection)
    {
        int wi = FirstWidthIndex(start);
        int vi = isStrip ? 4 * start : 2 * start;
        int step = isStrip ? 1 : 2;
        Vector3 p2 = new Vector3(0f, 0f, 0f), s2 = new Vector3(0f, 0f, 0f);
        for (int i = start; i < end; i += step)
        {
            Vector3 p1, s1;
            if (isStrip && i > start)
            {
                p1 = p2;
                s1 = s2;
            }
            else
            {
                p1 = useTransform ? matrix.MultiplyPoint3x4(pointsXYZ[i]) : pointsXYZ[i];
                s1 = projection.WorldToScreen(p1);
            }
            p2 = useTransform ? matrix.MultiplyPoint3x4(pointsXYZ[i + 1]) : pointsXYZ[i + 1];
            s2 = projection.WorldToScreen(p2);
            if (s1.z < NearestScreenDepth || s2.z < NearestScreenDepth)
            {
                worldVertices[vi] = s1;
                worldVertices[vi + 1] = s1;
                worldVertices[vi + 2] = s1;
                worldVertices[vi + 3] = s1;
                CollapseSegment(ref vi, ref wi, p1);
                continue;
            }
            Vector3 n = new Vector3(s2.y - s1.y, s1.x - s2.x, 0f).normalized;
            Vector3 p = n * halfWidths[wi];
            worldVertices[vi] = s1 - p;
            worldVertices[vi + 1] = s1 + p;
            vertices[vi] = projection.ScreenToWorld(worldVertices[vi]);
            vertices[vi + 1] = projection.ScreenToWorld(worldVertices[vi + 1]);
            if (interpolateWidths && i < end - step)
                p = n * halfWidths[wi + 1];
            worldVertices[vi + 2] = s2 - p;
            worldVertices[vi + 3] = s2 + p;
            vertices[vi + 2] = projection.ScreenToWorld(worldVertices[vi + 2]);
            vertices[vi + 3] = projection.ScreenToWorld(worldVertices[vi + 3]);
            vi += 4;
            wi += widthStep;
        }
        if (!IsWelded)
            return;
        int last = pointsXYZ.Length - 1;
        bool closed = SamePointXYZ(pointsXYZ[0], pointsXYZ[pointCount - 1]) && DrawsWholeLine(last);
        if (isStrip)
            WeldStripWorld(4 * start + 4, 4 * end, closed, projection);
        else
            WeldPairsWorld(start + 1, end, closed, projection);
    }

    // World-space dots of points start..end, both included, each a square of its half width on
    // the screen; a dot behind the tracked camera collapses onto the world origin.
    public void BuildDotsWorld(int start, int end, Matrix4x4 matrix, bool useTransform,
                               ILinarexProjection projection)
    {
        int vi = 4 * start;
        int wi = FirstDotWidthIndex(start);
        Vector3 origin = new Vector3(0f, 0f, 0f);
        for (int i = start; i <= end; ++i)
        {
            Vector3 p = useTransform ? matrix.MultiplyPoint3x4(pointsXYZ[i]) : pointsXYZ[i];
            Vector3 s = projection.WorldToScreen(p);
            if (s.z < NearestScreenDepth)
            {
                CollapseSegment(ref vi, ref wi, origin);
                continue;
            }
            float w = halfWidths[wi];
            vertices[vi] = projection.ScreenToWorld(new Vector3(s.x - w, s.y + w, s.z));
            vertices[vi + 1] = projection.ScreenToWorld(new Vector3(s.x - w, s.y - w, s.z));
            vertices[vi + 2] = projection.ScreenToWorld(new Vector3(s.x + w, s.y + w, s.z));
            vertices[vi + 3] = projection.ScreenToWorld(new Vector3(s.x + w, s.y - w, s.z));
            vi += 4;
            wi += widthStep;
        }
    }
}
}
