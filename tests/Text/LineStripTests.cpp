#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Text/LineStrip.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct LineStripRun
{
    LineStripRun(std::vector<Vector3f> inputPoints, float startWidth, float endWidth,
                 const ColorRGBA32* table = nullptr)
        : points(std::move(inputPoints)), vertices(points.size() * 2)
    {
        parameters.vertices = vertices.data();
        parameters.bounds = &bounds;
        parameters.colorTable = table;
        parameters.cameraMatrix.SetIdentity();
        parameters.startWidth = startWidth;
        parameters.endWidth = endWidth;
        BuildLineStrip(parameters, points.data(), (int)points.size());
    }
    // Half the distance between the two vertices of a point.
    float HalfWidth(int point) const
    {
        const Vector3f d = vertices[2 * point + 1].position - vertices[2 * point].position;
        return Magnitude(d) / 2.0f;
    }
    std::vector<Vector3f> points;
    std::vector<LineStripVertex> vertices;
    MinMaxAABB bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    LineParameters parameters;
};
} // namespace

TEST(LineStrip, WidthsSidesAndTextureCoordinates)
{
    // Camera space looks down -z: points in front of the camera at z = -10.
    LineStripRun run({Vector3f(0, 0, -10), Vector3f(1, 0, -10), Vector3f(5, 0, -10)}, 1.0f, 3.0f);
    EXPECT_FLOAT_EQ(run.HalfWidth(0), 0.5f);
    EXPECT_FLOAT_EQ(run.HalfWidth(1), 1.0f);
    EXPECT_FLOAT_EQ(run.HalfWidth(2), 1.5f);
    // u by index, not by distance; v 1 then 0.
    const float expectedU[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(run.vertices[2 * i].uv.x, expectedU[i]);
        EXPECT_FLOAT_EQ(run.vertices[2 * i].uv.y, 1.0f);
        EXPECT_FLOAT_EQ(run.vertices[2 * i + 1].uv.y, 0.0f);
        EXPECT_FLOAT_EQ(run.vertices[2 * i].position.z, -10.0f);
    }
    // The ribbon is across the line (in y), centred on it.
    EXPECT_FLOAT_EQ(run.vertices[2].position.x, 1.0f);
    EXPECT_FLOAT_EQ(run.vertices[2].position.y + run.vertices[3].position.y, 0.0f);
    // The bounds hold the points and the caller's origin, not the widths.
    EXPECT_FLOAT_EQ(run.bounds.m_Max.x, 5.0f);
    EXPECT_FLOAT_EQ(run.bounds.m_Min.z, -10.0f);
    EXPECT_FLOAT_EQ(run.bounds.m_Max.y, 0.0f);
    EXPECT_FLOAT_EQ(run.bounds.m_Max.z, 0.0f);
}

TEST(LineStrip, DegenerateTangentsGiveZeroWidth)
{
    // Equal consecutive points, and a line along the line of sight.
    LineStripRun equal({Vector3f(1, 1, -5), Vector3f(1, 1, -5), Vector3f(2, 1, -5)}, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(equal.HalfWidth(0), 0.0f);
    EXPECT_FLOAT_EQ(equal.HalfWidth(1), 1.0f);
    LineStripRun sight({Vector3f(0, 0, -1), Vector3f(0, 0, -2)}, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(sight.HalfWidth(0), 0.0f);
    // The last point takes the tangent of the segment before it.
    EXPECT_FLOAT_EQ(sight.HalfWidth(1), 0.0f);
}

TEST(LineStrip, Colours)
{
    {
        SCOPED_TRACE("start to end");
        std::vector<Vector3f> points = {Vector3f(0, 0, -1), Vector3f(1, 0, -1), Vector3f(2, 0, -1)};
        LineStripRun run(points, 1, 1);
        run.parameters.startColor = ColorRGBA32(255, 0, 0, 255);
        run.parameters.endColor = ColorRGBA32(0, 0, 255, 255);
        BuildLineStrip(run.parameters, run.points.data(), 3);
        EXPECT_EQ(run.vertices[0].color, ColorRGBA32(255, 0, 0, 255));
        EXPECT_EQ(run.vertices[2].color, ColorRGBA32(128, 0, 128, 255));
        EXPECT_EQ(run.vertices[3].color, ColorRGBA32(128, 0, 128, 255));
        EXPECT_EQ(run.vertices[4].color, ColorRGBA32(0, 0, 255, 255));
    }
    {
        SCOPED_TRACE("a table of five");
        const ColorRGBA32 table[5] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(100, 0, 0, 0),
                                      ColorRGBA32(200, 0, 0, 0), ColorRGBA32(0, 100, 0, 0),
                                      ColorRGBA32(0, 0, 0, 255)};
        std::vector<Vector3f> points;
        for (int i = 0; i < 5; ++i)
            points.push_back(Vector3f((float)i, 0, -1));
        LineStripRun run(points, 1, 1, table);
        // t = 0 is entry 0 exactly; t = 0.25, 0.5 and 1 stop 255/256 of the way to the next entry.
        EXPECT_EQ(run.vertices[0].color, table[0]);
        EXPECT_EQ(run.vertices[2].color, ColorRGBA32(99, 0, 0, 0));
        EXPECT_EQ(run.vertices[4].color, ColorRGBA32(199, 0, 0, 0));
        EXPECT_EQ(run.vertices[8].color, ColorRGBA32(0, 0, 0, 254));
        EXPECT_EQ(run.vertices[9].color, run.vertices[8].color);
    }
}
