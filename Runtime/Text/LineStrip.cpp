/*
 * Expands a polyline into a camera-facing ribbon, two vertices per point, with width and colour
 * running from start to end. Points are transformed by cameraMatrix, then pushed apart sideways in
 * x and y; colour comes from the table if there is one, otherwise from a blend of the two end
 * colours.
 */
#include "Runtime/Text/LineStrip.h"

#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
Vector3f LineStripAffine(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector3f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                    m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
}

// The table needs five entries, as k + 1 reaches 4. At t = 0.5, q is 131071, so k = 1 and f = 255:
// almost table[2].
ColorRGBA32 LineStripTableColor(const ColorRGBA32* table, float t)
{
    const uint32_t q = (uint32_t)(t * 262143.0f);
    // t is at most 1, so k is at most 3; kept in range for any caller.
    const uint32_t k = std::min<uint32_t>(q >> 16, 3u);
    const int f = (int)((q >> 8) & 0xFF);
    const ColorRGBA32& a = table[k];
    const ColorRGBA32& b = table[k + 1];
    ColorRGBA32 c;
    for (int channel = 0; channel < 4; ++channel)
        c[channel] =
            (uint8_t)(a[channel] + (int)std::floor((float)(b[channel] - a[channel]) * (float)f / 256.0f));
    return c;
}

ColorRGBA32 LineStripBlendColor(ColorRGBA32 start, ColorRGBA32 end, float t)
{
    ColorRGBAf c;
    c.r = (1.0f - t) * (float)start.r / 255.0f + t * (float)end.r / 255.0f;
    c.g = (1.0f - t) * (float)start.g / 255.0f + t * (float)end.g / 255.0f;
    c.b = (1.0f - t) * (float)start.b / 255.0f + t * (float)end.b / 255.0f;
    c.a = (1.0f - t) * (float)start.a / 255.0f + t * (float)end.a / 255.0f;
    return ColorRGBA32(c);
}
} // namespace

// Needs room for 2 * count vertices. The bounds are only widened, so the caller must initialise
// them.
void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count)
{
    Assert(count >= 2 && parameters.vertices != nullptr && parameters.bounds != nullptr);
    const Matrix4x4f& m = parameters.cameraMatrix;
    LineStripVertex* out = parameters.vertices;
    Vector3f tangent(0.0f, 0.0f, 0.0f);
    Vector3f next = LineStripAffine(m, points[0]);
    for (int i = 0; i < count; ++i)
    {
        const Vector3f w = next;
        if (i < count - 1)
        {
            next = LineStripAffine(m, points[i + 1]);
            // The last point has no successor and reuses the previous segment's tangent.
            tangent = w - next;
        }
        const float t = (float)i / (float)(count - 1);
        // The x and y of w cross tangent, at right angles to both the view ray and the segment.
        // With w = (0, 0, -5) and next = (1, 0, -5) this gives (0, 5), normalised to (0, 1).
        float sx = w.y * tangent.z - w.z * tangent.y;
        float sy = w.z * tangent.x - w.x * tangent.z;
        const float lengthSquared = sx * sx + sy * sy;
        // Zero when points coincide or the segment runs along the view ray; both vertices then
        // fall on the point instead of becoming NaN.
        if (lengthSquared != 0.0f)
        {
            const float inverse = 1.0f / std::sqrt(lengthSquared);
            sx *= inverse;
            sy *= inverse;
        }
        else
            sx = sy = 0.0f;
        const float half = ((1.0f - t) * parameters.startWidth + t * parameters.endWidth) * 0.5f;
        const float ox = half * sx, oy = half * sy;
        const ColorRGBA32 color = parameters.colorTable != nullptr
                                      ? LineStripTableColor(parameters.colorTable, t)
                                      : LineStripBlendColor(parameters.startColor, parameters.endColor, t);
        out[2 * i] = LineStripVertex{Vector3f(w.x - ox, w.y - oy, w.z), color, Vector2f(t, 1.0f)};
        out[2 * i + 1] = LineStripVertex{Vector3f(w.x + ox, w.y + oy, w.z), color, Vector2f(t, 0.0f)};
        MinMaxAABB& bounds = *parameters.bounds;
        // Bounds take the point as given, before cameraMatrix.
        const Vector3f& p = points[i];
        for (int axis = 0; axis < 3; ++axis)
        {
            if (p[axis] < bounds.m_Min[axis])
                bounds.m_Min[axis] = p[axis];
            if (bounds.m_Max[axis] < p[axis])
                bounds.m_Max[axis] = p[axis];
        }
    }
}
