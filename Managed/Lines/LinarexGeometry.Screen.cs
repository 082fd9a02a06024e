using System;
using VornaEngine;

namespace Linarex
{
// Screen-space drawing: quads in the overlay camera's space, where x and y are pixels and z a
// depth inside its clip slab.
public sealed partial class LinarexGeometry
{
    // Nearer than this in front of the tracked camera, a 3D point counts as behind it.
    public const float NearestScreenDepth = 0.15f;
    // Single-precision 0.0001, widened: the overlay's depth step.
    const double kOverlayDepthStep = 9.999999747e-05f;

    // z of a line of the given depth order in front of the overlay camera; a larger order is
    // nearer. Orthographic: 101 - order; perspective: h/2 + (100 - order) x 0.0001.
    public static float OverlayZ(int depthOrder, bool orthographic, int screenHeight)
    {
        if (orthographic)
            return 101 - depthOrder;
        return (float)((double)(screenHeight / 2) + (100 - depthOrder) * kOverlayDepthStep);
    }

    // Bounds holding the overlay camera's whole clip slab and far beyond the screen, so that
    // culling never hides a screen-space line.
    public static Bounds OverlayBounds(bool orthographic, int screenWidth, int screenHeight)
    {
        float halfWidth = screenWidth / 2, halfHeight = screenHeight / 2;
        Vector3 extents = orthographic ? new Vector3(screenWidth * 100f, screenHeight * 100f, 51f)
                                       : new Vector3(screenWidth * 100f, screenHeight * 100f, 0.1f);
        Vector3 center = new Vector3(halfWidth, halfHeight, orthographic ? 50.5f : halfHeight);
        Bounds bounds = new Bounds(center, Vector3.Zero);
        bounds.extents = extents;
        return bounds;
    }

    // The first and last point to draw; clears the vertices outside the draw limits.
    public void GetDrawRange(out int start, out int end)
    {
        start = firstDrawnPoint;
        end = lastDrawnPoint == 0 ? pointCount - 1 : lastDrawnPoint;
        if (lowDrawLimit > 0)
        {
            start = lowDrawLimit;
            ClearSegmentVertices(0, lowDrawLimit);
        }
        if (highDrawLimit < pointCount)
        {
            end = highDrawLimit;
            ClearSegmentVertices(highDrawLimit, pointCount);
        }
    }

    // Puts the vertices of points from..to - 1 at the origin.
    public void ClearSegmentVertices(int from, int to)
    {
        Vector3 zero = new Vector3(0f, 0f, 0f);
        if (!isStrip)
        {
            int last = Math.Min(2 * to, meshVertexCount);
            for (int v = Math.Max(2 * from, 0); v < last; ++v)
                vertices[v] = zero;
            return;
        }
        int limit = 4 * to;
        if (limit > meshVertexCount)
            limit -= 4;
        for (int q = 4 * from; q < limit; q += 4)
        {
            vertices[q] = zero;
            vertices[q + 1] = zero;
            vertices[q + 2] = zero;
            vertices[q + 3] = zero;
        }
    }

    // The width index of the first segment drawn from point start, and the step per segment.
    int FirstWidthIndex(int start)
    {
        widthStep = 0;
        if (halfWidths.Length <= 1)
            return 0;
        widthStep = 1;
        return isStrip ? start : start / 2;
    }

    public void CollapseSegment(ref int vertexIndex, ref int widthIndex, Vector3 point)
    {
        vertices[vertexIndex] = point;
        vertices[vertexIndex + 1] = point;
        vertices[vertexIndex + 2] = point;
        vertices[vertexIndex + 3] = point;
        vertexIndex += 4;
        widthIndex += widthStep;
    }

    // The quad from a to b, pushed out by the half width on both sides: a - p, a + p, b - p, b + p.
    void WriteQuad(int vi, Vector3 a, Vector3 b, int widthIndex, bool interpolated)
    {
        float dx = b.y - a.y, dy = a.x - b.x;
        float k = 1f / (float)Math.Sqrt(dx * dx + dy * dy);
        float s = k * halfWidths[widthIndex];
        float px = dx * s, py = dy * s;
        vertices[vi] = new Vector3(a.x - px, a.y - py, a.z);
        vertices[vi + 1] = new Vector3(a.x + px, a.y + py, a.z);
        if (interpolated)
        {
            s = k * halfWidths[widthIndex + 1];
            px = dx * s;
            py = dy * s;
        }
        vertices[vi + 2] = new Vector3(b.x - px, b.y - py, b.z);
        vertices[vi + 3] = new Vector3(b.x + px, b.y + py, b.z);
    }

    // The quads of flat points, segments start..end - 1 (pairs: those starting at start,
    // start + 2 ... below end), optionally through matrix.
    public void BuildVerticesXY(int start, int end, Matrix4x4 matrix, bool useTransform, float overlayZ)
    {
        int wi = FirstWidthIndex(start);
        int vi = isStrip ? 4 * start : 2 * start;
        int step = isStrip ? 1 : 2;
        for (int i = start; i < end; i += step)
        {
            Vector3 a = new Vector3(pointsXY[i].x, pointsXY[i].y, 0f);
            Vector3 b = new Vector3(pointsXY[i + 1].x, pointsXY[i + 1].y, 0f);
            if (useTransform)
            {
                a = matrix.MultiplyPoint3x4(a);
                b = matrix.MultiplyPoint3x4(b);
            }
            a.z = overlayZ;
            b.z = overlayZ;
            if (a.x == b.x && a.y == b.y)
            {
                CollapseSegment(ref vi, ref wi, a);
                continue;
            }
            if (endExtension != 0f)
            {
                float lx = b.x - a.x, ly = b.y - a.y;
                float length = (float)Math.Sqrt(lx * lx + ly * ly);
                float ux = lx / length * endExtension, uy = ly / length * endExtension;
                a.x -= ux;
                a.y -= uy;
                b.x += ux;
                b.y += uy;
            }
            WriteQuad(vi, a, b, wi, interpolateWidths && i < end - step);
            vi += 4;
            wi += widthStep;
        }
        if (endExtension != 0f || !IsWelded)
            return;
        int last = pointsXY.Length - 1;
        bool closed = SamePointXY(pointsXY[0], pointsXY[last]) && DrawsWholeLine(last);
        if (isStrip)
            WeldStripXY(start == 0 ? 4 * start + 4 : 4 * start, 4 * end, closed);
        else
            WeldPairsXY(start + 1, end, closed);
    }

    bool DrawsWholeLine(int last)
    {
        return firstDrawnPoint == 0 && (lastDrawnPoint == last || lastDrawnPoint == 0);
    }

    // Point i on the tracked camera's screen, at the overlay's depth; behind or too near that
    // camera, at the negated depth, outside the overlay camera's clip slab.
    Vector3 Project(int i, Matrix4x4 matrix, bool useTransform, ILinarexProjection projection, float overlayZ)
    {
        Vector3 p = useTransform ? matrix.MultiplyPoint3x4(pointsXYZ[i]) : pointsXYZ[i];
        Vector3 s = projection.WorldToScreen(p);
        return new Vector3(s.x, s.y, s.z >= NearestScreenDepth ? overlayZ : -overlayZ);
    }

    public void BuildVerticesProjectedStrip(int start, int end, Matrix4x4 matrix, bool useTransform,
                                            ILinarexProjection projection, float overlayZ)
    {
        Vector3 a = Project(start, matrix, useTransform, projection, overlayZ);
        int wi = FirstWidthIndex(start);
        int vi = 4 * start;
        for (int i = start; i < end; ++i)
        {
            Vector3 b = Project(i + 1, matrix, useTransform, projection, overlayZ);
            if (a.x == b.x && a.y == b.y)
                CollapseSegment(ref vi, ref wi, a);
            else
            {
                WriteQuad(vi, a, b, wi, interpolateWidths && i < end - 1);
                vi += 4;
                wi += widthStep;
            }
            a = b;
        }
        if (!IsWelded)
            return;
        int last = pointsXYZ.Length - 1;
        bool closed = SamePointXYZ(pointsXYZ[0], pointsXYZ[last]) && DrawsWholeLine(last);
        // Unlike flat lines, the first join welded is always the one after segment start.
        WeldStripXY(4 * start + 4, 4 * end, closed);
    }

    public void BuildVerticesProjectedPairs(int start, int end, Matrix4x4 matrix, bool useTransform,
                                            ILinarexProjection projection, float overlayZ)
    {
        int wi = FirstWidthIndex(start);
        int vi = 2 * start;
        for (int i = start; i < end; i += 2)
        {
            Vector3 a = Project(i, matrix, useTransform, projection, overlayZ);
            Vector3 b = Project(i + 1, matrix, useTransform, projection, overlayZ);
            if (a.x == b.x && a.y == b.y)
                CollapseSegment(ref vi, ref wi, a);
            else
            {
                WriteQuad(vi, a, b, wi, interpolateWidths && i < end - 2);
                vi += 4;
                wi += widthStep;
            }
        }
        if (!IsWelded)
            return;
        int last = pointsXYZ.Length - 1;
        bool closed = SamePointXYZ(pointsXYZ[0], pointsXYZ[last]) && DrawsWholeLine(last);
        WeldPairsXY(start + 1, end, closed);
    }

    // The square of a dot, upright on the screen: (x - w, y + w), (x - w, y - w), (x + w, y + w),
    // (x + w, y - w).
    void WriteDot(int vi, float x, float y, float z, float w)
    {
        vertices[vi] = new Vector3(x - w, y + w, z);
        vertices[vi + 1] = new Vector3(x - w, y - w, z);
        vertices[vi + 2] = new Vector3(x + w, y + w, z);
        vertices[vi + 3] = new Vector3(x + w, y - w, z);
    }

    // Screen-space dots of points start..end, both included. 3D points need a projection; a dot
    // behind the tracked camera collapses onto its projected position.
    public void BuildDots(int start, int end, Matrix4x4 matrix, bool useTransform,
                          ILinarexProjection projection, float overlayZ)
    {
        int vi = 4 * start;
        int wi = FirstDotWidthIndex(start);
        for (int i = start; i <= end; ++i)
        {
            if (hasPointsXY)
            {
                Vector3 pt = new Vector3(pointsXY[i].x, pointsXY[i].y, 0f);
                if (useTransform)
                    pt = matrix.MultiplyPoint3x4(pt);
                WriteDot(vi, pt.x, pt.y, overlayZ, halfWidths[wi]);
            }
            else
            {
                Vector3 p = useTransform ? matrix.MultiplyPoint3x4(pointsXYZ[i]) : pointsXYZ[i];
                Vector3 s = projection.WorldToScreen(p);
                if (s.z < NearestScreenDepth)
                {
                    CollapseSegment(ref vi, ref wi, s);
                    continue;
                }
                WriteDot(vi, s.x, s.y, overlayZ, halfWidths[wi]);
            }
            vi += 4;
            wi += widthStep;
        }
    }

    // Dots have one half width per point when they have more than one.
    int FirstDotWidthIndex(int start)
    {
        widthStep = halfWidths.Length > 1 ? 1 : 0;
        return widthStep == 1 ? start : 0;
    }
}
}
