/*
 * Turns the alpha of an image into simplified outlines and then into triangles. Trace builds two
 * equal masks: m_Solid stays as built and tells outer contours from holes, while m_Unvisited is
 * used up as contours are found. Each contour is walked point by point and then removed by
 * inverting its inside, which makes the holes within it appear as set areas for later rounds. The
 * kept outlines are simplified and rounded, and GetBounds and Triangulate read them afterwards.
 */
#include "Runtime/Textures/Sprites/OutlineTracer.h"

#include "Runtime/Core/Geometry/Triangulation2D.h"
#include "Runtime/Core/Math/Rectf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const int kOutlineDirections[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

OutlinePoint MakeTracerPoint(int x, int y)
{
    OutlinePoint p;
    p.x = (float)x;
    p.y = (float)y;
    return p;
}

// The reduction that gives the outlines' signed area a point budget of its own.
float ComputeAutomaticDetail(const std::vector<SpriteOutline>& outlines, float signedArea)
{
    // An outer outline of n points counts n - 2 and a hole counts 2, so a 10 point outline with
    // one hole gives 8 + 2 = 10. More area per budget point lowers the result, and an empty budget
    // gives 0.
    float pointBudget = 0.0f;
    for (const SpriteOutline& outline : outlines)
        pointBudget +=
            outline.GetKind() == SpriteOutline::kOuter ? (float)outline.GetPoints().size() - 2.0f : 2.0f;
    float k;
    // The factor is given as its bit pattern and copied with memcpy, which fixes the exact float
    // without breaking the aliasing rules.
    const uint32_t kBits = 0x39D55555u;
    std::memcpy(&k, &kBits, sizeof k);
    return pointBudget > 0.0f ? std::clamp(1.0f - k * signedArea / pointBudget, 0.0f, 1.0f) : 0.0f;
}
} // namespace

bool OutlineTracer::NextBoundaryPoint(const OutlinePoint& previous, const OutlinePoint& current,
                                      OutlinePoint& next) const
{
    const int code = StepDirectionCode(previous, current);
    if (code < 0)
        return false;
    // The neighbours are tried in table order from the step's code, wrapping past the end: code 6
    // tries 6, 7, 0 and so on. The first set one wins, so the starting entry decides which side of
    // the region the walk follows.
    for (int k = 0; k < 8; ++k)
    {
        const int* d = kOutlineDirections[(code + k) % 8];
        const int x = (int)current.x + d[0], y = (int)current.y + d[1];
        if (m_Unvisited.Get(x, y))
        {
            next = MakeTracerPoint(x, y);
            return true;
        }
    }
    return false;
}

bool OutlineTracer::TraceNextContour(std::vector<OutlinePoint>& path, SpriteOutline::Kind& kind, float& area)
{
    path.clear();
    const int64_t first = m_Unvisited.FindFirstSet();
    if (first < 0)
        return false;
    const int gridWidth = m_Unvisited.GetWidth();
    // The index runs row by row: 23 in a grid 10 wide is x 3, y 2.
    const int sx = (int)(first % gridWidth), sy = (int)(first / gridWidth);
    kind = m_Solid.Get(sx, sy) ? SpriteOutline::kOuter : SpriteOutline::kHole;
    area = 0.0f;
    const OutlinePoint start = MakeTracerPoint(sx, sy);
    // The walk has no earlier point yet, so it begins as if it had arrived from the left.
    OutlinePoint previous = MakeTracerPoint(sx - 1, sy);
    OutlinePoint current = start;
    // A closed boundary visits a corner at most a few times; the bound only guards the loop.
    const int64_t maxSteps = 4 * (int64_t)gridWidth * (int64_t)m_Unvisited.GetHeight() + 8;
    for (int64_t step = 0; step < maxSteps; ++step)
    {
        path.push_back(current);
        OutlinePoint next;
        // A lone point has no set neighbour and ends here as a path of one point with area 0; the
        // caller still removes it.
        if (!NextBoundaryPoint(previous, current, next))
            break;
        // Shoelace sum: each step adds half a cross product, and its sign gives the winding. The
        // step back to the start must be added before the loop ends, or the area would lack its
        // closing edge.
        area += (current.x * next.y - current.y * next.x) * 0.5f;
        if (next.x == start.x && next.y == start.y)
            break;
        previous = current;
        current = next;
    }
    return true;
}

void OutlineTracer::RemoveContour(const std::vector<OutlinePoint>& path)
{
    const size_t n = path.size();
    if (n == 0)
        return;
    // Each row crossing toggles the cells between its column and this one, so cells toggled twice
    // return to their old state. With x0 at 4 and crossings at 2 and 7, cells 2 to 3 and 4 to 6
    // toggle once, which is the inside of the row.
    const int x0 = (int)path.front().x;
    // The path is closed, so the row before the first point is that of the last.
    float prevY = path.back().y;
    size_t i = 0;
    while (i < n)
    {
        OutlinePoint current = path[i++];
        const float cy = current.y;
        bool stoppedOnOtherRow = false;
        // Points that follow each other on one row form a single crossing; this loop picks the
        // column that stands for it.
        while (i < n)
        {
            if (path[i].y != cy)
            {
                stoppedOnOtherRow = true;
                break;
            }
            const int code = StepDirectionCode(current, path[i]);
            if ((code == 1 && prevY < cy) || (code == 5 && prevY > cy))
                current = path[i];
            ++i;
        }
        const int cx = (int)current.x;
        const int lo = std::min(x0, cx), hi = std::max(x0, cx);
        for (int k = lo; k < hi; ++k)
            m_Unvisited.Toggle(k, (int)cy);
        // A path that leaves the row on the side it came from only touches it and does not cross
        // it, so a second toggle undoes the first.
        if (stoppedOnOtherRow && prevY != cy && path[i].y == prevY && lo < hi)
            for (int k = lo; k < hi; ++k)
                m_Unvisited.Toggle(k, (int)cy);
        prevY = cy;
    }
    // The boundary points are cleared outright, whatever the toggles left. This always clears the
    // start point, so the search cannot find the same contour again.
    for (const OutlinePoint& p : path)
        m_Unvisited.Set((int)p.x, (int)p.y, false);
}

void OutlineTracer::Trace(const uint8_t* rgba, int width, int height, float reduction,
                          uint32_t alphaTolerance, bool holeDetection, int extrusion)
{
    m_Outlines.clear();
    if (width <= 0 || height <= 0 || !rgba)
        return;
    m_Solid.BuildFromAlpha(rgba, width, height, alphaTolerance, extrusion);
    m_Unvisited.BuildFromAlpha(rgba, width, height, alphaTolerance, extrusion);

    const bool automatic = reduction < 0.0f;
    float signedArea = 0.0f;
    std::vector<OutlinePoint> path;
    SpriteOutline::Kind kind;
    float area;
    while (TraceNextContour(path, kind, area))
    {
        // Removal comes before the filters: a skipped contour left in the mask would be found
        // again forever.
        RemoveContour(path);
        // A 3 x 3 block of points encloses area 4 and is kept; a 2 x 2 block encloses 1 and is
        // dropped.
        if (std::fabs(area) < 4.0f)
            continue;
        // Outer outlines end up with positive area and holes with negative, which the fill rule in
        // Triangulate relies on.
        if ((kind == SpriteOutline::kOuter && area < 0.0f) || (kind == SpriteOutline::kHole && area > 0.0f))
            std::reverse(path.begin(), path.end());
        area = std::fabs(area);
        // Automatic mode also drops holes under a quarter of the image, such as those below 2500
        // in a 100 x 100 one.
        if (kind == SpriteOutline::kHole &&
            (!holeDetection || (automatic && area < (float)width * (float)height * 0.25f)))
            continue;
        m_Outlines.emplace_back(path, width, height, kind, area);
        signedArea += kind == SpriteOutline::kOuter ? area : -area;
    }

    // A negative reduction asks for the automatic one, which needs the totals of all kept outlines
    // and so waits for the loop above.
    if (automatic)
        reduction = ComputeAutomaticDetail(m_Outlines, signedArea);
    for (SpriteOutline& outline : m_Outlines)
    {
        outline.Simplify(reduction);
        for (OutlinePoint& p : outline.GetPoints())
        {
            p.x = std::floor(p.x + 0.5f);
            p.y = std::floor(p.y + 0.5f);
        }
    }
}

bool OutlineTracer::GetBounds(Rectf& bounds) const
{
    if (m_Outlines.empty())
        return false;
    float minX = m_Outlines[0].GetMinX(), minY = m_Outlines[0].GetMinY();
    float maxX = m_Outlines[0].GetMaxX(), maxY = m_Outlines[0].GetMaxY();
    for (const SpriteOutline& outline : m_Outlines)
    {
        minX = std::min(minX, outline.GetMinX());
        minY = std::min(minY, outline.GetMinY());
        maxX = std::max(maxX, outline.GetMaxX());
        maxY = std::max(maxY, outline.GetMaxY());
    }
    bounds = Rectf(minX, minY, maxX - minX, maxY - minY);
    return true;
}

void OutlineTracer::Triangulate(std::vector<Vector2f>& vertices, std::vector<uint32_t>& indices) const
{
    vertices.clear();
    indices.clear();
    std::vector<std::vector<Vector2f>> paths;
    for (const SpriteOutline& outline : m_Outlines)
    {
        // Works on a copy, so the stored outlines keep their collinear points.
        std::vector<OutlinePoint> points = outline.GetPoints();
        RemoveCollinearPoints(points);
        std::vector<Vector2f> path;
        for (const OutlinePoint& p : points)
            path.emplace_back(p.x, p.y);
        paths.push_back(std::move(path));
    }
    // Outer outlines and holes wind opposite ways, so the non-zero rule leaves the holes open.
    Triangulation2D triangulation;
    // Both outputs were cleared first, so a failure leaves them empty.
    if (!TriangulatePaths2D(paths, WindingRule2D::kNonZero, triangulation))
        return;
    for (uint32_t corner : triangulation.triangles)
    {
        const Vector2f p((float)triangulation.points[corner].x, (float)triangulation.points[corner].y);
        // Corners within 1e-5 on both axes share one vertex. The search is linear, so the cost
        // grows with corners times vertices.
        size_t found = 0;
        while (found < vertices.size() &&
               !(std::fabs(vertices[found].x - p.x) <= 1e-5f && std::fabs(vertices[found].y - p.y) <= 1e-5f))
            ++found;
        if (found == vertices.size())
            vertices.push_back(p);
        indices.push_back((uint32_t)found);
    }
    // Rounding comes after the merge, so it moves vertices but leaves the indices as they are.
    for (Vector2f& v : vertices)
        v = Vector2f(std::floor(v.x + 0.5f), std::floor(v.y + 0.5f));
}
