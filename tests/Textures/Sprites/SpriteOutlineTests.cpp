/*
 * Checks sprite outline generation from pixels to paths, bounds, mesh and UV transform, together
 * with the small helpers that classify steps and drop collinear points. Tests paint a shape into
 * the alpha channel, fill a request, and hand over pointers for the outputs they want.
 * TraceOutline wraps this for tests that compare in crop pixels; others call GenerateSpriteOutline
 * directly, with an image or a texture. Expected results lean on two steps: the opaque shape is
 * grown by the extrusion, at least one pixel, and its outline is then pushed out and clipped to
 * the crop.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Sprite.h"
#include "Runtime/Textures/Sprites/SpriteOutline.h"
#include "Runtime/Textures/Sprites/SpriteOutlineGeneration.h"
#include "Runtime/Textures/Sprites/SpritePolygonOutlines.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// An RGBA32 image whose alpha is alpha(x, y); the colour channels are white.
OwnedImage MakeOutlineImage(int width, int height, const std::function<uint8_t(int, int)>& alpha)
{
    OwnedImage image(width, height, kTexFormatRGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Four bytes a pixel with alpha last. Colour is the same everywhere, so the shape of
            // an outline can come from alpha alone.
            uint8_t* p = image.GetRowPtr(y) + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha(x, y);
        }
    return image;
}

// Limits are half-open and serve both axes: 2, 22, 8, 16 makes a 20 x 20 square with an 8 x 8
// hole. Equal inner limits leave no hole, so 4, 12, 0, 0 is a solid 8 x 8 block. The limits are
// captured by value because the returned function outlives this call.
std::function<uint8_t(int, int)> OutlineSquareRing(int outer0, int outer1, int inner0, int inner1)
{
    return [=](int x, int y) -> uint8_t
    {
        const bool inOuter = x >= outer0 && x < outer1 && y >= outer0 && y < outer1;
        const bool inInner = x >= inner0 && x < inner1 && y >= inner0 && y < inner1;
        return inOuter && !inInner ? 255 : 0;
    };
}

struct OutlineResult
{
    std::vector<std::vector<Vector2f>> paths;
    Rectf bounds;
};

// Paths in crop pixels: one pixel per unit, the pivot at the crop's corner.
OutlineResult TraceOutline(const ImageReference& image, SpriteOutlineRequest request, bool wholeImage = true)
{
    // The request is taken by value, so these changes do not reach the caller, who may go on to
    // reuse it with another extrusion.
    request.pixelsPerUnit = 1.0f;
    if (wholeImage)
        request.rect = Rectf(0.0f, 0.0f, (float)image.GetWidth(), (float)image.GetHeight());
    // The pivot starts at the rect's centre, so moving it back by half the size puts it on the
    // corner. For a 24 x 24 rect that is (-12, -12), and path coordinates then run from 0 to 24.
    request.offset = Vector2f(-request.rect.width * 0.5f, -request.rect.height * 0.5f);
    OutlineResult result;
    SpriteOutlineOutputs outputs;
    outputs.paths = &result.paths;
    outputs.bounds = &result.bounds;
    GenerateSpriteOutline(image, request, outputs);
    return result;
}

// Signed area: positive for counter-clockwise paths with y pointing up, negative for clockwise
// ones. The modulo closes the path from the last point to the first. The square (0,0), (2,0),
// (2,2), (0,2) sums to 0 + 4 + 4 + 0 = 8 and returns 4. An empty path returns 0.
float OutlineShoelaceArea(const std::vector<Vector2f>& path)
{
    float area = 0.0f;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const Vector2f& a = path[i];
        const Vector2f& b = path[(i + 1) % path.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area * 0.5f;
}
} // namespace

TEST(SpriteOutline, StepDirectionCodes)
{
    // Codes count 45-degree turns from the step (1, -1), which is 0, through (1, 0) as 1 and (1,
    // 1) as 2, round to (0, -1) as 7. Opposite steps therefore differ by 4, such as 1 and 5. Two
    // equal points have no direction and give -1.
    struct Row
    {
        float ax, ay, bx, by;
        int code;
    } rows[] = {
        {0, 0, 1, 0, 1}, {1, 0, 0, 0, 5}, {0, 0, 0, 0, -1}, {0, 1, 1, 0, 0}, {0, 0, 1, 1, 2},
        {0, 1, 0, 0, 7}, {0, 0, 0, 1, 3}, {1, 1, 0, 0, 6},  {1, 0, 0, 1, 4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.ax) + "," + std::to_string(row.ay) + " -> " + std::to_string(row.bx) +
                     "," + std::to_string(row.by));
        EXPECT_EQ(StepDirectionCode(row.ax, row.ay, row.bx, row.by), row.code);
    }
}

TEST(SpriteOutline, RemoveCollinearPointsKeepsCornersAndShortPaths)
{
    auto make = [](std::initializer_list<std::pair<float, float>> coordinates)
    {
        std::vector<OutlinePoint> points;
        for (const auto& [x, y] : coordinates)
        {
            OutlinePoint p;
            p.x = x;
            p.y = y;
            points.push_back(p);
        }
        return points;
    };
    // Three of the seven points lie on straight runs: (1,0), (1,2) and (0,1). The last sits
    // between the final corner and the first point, so it goes only if the path is treated as
    // closed.
    std::vector<OutlinePoint> square = make({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}, {0, 1}});
    RemoveCollinearPoints(square);
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square[0].x, 0.0f);
    EXPECT_EQ(square[1].x, 2.0f);
    // Two points and none have no corner to judge, so both paths must come back at their old
    // length.
    std::vector<OutlinePoint> two = make({{0, 0}, {1, 0}});
    RemoveCollinearPoints(two);
    EXPECT_EQ(two.size(), 2u);
    std::vector<OutlinePoint> none;
    RemoveCollinearPoints(none);
    EXPECT_TRUE(none.empty());
}

TEST(SpriteOutline, TracedShapes)
{
    const auto opaqueBlock = [](int x0, int x1)
    { return [=](int x, int y) -> uint8_t { return x >= x0 && x < x1 && y >= x0 && y < x1 ? 255 : 0; }; };
    struct Row
    {
        const char* name;
        int size;
        std::function<uint8_t(int, int)> alpha;
        // From 0 to 1, more detail keeps more points. The rows with -1 ask for automatic detail,
        // which also decides whether a hole is large enough to keep.
        float detail;
        uint32_t tolerance;
        bool holes;
        // Pixels the opaque area grows by. In the row that closes the hole, 4 pixels from each
        // side fill its width of 8, leaving only the outer path.
        uint32_t extrusion;
        size_t paths; // outer first, then holes
    } rows[] = {
        {"transparent image", 8, [](int, int) -> uint8_t { return 0; }, 0.25f, 200, true, 0, 0},
        {"alpha at the tolerance is transparent", 8, [](int, int) -> uint8_t { return 200; }, 0.25f, 200,
         true, 0, 0},
        {"alpha above the tolerance is opaque", 8, [](int, int) -> uint8_t { return 201; }, 0.25f, 200, true,
         0, 1},
        {"ring with holes", 24, OutlineSquareRing(2, 22, 8, 16), 1.0f, 200, true, 0, 2},
        {"ring without holes", 24, OutlineSquareRing(2, 22, 8, 16), 1.0f, 200, false, 0, 1},
        {"automatic detail drops a small hole", 24, OutlineSquareRing(2, 22, 8, 16), -1.0f, 200, true, 0, 1},
        {"automatic detail keeps a large hole", 32, OutlineSquareRing(0, 32, 3, 29), -1.0f, 200, true, 0, 2},
        {"a hole closed by extrusion", 24, OutlineSquareRing(2, 22, 8, 16), 1.0f, 200, true, 4, 1},
        {"single pixel", 9, opaqueBlock(4, 5), 1.0f, 200, true, 0, 1},
        {"two islands", 16,
         [](int x, int y) -> uint8_t
         { return (y >= 4 && y < 12) && ((x >= 1 && x < 5) || (x >= 10 && x < 14)) ? 255 : 0; },
         1.0f, 200, true, 0, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const OwnedImage image = MakeOutlineImage(row.size, row.size, row.alpha);
        SpriteOutlineRequest request;
        request.detail = row.detail;
        request.alphaTolerance = row.tolerance;
        request.holeDetection = row.holes;
        request.extrusion = row.extrusion;
        const OutlineResult result = TraceOutline(image, request);
        ASSERT_EQ(result.paths.size(), row.paths);
        if (row.paths == 0)
        {
            // With nothing to trace, the bounds fall back to the whole crop instead of an empty
            // rectangle.
            EXPECT_EQ(result.bounds, Rectf(0, 0, (float)row.size, (float)row.size));
        }
        for (size_t i = 0; i < result.paths.size(); ++i)
        {
            const std::vector<Vector2f>& path = result.paths[i];
            EXPECT_GE(path.size(), 3u) << "path " << i;
            for (const Vector2f& p : path)
            {
                // Some shapes touch the image edge, such as the fully opaque 8 x 8 one, and
                // pushing their outlines out would leave the image. The limits hold because paths
                // are clipped.
                EXPECT_GE(p.x, 0.0f);
                EXPECT_GE(p.y, 0.0f);
                EXPECT_LE(p.x, (float)row.size);
                EXPECT_LE(p.y, (float)row.size);
            }
        }
        // Rows are picked by name, so renaming one here means changing this test too. The number
        // of paths would not do: the two islands also give two paths, but both are outer outlines
        // and wind positively.
        if (std::string(row.name) == "ring with holes" ||
            std::string(row.name).find("large hole") != std::string::npos)
        {
            EXPECT_GT(OutlineShoelaceArea(result.paths[0]), 0.0f) << "outer outlines wind positively";
            EXPECT_LT(OutlineShoelaceArea(result.paths[1]), 0.0f) << "holes wind negatively";
            // The hole lies inside the outer outline's bounds.
            for (const Vector2f& p : result.paths[1])
            {
                EXPECT_GT(p.x, result.bounds.x);
                EXPECT_LT(p.x, result.bounds.x + result.bounds.width);
            }
        }
    }
}

// The mesh over the outlines: whole-pixel corners shared between triangles, the triangles turned
// the other way round from the outer outlines, covering the outlines' area with the holes left
// open. Without an outline the mesh outputs keep what they held.
TEST(SpriteOutline, MeshOverTheOutlines)
{
    struct Row
    {
        const char* name;
        int size;
        std::function<uint8_t(int, int)> alpha;
        bool holes;
        bool meshed;
    } rows[] = {
        {"transparent image", 8, [](int, int) -> uint8_t { return 0; }, true, false},
        {"opaque image", 8, [](int, int) -> uint8_t { return 255; }, true, true},
        {"ring with its hole", 24, OutlineSquareRing(2, 22, 8, 16), true, true},
        {"ring without holes", 24, OutlineSquareRing(2, 22, 8, 16), false, true},
        {"two islands", 16,
         [](int x, int y) -> uint8_t
         { return (y >= 4 && y < 12) && ((x >= 1 && x < 5) || (x >= 10 && x < 14)) ? 255 : 0; },
         true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const OwnedImage image = MakeOutlineImage(row.size, row.size, row.alpha);
        SpriteOutlineRequest request;
        request.pixelsPerUnit = 1.0f;
        request.rect = Rectf(0.0f, 0.0f, (float)row.size, (float)row.size);
        request.offset = Vector2f(-row.size * 0.5f, -row.size * 0.5f);
        request.detail = 1.0f;
        request.holeDetection = row.holes;
        std::vector<std::vector<Vector2f>> paths;
        // Marker contents. The transparent row must leave them untouched, while meshed rows must
        // replace them: a vertex left at z = 7 would fail the check for z = 0.
        std::vector<SpriteVertex> vertices(1, SpriteVertex{Vector3f(7.0f, 7.0f, 7.0f), Vector2f(1.0f, 1.0f)});
        std::vector<uint16_t> indices(1, 9);
        SpriteOutlineOutputs outputs;
        outputs.paths = &paths;
        outputs.vertices = &vertices;
        outputs.indices = &indices;
        GenerateSpriteOutline(image, request, outputs);
        if (!row.meshed)
        {
            EXPECT_EQ(vertices.size(), 1u);
            EXPECT_EQ(vertices[0].pos, Vector3f(7.0f, 7.0f, 7.0f));
            EXPECT_EQ(indices, std::vector<uint16_t>(1, 9));
            continue;
        }
        ASSERT_FALSE(indices.empty());
        ASSERT_EQ(indices.size() % 3, 0u);
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            const SpriteVertex& v = vertices[i];
            // Mesh corners sit on whole pixels, which holds in sprite coordinates only because one
            // unit is one pixel and the pivot is on the crop's corner.
            EXPECT_EQ(v.pos.x, std::floor(v.pos.x));
            EXPECT_EQ(v.pos.y, std::floor(v.pos.y));
            EXPECT_EQ(v.pos.z, 0.0f);
            EXPECT_EQ(v.uv, Vector2f(0.0f, 0.0f));
            // Each position may be stored once only, so triangles that meet at a corner have to
            // share its index.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(vertices[j].pos == v.pos) << "corners " << j << " and " << i << " are one";
        }
        float meshArea = 0.0f;
        for (size_t i = 0; i < indices.size(); i += 3)
        {
            ASSERT_LT(indices[i], vertices.size());
            ASSERT_LT(indices[i + 1], vertices.size());
            ASSERT_LT(indices[i + 2], vertices.size());
            const Vector3f& a = vertices[indices[i]].pos;
            const Vector3f& b = vertices[indices[i + 1]].pos;
            const Vector3f& c = vertices[indices[i + 2]].pos;
            // Twice the signed area, negative for a clockwise triangle. For (0,0), (0,2), (2,0) it
            // is 0 * 0 - 2 * 2 = -4, which adds 2 to meshArea. Requiring it to be below zero also
            // rules out triangles with no area.
            const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_LT(twice, 0.0f) << "triangle " << i / 3;
            meshArea -= twice * 0.5f;
            if (std::string(row.name) == "ring with its hole")
            {
                // The hole spans 8 to 16 on both axes. Testing the centroid against 9 to 15 leaves
                // a pixel on each side for the ring's edge to move inwards.
                const float cx = (a.x + b.x + c.x) / 3.0f, cy = (a.y + b.y + c.y) / 3.0f;
                EXPECT_FALSE(cx > 9.0f && cx < 15.0f && cy > 9.0f && cy < 15.0f) << "a triangle in the hole";
            }
        }
        // Holes have negative area, so a plain sum subtracts them from the outer outlines. Missing
        // or overlapping triangles would then show as a difference from the mesh, with 0.1%
        // allowed for rounding.
        float outlineArea = 0.0f;
        for (const std::vector<Vector2f>& path : paths)
            outlineArea += OutlineShoelaceArea(path);
        EXPECT_NEAR(meshArea, outlineArea, 1e-3f * outlineArea);
    }
}

TEST(SpriteOutline, SinglePixelGrowsToThePlusShape)
{
    const OwnedImage image =
        MakeOutlineImage(9, 9, [](int x, int y) -> uint8_t { return x == 4 && y == 4 ? 255 : 0; });
    SpriteOutlineRequest request;
    request.detail = 1.0f;
    request.extrusion = 0;
    const OutlineResult zero = TraceOutline(image, request);
    request.extrusion = 1;
    const OutlineResult one = TraceOutline(image, request);
    ASSERT_EQ(zero.paths.size(), 1u);
    EXPECT_EQ(zero.paths, one.paths) << "extrusion 0 acts as 1";
    // The plus of pixels 3..5 spans corners 3..6; its points are pushed up to one pixel out.
    for (float low : {zero.bounds.x, zero.bounds.y})
    {
        // The low limit is strict at 3 because a value of exactly 3 would mean the points had not
        // been pushed out. The high side mirrors this at 6.
        EXPECT_GE(low, 2.0f);
        EXPECT_LT(low, 3.0f);
    }
    for (float high : {zero.bounds.x + zero.bounds.width, zero.bounds.y + zero.bounds.height})
    {
        EXPECT_GT(high, 6.0f);
        EXPECT_LE(high, 7.0f);
    }
}

TEST(SpriteOutline, ExtrusionAbove32ActsAs32)
{
    // The block covers pixels 38 to 41 of 80. Growth by 32 reaches pixels 6 to 73 and stays clear
    // of the edges, whereas growth by 50 would run into them. Equal results therefore come from
    // the limit and not from clipping.
    const OwnedImage image = MakeOutlineImage(
        80, 80, [](int x, int y) -> uint8_t { return x >= 38 && x < 42 && y >= 38 && y < 42 ? 255 : 0; });
    SpriteOutlineRequest request;
    request.detail = 1.0f;
    request.extrusion = 50;
    const OutlineResult fifty = TraceOutline(image, request);
    request.extrusion = 32;
    const OutlineResult thirtyTwo = TraceOutline(image, request);
    request.extrusion = 20;
    const OutlineResult twenty = TraceOutline(image, request);
    ASSERT_EQ(fifty.paths.size(), 1u);
    EXPECT_EQ(fifty.paths, thirtyTwo.paths);
    EXPECT_EQ(fifty.bounds, thirtyTwo.bounds);
    // Shows that extrusion still changes the bounds below the limit, so the equalities above mean
    // something.
    EXPECT_NE(fifty.bounds, twenty.bounds);
}

TEST(SpriteOutline, DetailSetsThePointCount)
{
    // A disc: many corner steps to collapse.
    const OwnedImage image = MakeOutlineImage(40, 40,
                                              [](int x, int y) -> uint8_t
                                              {
                                                  const int dx = x - 20, dy = y - 20;
                                                  return dx * dx + dy * dy < 15 * 15 ? 255 : 0;
                                              });
    size_t previous = 0;
    // The values must ascend, since each count is compared with the one before. Neighbours may
    // tie.
    for (float detail : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(detail);
        SpriteOutlineRequest request;
        request.detail = detail;
        const OutlineResult result = TraceOutline(image, request);
        ASSERT_EQ(result.paths.size(), 1u);
        EXPECT_GE(result.paths[0].size(), previous);
        previous = result.paths[0].size();
        if (detail == 0.0f)
        {
            // Four points are left before clipping; the clip to the bounds may add corners.
            EXPECT_LE(result.paths[0].size(), 12u);
        }
    }
    // Here previous holds the count for detail 1. It must exceed the 12 allowed at detail 0, so
    // the count has to grow somewhere along the way even if some neighbours tie.
    EXPECT_GT(previous, 12u);
}

TEST(SpriteOutline, RectanglesAreCutToTheTexture)
{
    const OwnedImage image = MakeOutlineImage(16, 16, [](int, int) -> uint8_t { return 255; });
    struct Row
    {
        const char* name;
        Rectf rect;
        // Measured from the corner of the cut area, not of the requested rect. A rect from 8 to 28
        // keeps 8 to 16 and gives size 8; one from -6 to 6 keeps 0 to 6 and gives size 6. With no
        // overlap the bounds are empty.
        Rectf bounds;
    } rows[] = {
        {"inside", Rectf(4, 4, 8, 8), Rectf(0, 0, 8, 8)},
        {"past the far edges", Rectf(8, 8, 20, 20), Rectf(0, 0, 8, 8)},
        {"left of and below the texture", Rectf(-6, -6, 12, 12), Rectf(0, 0, 6, 6)},
        {"wholly outside", Rectf(-40, -40, 8, 8), Rectf(0, 0, 0, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SpriteOutlineRequest request;
        request.rect = row.rect;
        // Passing false keeps the row's rect, which would otherwise be replaced by the full image.
        const OutlineResult result = TraceOutline(image, request, false);
        EXPECT_EQ(result.bounds, row.bounds);
    }
}

TEST(SpriteOutline, FractionalOriginShiftsThePaths)
{
    // A solid block four pixels from each edge, so growing and pushing it does not reach the
    // crop's border and clipping cannot hide the shift.
    const OwnedImage image = MakeOutlineImage(16, 16, OutlineSquareRing(4, 12, 0, 0));
    SpriteOutlineRequest request;
    request.pixelsPerUnit = 1.0f;
    request.rect = Rectf(0, 0, 16, 16);
    std::vector<std::vector<Vector2f>> whole, shifted;
    Vector4f uv;
    SpriteOutlineOutputs outputs;
    outputs.paths = &whole;
    GenerateSpriteOutline(image, request, outputs);
    request.rect = Rectf(0.25f, 0.5f, 15.75f, 15.5f);
    outputs.paths = &shifted;
    // Attached after the first call, so uv describes the fractional rect alone.
    outputs.uvTransform = &uv;
    GenerateSpriteOutline(image, request, outputs);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(shifted.size(), 1u);
    // Points are compared by index below, which needs both paths to have the same length, start
    // and order.
    ASSERT_EQ(whole[0].size(), shifted[0].size());
    // The crop is the same; the pivot moves by half the smaller size less the fraction.
    for (size_t i = 0; i < whole[0].size(); ++i)
    {
        EXPECT_FLOAT_EQ(shifted[0][i].x, whole[0][i].x + 0.25f);
        EXPECT_FLOAT_EQ(shifted[0][i].y, whole[0][i].y + 0.5f);
    }
    EXPECT_EQ(uv, Vector4f(1.0f, 8.0f, 1.0f, 8.0f));
}

TEST(SpriteOutline, TextureWithoutPixelsLeavesTheOutputsAlone)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    // Three empty paths act as a marker: a call that cleared or filled the output would change the
    // count. The texture has had no InitTexture call, so there are no pixels to read.
    std::vector<std::vector<Vector2f>> paths(3);
    SpriteOutlineOutputs outputs;
    outputs.paths = &paths;
    SpriteOutlineRequest request;
    request.rect = Rectf(0, 0, 4, 4);
    LogCapture log;
    GenerateSpriteOutline(texture.get(), request, outputs);
    EXPECT_TRUE(log.Contains("Sprite outline generation failed - could not read texture pixel data. Did you "
                             "forget to make the texture readable?"));
    EXPECT_EQ(paths.size(), 3u);
    // The cast gives null a type, which selects the overload that takes a texture. Null must leave
    // the outputs alone as well.
    GenerateSpriteOutline(static_cast<const Texture2D*>(nullptr), request, outputs);
    EXPECT_EQ(paths.size(), 3u);
}

TEST(SpriteOutline, TexturePixelsAreRead)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatARGB32, 0, 1));
    uint8_t* data = texture->GetRawImageData();
    for (int i = 0; i < 64; ++i)
    {
        const int x = i % 8, y = i / 8;
        data[i * 4] = x >= 2 && x < 6 && y >= 2 && y < 6 ? 255 : 0; // ARGB: alpha first
        data[i * 4 + 1] = data[i * 4 + 2] = data[i * 4 + 3] = 255;
    }
    std::vector<std::vector<Vector2f>> paths;
    Rectf bounds;
    SpriteOutlineOutputs outputs;
    outputs.paths = &paths;
    outputs.bounds = &bounds;
    SpriteOutlineRequest request;
    request.rect = Rectf(0, 0, 8, 8);
    GenerateSpriteOutline(texture.get(), request, outputs);
    ASSERT_EQ(paths.size(), 1u);
    // The 4 x 4 block, grown by a pixel and pushed out, inside the 8 x 8 crop.
    EXPECT_GE(bounds.x, 0.0f);
    // Pixels 2 to 5 grow to 1 to 6, whose corners are 1 and 7. The strict limits at 1 and 7 demand
    // the push outwards; 0 and 8 are the crop's edges.
    EXPECT_LT(bounds.x, 1.0f);
    EXPECT_GT(bounds.x + bounds.width, 7.0f);
    EXPECT_LE(bounds.x + bounds.width, 8.0f);
}

TEST(SpriteOutline, SmallCompressedTexturesDecodeIntoRoomEnough)
{
    // A 4 x 4 PVRTC texture decodes as 8 x 8; only its own 4 x 4 corner is traced.
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatPVRTC_RGBA4, 0, 1));
    std::memset(texture->GetRawImageData(), 0xFF, (size_t)texture->GetCompleteImageSize());
    // Negative start values make the first check fail if the bounds are never written.
    Rectf bounds(-1, -1, -1, -1);
    SpriteOutlineOutputs outputs;
    outputs.bounds = &bounds;
    SpriteOutlineRequest request;
    request.rect = Rectf(0, 0, 4, 4);
    GenerateSpriteOutline(texture.get(), request, outputs);
    EXPECT_GE(bounds.x, 0.0f);
    // A right edge beyond 4 would mean that decoded pixels outside the texture's own size had been
    // traced.
    EXPECT_LE(bounds.x + bounds.width, 4.0f);
}

// The 2D polygon collider asks for detail 0.25, tolerance 200, holes and no extrusion, whatever
// extrusion the sprite carries for other uses.
TEST(SpriteOutline, TheColliderAsksForNoExtrusion)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(40, 40, kTexFormatRGBA32, 0, 1));
    uint8_t* data = texture->GetRawImageData();
    for (int i = 0; i < 40 * 40; ++i)
    {
        const int x = i % 40, y = i / 40;
        data[i * 4] = data[i * 4 + 1] = data[i * 4 + 2] = 255;
        data[i * 4 + 3] = x >= 18 && x < 22 && y >= 18 && y < 22 ? 255 : 0;
    }
    TestTexturePtr<Sprite> sprite = MakeTestTexture<Sprite>();
    sprite->SetRect(Rectf(0, 0, 40, 40));
    sprite->SetPixelsToUnits(1.0f);
    // Set to a value that would visibly change the outline, so a collider that picked it up would
    // differ from the reference paths.
    sprite->SetExtrude(10);
    sprite->GetRenderData().texture = PPtr<Texture2D>(texture->GetInstanceID());
    Polygon2D::Paths collider;
    SpritePolygonOutlines().GenerateOutline(sprite.get(), 0.25f, 200, 1, collider);

    // Builds reference paths directly from the texture. Detail, tolerance and hole detection are
    // left at the request's defaults, so the comparison with the collider relies on those defaults
    // matching its 0.25, 200 and holes.
    auto paths = [&](uint32_t extrusion)
    {
        std::vector<std::vector<Vector2f>> result;
        SpriteOutlineOutputs outputs;
        outputs.paths = &result;
        SpriteOutlineRequest request;
        request.pixelsPerUnit = 1.0f;
        request.rect = Rectf(0, 0, 40, 40);
        request.extrusion = extrusion;
        GenerateSpriteOutline(texture.get(), request, outputs);
        return result;
    };
    const std::vector<std::vector<Vector2f>> none = paths(0), sprites = paths(10);
    ASSERT_EQ(collider.size(), 1u);
    ASSERT_EQ(none.size(), 1u);
    // Copied into a std::vector so that both sides of the comparison have the same type.
    EXPECT_EQ(std::vector<Vector2f>(collider[0].begin(), collider[0].end()), none[0]);
    // Confirms that extrusion 10 gives different paths for this shape; otherwise the match above
    // would prove nothing.
    EXPECT_NE(none, sprites);
}
