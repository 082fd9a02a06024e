using System;
using VornaEngine;

namespace Linarex
{
// Joins and the finishing of a drawn mesh: welded corners, the triangle list of the join layout,
// filled-join seams at the edges of the drawn range, and u along the whole line.
public sealed partial class LinarexGeometry
{
    // Where the edges P1-P2 and P3-P4 meet, over x and y, at P1's z, when that is no farther from
    // P2 than the weld threshold; false for parallel edges and for a point too far (a sharp bend
    // keeps its corners instead of growing a spike).
    bool WeldPoint(Vector3[] corners, int a1, int a2, int b1, int b2, out Vector3 at)
    {
        float p1x = corners[a1].x, p1y = corners[a1].y;
        float p2x = corners[a2].x, p2y = corners[a2].y;
        float p3x = corners[b1].x, p3y = corners[b1].y;
        float p4x = corners[b2].x, p4y = corners[b2].y;
        float den = (p4y - p3y) * (p2x - p1x) - (p4x - p3x) * (p2y - p1y);
        if (den == 0f)
        {
            at = new Vector3(0f, 0f, 0f);
            return false;
        }
        float t = ((p4x - p3x) * (p1y - p3y) - (p4y - p3y) * (p1x - p3x)) / den;
        float x = p1x + t * (p2x - p1x), y = p1y + t * (p2y - p1y), z = corners[a1].z;
        float dx = x - p2x, dy = y - p2y, dz = z - corners[a2].z;
        at = new Vector3(x, y, z);
        return dx * dx + dy * dy + dz * dz <= weldThresholdSq;
    }

    // Moves the end of edge a1-a2 and the start of edge b1-b2 to the edges' intersection.
    public void WeldCornerXY(int a1, int a2, int b1, int b2)
    {
        Vector3 at;
        if (!WeldPoint(vertices, a1, a2, b1, b2, out at))
            return;
        vertices[a2] = at;
        vertices[b1] = at;
    }

    // The same on the on-screen positions of a world-space line; the welded point goes back
    // into the world.
    public void WeldCornerWorld(int a1, int a2, int b1, int b2, ILinarexProjection projection)
    {
        Vector3 at;
        if (!WeldPoint(worldVertices, a1, a2, b1, b2, out at))
            return;
        Vector3 world = projection.ScreenToWorld(at);
        vertices[a2] = world;
        vertices[b1] = world;
    }

    // A null projection welds screen-space vertices.
    void WeldQuads(int left, int right, ILinarexProjection projection)
    {
        if (projection == null)
        {
            WeldCornerXY(left, left + 2, right, right + 2);
            WeldCornerXY(left + 1, left + 3, right + 1, right + 3);
        }
        else
        {
            WeldCornerWorld(left, left + 2, right, right + 2, projection);
            WeldCornerWorld(left + 1, left + 3, right + 1, right + 3, projection);
        }
    }

    void WeldStrip(int first, int last, bool closed, ILinarexProjection projection)
    {
        int m = meshVertexCount;
        if (closed)
            WeldQuads(m - 4, 0, projection);
        for (int q = first; q < last; q += 4)
            WeldQuads(q - 4, q, projection);
    }

    void WeldPairs(int from, int end, bool closed, ILinarexProjection projection)
    {
        if (closed)
            WeldQuads(meshVertexCount - 4, 0, projection);
        int q = ((from + 1) / 2) * 4;
        for (int i = from; i < end; i += 2)
        {
            bool meet = projection == null && hasPointsXY ? pointsXY[i] == pointsXY[i + 1]
                                                          : pointsXYZ[i] == pointsXYZ[i + 1];
            if (meet)
                WeldQuads(q - 4, q, projection);
            q += 4;
        }
    }

    // Welds the joins of a strip drawn on the screen from vertex first below last; closed also
    // joins the last segment to the first.
    public void WeldStripXY(int first, int last, bool closed)
    {
        WeldStrip(first, last, closed, null);
    }

    // Welds pairs whose end point is the next pair's start point.
    public void WeldPairsXY(int from, int end, bool closed)
    {
        WeldPairs(from, end, closed, null);
    }

    public void WeldStripWorld(int first, int last, bool closed, ILinarexProjection projection)
    {
        WeldStrip(first, last, closed, projection);
    }

    public void WeldPairsWorld(int from, int end, bool closed, ILinarexProjection projection)
    {
        WeldPairs(from, end, closed, projection);
    }

    public static bool SameAtHundredths(float a, float b)
    {
        return Mathf.Round(a * 100f) / 100.0 == Mathf.Round(b * 100f) / 100.0;
    }

    public static bool SamePointXY(Vector2 a, Vector2 b)
    {
        return SameAtHundredths(a.x, b.x) && SameAtHundredths(a.y, b.y);
    }

    public static bool SamePointXYZ(Vector3 a, Vector3 b)
    {
        return SameAtHundredths(a.x, b.x) && SameAtHundredths(a.y, b.y) && SameAtHundredths(a.z, b.z);
    }

    // Brings the triangles, the filled-join seams and u along the line in line with a draw.
    public LinarexMeshChanges FinishLineMesh()
    {
        LinarexMeshChanges changes = LinarexMeshChanges.None;
        int m = meshVertexCount;
        if (!IsFilled)
        {
            if (indexCount != m + m / 2)
            {
                BuildTriangles();
                changes |= LinarexMeshChanges.Triangles;
            }
        }
        else
        {
            bool closed = EndsMeet();
            if ((!closed && indexCount != 3 * m - 6) || (closed && indexCount != 3 * m))
            {
                BuildTriangles();
                changes |= LinarexMeshChanges.Triangles;
            }
            // One vertex copied across a seam makes both triangles of its join quad vanish.
            // Limits beyond the line's last segment have no seam to close.
            if (lowDrawLimit > 0 && 4 * lowDrawLimit < m)
                vertices[4 * lowDrawLimit - 1] = vertices[4 * lowDrawLimit];
            if (highDrawLimit > 0 && highDrawLimit < pointCount - 1)
                vertices[4 * highDrawLimit] = vertices[4 * highDrawLimit - 1];
            if (firstDrawnPoint > 0 && 4 * firstDrawnPoint < m)
                vertices[4 * firstDrawnPoint - 1] = vertices[4 * firstDrawnPoint];
            if (lastDrawnPoint > 0 && lastDrawnPoint < pointCount - 1)
                vertices[4 * lastDrawnPoint] = vertices[4 * lastDrawnPoint - 1];
        }
        if (textureAlongLine)
        {
            SetUAlongLine();
            changes |= LinarexMeshChanges.Uvs;
        }
        return changes;
    }

    // u from 0 at the line's start to 1 at its end, proportional to length; a line of no length
    // keeps u at 0.
    void SetUAlongLine()
    {
        ComputeSegmentDistances();
        int n = segmentDistances.Length - 1;
        double total = segmentDistances[n];
        float u = 0f;
        for (int k = 0; k < n; ++k)
        {
            int v = 4 * k;
            uvs[v].x = u;
            uvs[v + 1].x = u;
            u = total > 0 ? (float)(1.0 / (total / segmentDistances[k + 1])) : 0f;
            uvs[v + 2].x = u;
            uvs[v + 3].x = u;
        }
    }

    // Element k + 1: the line's length from its start to the end of segment k, measured on the
    // points; the gaps between pairs do not count.
    public void ComputeSegmentDistances()
    {
        int size = isStrip ? pointCount : pointCount / 2 + 1;
        if (segmentDistances == null || segmentDistances.Length != size)
            segmentDistances = new float[size];
        double total = 0;
        int n = ValidPointCount() - 1;
        int step = isStrip ? 1 : 2;
        int k = 1;
        for (int i = 0; i < n; i += step)
        {
            total += PointDistance(i, i + 1);
            segmentDistances[k++] = (float)total;
        }
    }

    double PointDistance(int i, int j)
    {
        if (pointsXYZ == null)
        {
            double dx = (double)pointsXY[j].x - pointsXY[i].x, dy = (double)pointsXY[j].y - pointsXY[i].y;
            return Math.Sqrt(dx * dx + dy * dy);
        }
        double x = (double)pointsXYZ[j].x - pointsXYZ[i].x, y = (double)pointsXYZ[j].y - pointsXYZ[i].y,
               z = (double)pointsXYZ[j].z - pointsXYZ[i].z;
        return Math.Sqrt(x * x + y * y + z * z);
    }
}
}
