/*
 * Turns a traced corner path into a closed outline and thins it out vertex by vertex. The
 * constructor splits the path into nearly straight runs, pushes the kept corners along their
 * normals and saves them as reference points, from which Simplify starts each time. Simplify
 * refreshes the queued vertices, then CollapseCheapest removes one vertex and queues its
 * neighbours for the next round. Queue entries are indices into the current points, so they must
 * shift with each removal. Outer outlines are finally clipped to the bounds taken at construction.
 */
#include "Runtime/Textures/Sprites/SpriteOutline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
float OutlineCross(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.y - a.y * b.x;
}

Vector2f OutlinePos(const OutlinePoint& p)
{
    return Vector2f(p.x, p.y);
}

Vector2f OutlineNormal(const OutlinePoint& p)
{
    return Vector2f(p.normalX, p.normalY);
}

bool OutlineSamePoint(const Vector2f& a, const Vector2f& b)
{
    return a.x == b.x && a.y == b.y;
}

// Distance from p to the nearest point of segment a-b, within 1e-4.
bool IsPointOnSegment(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b)
{
    // t is held to 0..1, so a point on the line but past an end does not count. A segment of no
    // length keeps t = 0, which avoids dividing by 0.
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = 0.0f;
    if (lengthSquared > 0.0f)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f);
    const float nx = a.x + t * dx - p.x, ny = a.y + t * dy - p.y;
    return std::sqrt(nx * nx + ny * ny) <= 1e-4f;
}

uint32_t OutlineFloatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Intersection of the edge (x1, y1) -> (x2, y2) with a clip side.
OutlinePoint ClipEdgeIntersection(const OutlinePoint& from, const OutlinePoint& to, bool vertical, float side)
{
    // Callers pass the inside point first, so an edge gives the same result whichever way it is
    // walked. From (2, 1) to (4, 5) with side y = 3: m = 2, q = -3, x = (3 + 3) / 2 = 3.
    const float m = (to.y - from.y) / (to.x - from.x);
    const double q = (double)from.y - (double)from.x * (double)m;
    OutlinePoint p;
    if (vertical)
    {
        p.x = side;
        p.y = (float)(q + (double)m * (double)side);
    }
    else
    {
        p.y = side;
        p.x = (std::isinf(m) || std::isnan(m)) ? from.x : (float)(((double)side - q) / (double)m);
    }
    return p;
}
} // namespace

int StepDirectionCode(float ax, float ay, float bx, float by)
{
    // The differences are a minus b, so a step towards +x has dx < 0 and uses row 0; with dy = 0
    // it takes column 1, code 1. Towards +x and +y together gives 2, towards +y alone 3.
    static const int kOutlineDirectionCodes[3][3] = {{0, 1, 2}, {7, -1, 3}, {6, 5, 4}};
    const float dx = ax - bx, dy = ay - by;
    const int row = dx < 0.0f ? 0 : (dx == 0.0f ? 1 : 2);
    const int column = dy > 0.0f ? 0 : (dy == 0.0f ? 1 : 2);
    return kOutlineDirectionCodes[row][column];
}

void RemoveCollinearPoints(std::vector<OutlinePoint>& points)
{
    size_t i = 0;
    while (i + 2 < points.size())
    {
        // After a removal i stays, so the same kept point is tested against the next pair.
        if (IsPointOnSegment(points[i + 1], points[i], points[i + 2]))
            points.erase(points.begin() + (ptrdiff_t)(i + 1));
        else
            ++i;
    }
    if (points.size() < 3)
        return;
    if (IsPointOnSegment(points.front(), points.back(), points[1]))
        points.erase(points.begin());
    if (points.size() >= 3 && IsPointOnSegment(points.back(), points[points.size() - 2], points.front()))
        points.pop_back();
}

SpriteOutline::SpriteOutline(const std::vector<OutlinePoint>& path, int cropWidth, int cropHeight, Kind kind,
                             float area)
    : m_CropWidth(cropWidth), m_CropHeight(cropHeight), m_Kind(kind), m_Area(area)
{
    // All normals are computed before any point moves, since each depends on its neighbours'
    // positions. The reference copy comes last, so Simplify restarts from the moved points with no
    // accumulated error.
    PreSimplify(path);
    const int count = (int)m_Points.size();
    for (int i = 0; i < count; ++i)
        ComputeNormal(i);
    for (OutlinePoint& p : m_Points)
    {
        p.x += p.normalX;
        p.y += p.normalY;
    }
    UpdateBounds();
    m_ReferencePoints = m_Points;
}

int SpriteOutline::Wrap(int i) const
{
    const int n = (int)m_Points.size();
    // In C++ -1 % 6 is -1, so n is added before the second remainder and index -1 of 6 points
    // becomes 5.
    return ((i % n) + n) % n;
}

void SpriteOutline::PreSimplify(const std::vector<OutlinePoint>& path)
{
    const int n = (int)path.size();
    m_Points.clear();
    if (n == 0)
        return;
    std::vector<int> breaks{0};
    int reference = -1;
    unsigned usedCodes = 0;
    for (int i = 0; i < n; ++i)
    {
        const int s = StepDirectionCode(path[i], path[(i + 1) % n]);
        if (s < 0)
            continue;
        usedCodes |= 1u << s;
        if (reference < 0)
        {
            reference = s;
            continue;
        }
        // A run may use its first direction and the codes next to it, but not on both sides: steps
        // 1, 2, 1, 0 break at the fourth, as 0, 1 and 2 make three codes. The next run takes its
        // reference from a step after the breaking one.
        const bool nearReference = s == reference || s == (reference + 1) % 8 || s == (reference + 7) % 8;
        if (!nearReference || __builtin_popcount(usedCodes) == 3)
        {
            breaks.push_back(i);
            usedCodes = 0;
            reference = -1;
        }
    }
    std::vector<OutlinePoint> kept;
    for (size_t b = 0; b + 1 < breaks.size(); ++b)
        SplitRun(path, breaks[b], breaks[b + 1], kept);
    SplitRun(path, breaks.back(), breaks.front(), kept);
    for (const OutlinePoint& p : kept)
    {
        OutlinePoint fresh;
        fresh.x = p.x;
        fresh.y = p.y;
        m_Points.push_back(fresh);
    }
}

void SpriteOutline::SplitRun(const std::vector<OutlinePoint>& path, int start, int end,
                             std::vector<OutlinePoint>& kept)
{
    // Each run adds only its end, because its start is the end of the run before it.
    const int n = (int)path.size();
    if (end == start || end == (start + 1) % n)
    {
        kept.push_back(path[end]);
        return;
    }
    const OutlinePoint& a = path[start];
    const OutlinePoint& b = path[end];
    float largest = -1.0f;
    int farthest = start;
    for (int i = start;; i = (i + 1) % n)
    {
        const OutlinePoint& p = path[i];
        const float deviation = std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
        if (deviation > largest)
        {
            largest = deviation;
            farthest = i;
        }
        if (i == end)
            break;
    }
    // The cross product is the distance to the chord times its length, so the limit amounts to
    // half a pixel along the chord's shorter axis. For (0, 0) to (4, 1) the point (2, 1) gives 2,
    // not above 4 * 0.5, and the chord stays; (1, 1) gives 3 and splits it. Both ends deviate by
    // 0, so the split point lies between them and the recursion ends.
    if (largest > std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)) * 0.5f)
    {
        SplitRun(path, start, farthest, kept);
        SplitRun(path, farthest, end, kept);
    }
    else
        kept.push_back(path[end]);
}

void SpriteOutline::UpdateBounds()
{
    // Clamping affects the bounds only; points pushed past the crop keep their place. Without
    // points the minimum ends at the crop size and the maximum at 0.
    m_MinX = m_MinY = FLT_MAX;
    m_MaxX = m_MaxY = -FLT_MAX;
    for (const OutlinePoint& p : m_Points)
    {
        m_MinX = std::min(m_MinX, p.x);
        m_MaxX = std::max(m_MaxX, p.x);
        m_MinY = std::min(m_MinY, p.y);
        m_MaxY = std::max(m_MaxY, p.y);
    }
    const float w = (float)m_CropWidth, h = (float)m_CropHeight;
    m_MinX = std::clamp(m_MinX, 0.0f, w);
    m_MaxX = std::clamp(m_MaxX, 0.0f, w);
    m_MinY = std::clamp(m_MinY, 0.0f, h);
    m_MaxY = std::clamp(m_MaxY, 0.0f, h);
}

void SpriteOutline::ComputeNormal(int i)
{
    auto edge = [](const OutlinePoint& p, const OutlinePoint& q)
    {
        // For positive area (dy, -dx) points outwards, and for a hole, wound the other way, into
        // the hole: both lead away from the opaque pixels. A corner between steps towards +x and
        // +y gets (0, -1) + (1, 0), scaled to about (0.71, -0.71).
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        return length > 1e-5f ? Vector2f(dy / length, -dx / length) : Vector2f();
    };
    OutlinePoint& cur = m_Points[i];
    Vector2f n = edge(m_Points[Wrap(i - 1)], cur);
    n += edge(cur, m_Points[Wrap(i + 1)]);
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    if (length > 1e-5f)
        n /= length;
    else
        n = Vector2f();
    cur.normalX = n.x;
    cur.normalY = n.y;
}

float SpriteOutline::TurnValue(int i) const
{
    const OutlinePoint& prev = m_Points[Wrap(i - 1)];
    const OutlinePoint& cur = m_Points[i];
    const OutlinePoint& next = m_Points[Wrap(i + 1)];
    // Twice the triangle's signed area, positive for a right turn, which is the concave case on an
    // outer outline. (0, 0), (4, 0), (4, 4) gives 4 * -4 = -16: a left turn, area 8.
    return (cur.x - prev.x) * (prev.y - next.y) + (cur.y - prev.y) * (next.x - prev.x);
}

void SpriteOutline::ComputeTurn(int i)
{
    const OutlinePoint& prev = m_Points[Wrap(i - 1)];
    const OutlinePoint& next = m_Points[Wrap(i + 1)];
    const float t = TurnValue(i);
    // Points in a straight line have t = 0 and are told apart by direction: towards +y, or towards
    // -x at equal y, counts as right.
    const bool right = t > 0.0f || (t == 0.0f && (prev.y < next.y || (prev.y == next.y && next.x < prev.x)));
    m_Points[i].turn = right ? 1 : -1;
}

void SpriteOutline::ConcaveCollapseCost(int i)
{
    // Dropping a concave point fills the triangle to its neighbours, so the cost is twice that
    // area and neither neighbour moves.
    const float t = TurnValue(i);
    m_Points[i].collapseCost = t >= 0.0f ? t : -1.0f;
    m_Points[i].collapseDistance = 0.0f;
}

// Removing a convex point alone would cut into the shape, so both neighbours P and N move along
// their normals by the same t until the line between them runs through the point. That condition
// is the quadratic a * t * t + b * t + c = 0. It reads the neighbours' normals, which must be up
// to date.
void SpriteOutline::ConvexCollapseCost(int i)
{
    OutlinePoint& point = m_Points[i];
    point.collapseCost = -1.0f;
    point.collapseDistance = 0.0f;
    const OutlinePoint& prevPoint = m_Points[Wrap(i - 1)];
    const OutlinePoint& nextPoint = m_Points[Wrap(i + 1)];
    const Vector2f nP = OutlineNormal(prevPoint), nN = OutlineNormal(nextPoint);
    const float dot = nP.x * nN.x + nP.y * nN.y;
    // Normals at right angles or wider apart, or parallel to within ten float steps, leave the
    // cost at -1.
    if (dot < 0.0f || dot == 0.0f || OutlineFloatBits(dot) <= 10 ||
        (uint32_t)std::abs((int64_t)OutlineFloatBits(dot) - (int64_t)OutlineFloatBits(1.0f)) <= 10)
        return;
    const Vector2f P = OutlinePos(prevPoint), N = OutlinePos(nextPoint), cur = OutlinePos(point);
    const float a = OutlineCross(nP, nN);
    const float b = OutlineCross(nN - nP, cur - P) + OutlineCross(nP, N - P);
    const float c = OutlineCross(N - P, cur - P);
    float t;
    if (std::fabs(a) < 1e-5f)
    {
        if (std::fabs(b) <= 1e-5f)
            return;
        t = -c / b;
    }
    else
    {
        const float d = b * b - 4.0f * a * c;
        if (d < 0.0f)
            return;
        const float root = std::sqrt(d);
        const float t1 = (-b - root) / (2.0f * a), t2 = (-b + root) / (2.0f * a);
        // The smaller positive root moves the neighbours least. P (-2, 0), N (2, 0), point (0, -2)
        // and normals (-0.6, -0.8), (0.6, -0.8) give a = 0.96, b = 0.8, c = -8 and roots near
        // -3.33 and 2.5; t = 2.5 brings both neighbours to y = -2.
        t = (t1 > 0.0f && t2 > 0.0f) ? std::min(t1, t2) : std::max(t1, t2);
    }
    if (std::isnan(t) || t < 0.0f)
        return;
    const Vector2f movedP = P + nP * t, movedN = N + nN * t;
    const Vector2f P2 = OutlinePos(m_Points[Wrap(i - 2)]), N2 = OutlinePos(m_Points[Wrap(i + 2)]);
    // Twice the signed area of the four triangles between the old edges and the new ones. A
    // negative sum also rules the point out.
    point.collapseCost = OutlineCross(cur - movedP, P - movedP) + OutlineCross(movedP - P2, P - P2) +
                         OutlineCross(movedN - cur, N - cur) + OutlineCross(N2 - movedN, N - movedN);
    point.collapseDistance = t;
}

int SpriteOutline::FindCheapestCollapse() const
{
    int best = -1;
    float bestCost = FLT_MAX;
    for (int i = 0; i < (int)m_Points.size(); ++i)
    {
        const OutlinePoint& p = m_Points[i];
        if (p.collapseCost < 0.0f)
            continue;
        // Error taken over from removed neighbours counts too, so removals do not pile up in one
        // place unnoticed.
        const float cost = p.collapseCost + p.accumulatedError;
        if (cost < bestCost)
        {
            bestCost = cost;
            best = i;
        }
    }
    return best;
}

bool SpriteOutline::SegmentCrossesOutline(const Vector2f& a, const Vector2f& b) const
{
    const int n = (int)m_Points.size();
    for (int i = 0; i < n; ++i)
    {
        const Vector2f e0 = OutlinePos(m_Points[i]), e1 = OutlinePos(m_Points[(i + 1) % n]);
        if (OutlineSamePoint(e0, a) || OutlineSamePoint(e0, b) || OutlineSamePoint(e1, a) ||
            OutlineSamePoint(e1, b))
            continue;
        const float den = OutlineCross(b - a, e1 - e0);
        if (std::fabs(den) < 1e-5f)
            continue;
        const double ua = (double)OutlineCross(e1 - e0, a - e0) / (double)den;
        const double ub = (double)OutlineCross(b - a, a - e0) / (double)den;
        if (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0)
            return true;
    }
    return false;
}

bool SpriteOutline::CollapseCheapest()
{
    // The convex case reaches two points to each side, and these are distinct only from five
    // points on.
    if (m_Points.size() < 5)
        return false;
    for (;;)
    {
        const int e = FindCheapestCollapse();
        if (e < 0)
            return false;
        OutlinePoint& point = m_Points[e];
        const int prev = Wrap(e - 1), next = Wrap(e + 1);
        const float cost = point.collapseCost;
        if (point.turn == 1)
        {
            if (SegmentCrossesOutline(OutlinePos(m_Points[prev]), OutlinePos(m_Points[next])))
            {
                // The refused point drops out of the search, so every retry has one candidate
                // fewer and the loop ends.
                point.collapseCost = -1.0f;
                continue;
            }
            m_Points[prev].accumulatedError += cost;
            m_Points[next].accumulatedError += cost;
            m_Queue.push_back(prev);
            m_Queue.push_back(next);
        }
        else
        {
            const float t = point.collapseDistance;
            const Vector2f movedP = OutlinePos(m_Points[prev]) + OutlineNormal(m_Points[prev]) * t;
            const Vector2f movedN = OutlinePos(m_Points[next]) + OutlineNormal(m_Points[next]) * t;
            const Vector2f P2 = OutlinePos(m_Points[Wrap(e - 2)]), N2 = OutlinePos(m_Points[Wrap(e + 2)]);
            if (SegmentCrossesOutline(P2, movedP) || SegmentCrossesOutline(movedP, movedN) ||
                SegmentCrossesOutline(movedN, N2))
            {
                point.collapseCost = -1.0f;
                continue;
            }
            m_Points[prev].x = movedP.x;
            m_Points[prev].y = movedP.y;
            m_Points[next].x = movedN.x;
            m_Points[next].y = movedN.y;
            m_Points[prev].accumulatedError += cost;
            m_Points[next].accumulatedError += cost;
            // Both neighbours have moved, so the normals of the points beyond them change as well.
            m_Queue.push_back(Wrap(e - 2));
            m_Queue.push_back(prev);
            m_Queue.push_back(next);
            m_Queue.push_back(Wrap(e + 2));
        }
        m_Points.erase(m_Points.begin() + e);
        // Indices above e move down with the erase. With 6 points and e = 0, prev is 5 and becomes
        // 4.
        for (int32_t& queued : m_Queue)
            if (queued > e)
                --queued;
        return true;
    }
}

void SpriteOutline::Simplify(float reduction)
{
    m_Points = m_ReferencePoints;
    m_Queue.clear();
    const float keep = 1.0f - std::clamp(reduction, 0.0f, 1.0f);
    const int n = (int)m_Points.size();
    if (n >= 5)
    {
        const int target = std::max(5, (int)((float)n * keep));
        for (int i = 0; i < n; ++i)
            m_Queue.push_back(i);
        for (;;)
        {
            // Two passes, because ConvexCollapseCost reads the normals of neighbours that may come
            // later in the queue.
            for (int32_t i : m_Queue)
            {
                ComputeNormal(i);
                ComputeTurn(i);
            }
            for (int32_t i : m_Queue)
            {
                if (m_Points[i].turn == 1)
                    ConcaveCollapseCost(i);
                else
                    ConvexCollapseCost(i);
            }
            m_Queue.clear();
            // Counted before the collapse, so a target equal to the full count still gets one
            // removal.
            const int count = (int)m_Points.size();
            if (!CollapseCheapest() || count <= target)
                break;
        }
    }
    if (m_Kind == kOuter)
        ClipToBounds();
}

void SpriteOutline::ClipToBounds()
{
    ClipToSide(true, true, m_MinX);
    ClipToSide(true, false, m_MaxX);
    ClipToSide(false, true, m_MinY);
    ClipToSide(false, false, m_MaxY);
}

void SpriteOutline::ClipToSide(bool vertical, bool keepAbove, float value)
{
    auto inside = [&](const OutlinePoint& p)
    {
        const float v = vertical ? p.x : p.y;
        return keepAbove ? v >= value : v <= value;
    };
    std::vector<OutlinePoint> clipped;
    const size_t n = m_Points.size();
    for (size_t i = 0; i < n; ++i)
    {
        const OutlinePoint& cur = m_Points[i];
        const OutlinePoint& next = m_Points[(i + 1) % n];
        // Each edge adds its crossing, if any, before its end point, which keeps the order. Kept
        // points start fresh, with normals and costs at 0.
        if (inside(next))
        {
            if (!inside(cur))
                clipped.push_back(ClipEdgeIntersection(next, cur, vertical, value));
            OutlinePoint kept;
            kept.x = next.x;
            kept.y = next.y;
            clipped.push_back(kept);
        }
        else if (inside(cur))
            clipped.push_back(ClipEdgeIntersection(cur, next, vertical, value));
    }
    m_Points.swap(clipped);
}
