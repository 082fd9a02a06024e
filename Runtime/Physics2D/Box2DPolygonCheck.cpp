#include "Runtime/Physics2D/Box2DPolygonCheck.h"

#include <cmath>

namespace
{
constexpr int kMaxPolygonPoints2D = 8;

float Cross2D(const Vector2f& o, const Vector2f& a, const Vector2f& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SquaredDistance2D(const Vector2f& a, const Vector2f& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
} // namespace

bool IsValidBox2DPolygon(const Vector2f* points, int count)
{
    if (count < 3 || count > kMaxPolygonPoints2D)
        return false;
    Vector2f kept[kMaxPolygonPoints2D];
    int keptCount = 0;
    for (int i = 0; i < count; ++i)
    {
        bool far = true;
        for (int j = 0; j < keptCount && far; ++j)
            far = SquaredDistance2D(points[i], kept[j]) >= 0.0025f;
        if (far)
            kept[keptCount++] = points[i];
    }
    if (keptCount < 3)
        return false;

    // Gift wrapping from the rightmost point (lowest on a tie).
    int start = 0;
    for (int i = 1; i < keptCount; ++i)
        if (kept[i].x > kept[start].x || (kept[i].x == kept[start].x && kept[i].y < kept[start].y))
            start = i;
    int hull[kMaxPolygonPoints2D + 1];
    int hullCount = 0;
    int current = start;
    for (;;)
    {
        if (hullCount > kMaxPolygonPoints2D)
            return false;
        hull[hullCount++] = current;
        int next = 0;
        for (int j = 1; j < keptCount; ++j)
        {
            if (next == current)
            {
                next = j;
                continue;
            }
            const float turn = Cross2D(kept[current], kept[next], kept[j]);
            if (turn < 0.0f || (turn == 0.0f && SquaredDistance2D(kept[current], kept[j]) >
                                                    SquaredDistance2D(kept[current], kept[next])))
                next = j;
        }
        current = next;
        if (current == start)
            break;
    }
    if (hullCount < 3 || hullCount > kMaxPolygonPoints2D)
        return false;
    float area = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        if (SquaredDistance2D(a, b) <= 1.4210855e-14f)
            return false;
        area += a.x * b.y - a.y * b.x;
    }
    area = std::fabs(area) * 0.5f;
    return std::isfinite(area) && area > 1.1920929e-7f;
}
