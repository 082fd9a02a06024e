/*
 * Turns shapes into pixels by two routes. Geometric shapes become a signed distance function,
 * negative inside, which is sampled at pixel centres and turned into coverage; glyphs and text
 * lines come as ready coverage from the rasterizer and are placed in their box. Both routes end in
 * SheetImage::BlendOver, so a later shape lies over an earlier one. The loops run over the image's
 * own pixels, so whatever part of a shape lies outside the sprite is cut off.
 */
#include "Tools/SpriteTool/Sheet/ShapePainter.h"

#include "Tools/SpriteTool/Sheet/GlyphRasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
using Distance = std::function<float(float, float)>;

// Maps a signed distance in pixels to a one pixel wide ramp centred on the edge: -0.5 or less
// gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Coverage(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// A rectangle with rounded corners of radius r (0: sharp), by its centre and half sides.
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r)
{
    // The box is shrunk by r, measured, and the distance then reduced by r, which rounds the
    // corners. With hx = 20 and r = 5, a point level with the centre and 20 to its right has qx =
    // 5, outside = 5 and a result of 0: exactly on the edge. The radius must not exceed either
    // half side; the sheet reader sees to that.
    const float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance to the nearest edge, negative inside (even-odd).
float PolygonDistance(float px, float py, const std::vector<float>& xy)
{
    const size_t n = xy.size() / 2;
    float nearest = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included and the
    // outline need not repeat its first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
        const float ex = bx - ax, ey = by - ay;
        const float length2 = ex * ex + ey * ey;
        // Where the nearest point lies along the edge, 0 at its start and 1 at its end. Two equal
        // points in a row have no length, and t = 0 keeps the division from giving NaN.
        const float t =
            length2 > 0.0f ? std::clamp(((px - ax) * ex + (py - ay) * ey) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, std::hypot(px - (ax + t * ex), py - (ay + t * ey)));
        // Counts the edges crossed by a ray to the right. The first test holds only when the ends
        // lie on different sides of py, so ey is not zero in the division.
        if ((ay > py) != (by > py) && px < ax + (py - ay) * ex / ey)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// The arrow's outline in pixels: a shaft and a head along its direction.
std::vector<float> ArrowPoints(const SheetShape& s)
{
    const bool across = s.direction == "up" || s.direction == "down";
    const float along = across ? s.height : s.width, wide = across ? s.width : s.height;
    const float shaft = s.shaft * wide / 2.0f, head = s.head * along, half = wide / 2.0f;
    // Seven points as (u, v) pairs: u runs from tail to tip, v across from the centre line. A box
    // of 100 x 40 pointing right with shaft 0.4 and head 0.45 has a shaft 8 to each side up to u =
    // 55, then a head 20 to each side narrowing to the tip at u = 100.
    const float uv[] = {0.0f, -shaft,       along - head, -shaft,       along - head, -half, along,
                        0.0f, along - head, half,         along - head, shaft,        0.0f,  shaft};
    const float cx = s.x + s.width / 2.0f, cy = s.y + s.height / 2.0f;
    std::vector<float> points;
    for (int i = 0; i < 7; ++i)
    {
        const float u = uv[2 * i], v = uv[2 * i + 1];
        if (s.direction == "right")
            points.insert(points.end(), {s.x + u, cy + v});
        else if (s.direction == "left")
            points.insert(points.end(), {s.x + s.width - u, cy + v});
        else if (s.direction == "down")
            points.insert(points.end(), {cx + v, s.y + u});
        else
            points.insert(points.end(), {cx + v, s.y + s.height - u});
    }
    return points;
}

// The shape's box, for its gradient.
void ShapeBox(const SheetShape& s, float& left, float& top, float& width, float& height)
{
    left = s.x;
    top = s.y;
    width = s.width;
    height = s.height;
    if (s.kind == ShapeKind::Circle || s.kind == ShapeKind::Ring)
    {
        // A ring's radius runs to the middle of its band, so its outer edge lies half the
        // thickness further out: radius 10 and thickness 4 give a box 24 wide.
        const float r = s.radius + s.thickness / 2.0f;
        left = s.x - r;
        top = s.y - r;
        width = height = 2.0f * r;
    }
    else if (s.kind == ShapeKind::Polygon)
    {
        float right = -1e30f, bottom = -1e30f;
        // The bounds start inverted, so that the first point replaces all four.
        left = top = 1e30f;
        for (size_t i = 0; i + 1 < s.points.size(); i += 2)
        {
            left = std::min(left, s.points[i]);
            right = std::max(right, s.points[i]);
            top = std::min(top, s.points[i + 1]);
            bottom = std::max(bottom, s.points[i + 1]);
        }
        width = right - left;
        height = bottom - top;
    }
}

SheetColor FillColor(const SheetFill& fill, const SheetShape& s, float px, float py)
{
    if (fill.gradient == GradientKind::None)
        return fill.from;
    float left, top, width, height;
    ShapeBox(s, left, top, width, height);
    float t = 0.0f;
    if (fill.gradient == GradientKind::Vertical)
        t = height > 0.0f ? (py - top) / height : 0.0f;
    else if (fill.gradient == GradientKind::Horizontal)
        t = width > 0.0f ? (px - left) / width : 0.0f;
    else
    {
        const float reach = std::min(width, height) / 2.0f;
        t = reach > 0.0f ? std::hypot(px - (left + width / 2.0f), py - (top + height / 2.0f)) / reach : 0.0f;
    }
    // Beyond the box, and in a radial fill beyond the nearest side, the end colour simply goes on.
    t = std::clamp(t, 0.0f, 1.0f);
    SheetColor color;
    for (int c = 0; c < 4; ++c)
        color[c] = fill.from[c] + (fill.to[c] - fill.from[c]) * t;
    return color;
}

// The lambdas hold copies of the shape or its points, so the function stays valid after s is gone.
// For an arrow the outline is built once here and not again for each pixel.
Distance ShapeDistance(const SheetShape& s)
{
    const float cx = s.x + s.width / 2.0f, cy = s.y + s.height / 2.0f;
    switch (s.kind)
    {
    case ShapeKind::Rect:
        return [=](float px, float py)
        { return BoxDistance(px, py, cx, cy, s.width / 2.0f, s.height / 2.0f, 0.0f); };
    case ShapeKind::RoundedRect:
    case ShapeKind::Bar:
        return [=](float px, float py)
        { return BoxDistance(px, py, cx, cy, s.width / 2.0f, s.height / 2.0f, s.radius); };
    case ShapeKind::Circle:
        return [=](float px, float py) { return std::hypot(px - s.x, py - s.y) - s.radius; };
    case ShapeKind::Ring:
        return [=](float px, float py)
        { return std::fabs(std::hypot(px - s.x, py - s.y) - s.radius) - s.thickness / 2.0f; };
    case ShapeKind::Polygon:
        return [points = s.points](float px, float py) { return PolygonDistance(px, py, points); };
    case ShapeKind::Arrow:
        return [points = ArrowPoints(s)](float px, float py) { return PolygonDistance(px, py, points); };
    case ShapeKind::Glyph:
    case ShapeKind::Text:
        break;
    }
    // Glyphs and texts have no distance. This value is far outside any edge, so PaintDistance
    // would paint nothing.
    return [](float, float) { return 1e30f; };
}

void PaintDistance(const SheetShape& s, const Distance& distance, SheetImage& image)
{
    // The x at which a bar changes from fill to track: a bar at x = 10, 100 wide, with value 0.25
    // splits at 35.
    const float split = s.x + s.width * s.value;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = distance(px, py);
            // Coverage is already 0 from 0.5 outwards, so this only saves work.
            if (d > 1.0f)
                continue;
            if (s.kind == ShapeKind::Bar)
            {
                // The larger of two distances is the overlap of two areas: here the bar's shape
                // and the half plane to the right of the split, below the shape and the half plane
                // to its left. The rounded ends are thus kept for both parts.
                if (s.hasTrack)
                    image.BlendOver(x, y, s.track, Coverage(std::max(d, split - px)));
                if (s.hasFill)
                    image.BlendOver(x, y, FillColor(s.fill, s, px, py), Coverage(std::max(d, px - split)));
            }
            else if (s.hasFill)
                image.BlendOver(x, y, FillColor(s.fill, s, px, py), Coverage(d));
            // The shape less the same shape shrunk by the outline's width. With width 2, d = -1
            // gives 1 - 0 = 1 and d = -3 gives 1 - 1 = 0. It comes after the fill because it lies
            // on top of it.
            if (s.outlineWidth > 0.0f)
                image.BlendOver(x, y, s.outline, Coverage(d) - Coverage(d + s.outlineWidth));
        }
}

// The glyph (or the line of text) centred in its box; its outline is its coverage grown by the
// outline's width, under it.
bool PaintGlyph(const SheetShape& s, SheetImage& image, std::string& error)
{
    GlyphBitmap glyph;
    if (s.kind == ShapeKind::Text ? !RasterizeTextLine(s.font, s.text, s.size, (int)s.width, glyph, error)
                                  : !RasterizeGlyph(s.font, s.text, s.size, glyph, error))
        return false;
    // Rounded to whole pixels, so the glyph's coverage is copied without resampling: a glyph 25
    // wide in a box 40 wide at x = 10 starts at 17.5, which becomes 18.
    const int left = (int)std::lround(s.x + (s.width - glyph.width) / 2.0f);
    const int top = (int)std::lround(s.y + (s.height - glyph.height) / 2.0f);
    auto coverage = [&](int gx, int gy)
    {
        if (gx < 0 || gy < 0 || gx >= glyph.width || gy >= glyph.height)
            return 0.0f;
        return glyph.coverage[(size_t)gy * glyph.width + gx] / 255.0f;
    };
    // Only bounds the search; the circle test below decides. A width of 1.5 searches 2 pixels out,
    // takes the diagonal neighbour (2 <= 2.25) and leaves out the one 2 pixels away (4 > 2.25).
    const int reach = (int)std::ceil(s.outlineWidth);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const int gx = x - left, gy = y - top;
            if (reach > 0)
            {
                float grown = 0.0f;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx)
                        if (dx * dx + dy * dy <= s.outlineWidth * s.outlineWidth)
                            grown = std::max(grown, coverage(gx + dx, gy + dy));
                image.BlendOver(x, y, s.outline, grown);
            }
            if (s.hasFill)
                image.BlendOver(x, y, FillColor(s.fill, s, x + 0.5f, y + 0.5f), coverage(gx, gy));
        }
    return true;
}
} // namespace

bool PaintSprite(const SheetSprite& sprite, SheetImage& image, std::string& error)
{
    // Replaces whatever the caller's image held with a transparent one. After a failure it keeps
    // the shapes painted so far.
    image = SheetImage(sprite.width, sprite.height);
    for (size_t i = 0; i < sprite.shapes.size(); ++i)
    {
        const SheetShape& shape = sprite.shapes[i];
        if (shape.kind != ShapeKind::Glyph && shape.kind != ShapeKind::Text)
        {
            PaintDistance(shape, ShapeDistance(shape), image);
            continue;
        }
        if (!PaintGlyph(shape, image, error))
        {
            error = "sprite \"" + sprite.name + "\" shape " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}
