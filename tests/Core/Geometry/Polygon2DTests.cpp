/*
 * Checks how a polygon stores its list of paths: the starting shape, resizing, replacing points,
 * and refusing bad indices with a logged error. Outline generation goes through a generator
 * installed globally with SetSpriteOutlines, so the fixture swaps in a fake before each test and
 * puts the earlier one back afterwards. The fake writes its parameters into the points it returns,
 * so a test can read from the resulting paths what was passed on and what offset was added.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Geometry/ISpriteOutlines.h"
#include "Runtime/Core/Geometry/Polygon2D.h"
#include "Runtime/Core/Log/LogCapture.h"

namespace
{
const Polygon2D::Path kSquare{Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)};
const Polygon2D::Path kTriangle{Vector2f(0, 0), Vector2f(2, 0), Vector2f(1, 3)};

// Order and starting corner count: the same square listed from another corner compares as
// different.
bool SamePoints(const Polygon2D::Path& a, const Polygon2D::Path& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Stands in for the sprite code: two paths, the parameters encoded into the first point.
struct FakeOutlines : ISpriteOutlines
{
    void GenerateOutline(const Sprite*, float detail, int a, int b, Polygon2D::Paths& paths) override
    {
        // The polygon may already hold paths, four in the test below, yet the generator must be
        // handed an empty list. The sprite is not looked at, so the tests can pass null.
        EXPECT_TRUE(paths.empty());
        paths.resize(2);
        paths[0].push_back(Vector2f(detail, float(a)));
        paths[0].push_back(Vector2f(float(b), 0));
        paths[1].push_back(Vector2f(5, 5));
    }
};

struct Polygon2DGenerateFrom : testing::Test
{
    void SetUp() override { m_Previous = SetSpriteOutlines(&m_Outlines); }
    // m_Outlines dies with the fixture, so the installed generator has to be switched back before
    // that.
    void TearDown() override { SetSpriteOutlines(m_Previous); }
    FakeOutlines m_Outlines;
    ISpriteOutlines* m_Previous = nullptr;
};
} // namespace

TEST(Polygon2D, StartsAsTheSquare)
{
    Polygon2D polygon;
    ASSERT_EQ(1, polygon.GetPathCount());
    EXPECT_TRUE(SamePoints(kSquare, polygon.GetPath(0)));
    EXPECT_EQ(MemoryLabel::DynamicArray, polygon.GetPath(0).get_label());

    polygon.SetPathCount(3);
    ASSERT_EQ(3, polygon.GetPathCount());
    EXPECT_TRUE(SamePoints(kSquare, polygon.GetPath(0)));
    EXPECT_TRUE(polygon.GetPath(1).empty());
    EXPECT_TRUE(polygon.GetPath(2).empty());
    polygon.Reset();
    EXPECT_EQ(1, polygon.GetPathCount());
    EXPECT_TRUE(SamePoints(kSquare, polygon.GetPath(0)));
    polygon.SetPathCount(0);
    EXPECT_EQ(0, polygon.GetPathCount());
}

TEST(Polygon2D, SetPoints)
{
    Polygon2D polygon;
    polygon.SetPathCount(3);
    polygon.SetPoints(kTriangle.data(), 3);
    ASSERT_EQ(1, polygon.GetPathCount());
    EXPECT_TRUE(SamePoints(kTriangle, polygon.GetPath(0)));

    // No points still means one path, an empty one, and not zero paths.
    polygon.SetPoints(nullptr, 0);
    ASSERT_EQ(1, polygon.GetPathCount());
    EXPECT_TRUE(polygon.GetPath(0).empty());

    // A path made here from nothing takes the default label.
    Polygon2D empty;
    empty.SetPathCount(0);
    empty.SetPoints(kTriangle.data(), 3);
    EXPECT_EQ(MemoryLabel::Default, empty.GetPath(0).get_label());
}

TEST(Polygon2D, SetPathAndItsErrors)
{
    Polygon2D polygon;
    polygon.SetPathCount(0);
    polygon.SetPath(0, kTriangle); // the first path of an empty polygon
    ASSERT_EQ(1, polygon.GetPathCount());
    EXPECT_TRUE(SamePoints(kTriangle, polygon.GetPath(0)));

    struct Row
    {
        const char* name;
        int index;
    };
    // Index 1 equals the path count here and is refused, unlike index 0 on the empty polygon
    // above, which added a path.
    const Row rows[] = {{"one past the end", 1}, {"negative", -1}, {"far past the end", 1000}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        polygon.SetPath(row.index, kSquare);
        ASSERT_EQ(1u, capture.Entries().size());
        EXPECT_EQ("Failed setting path. Index is out of bounds.", capture.Entries()[0].message);
        EXPECT_EQ(kLogTypeError, capture.Entries()[0].type);
        ASSERT_EQ(1, polygon.GetPathCount());
        EXPECT_TRUE(SamePoints(kTriangle, polygon.GetPath(0)));
    }

    polygon.SetPath(0, kSquare);
    EXPECT_TRUE(SamePoints(kSquare, polygon.GetPath(0)));
    polygon.SetPath(0, polygon.GetPath(0)); // from itself
    EXPECT_TRUE(SamePoints(kSquare, polygon.GetPath(0)));

    // A negative path count from a script is refused.
    LogCapture capture;
    polygon.SetPathCount(-2);
    EXPECT_EQ(1, polygon.GetPathCount());
    EXPECT_TRUE(capture.Contains("Failed setting path count"));
}

TEST_F(Polygon2DGenerateFrom, GenerateFromPassesParametersAndAddsTheOffset)
{
    Polygon2D polygon;
    polygon.SetPathCount(4);
    polygon.GenerateFrom(nullptr, Vector2f(0, 0), 0.25f, 7, 9);
    ASSERT_EQ(2, polygon.GetPathCount());
    EXPECT_TRUE(SamePoints(Polygon2D::Path{Vector2f(0.25f, 7), Vector2f(9, 0)}, polygon.GetPath(0)));
    EXPECT_TRUE(SamePoints(Polygon2D::Path{Vector2f(5, 5)}, polygon.GetPath(1)));

    // (0.25, 7) + (1, 2) gives (1.25, 9), and (9, 0) gives (10, 2). The two paths of the first
    // call are replaced, not added to.
    polygon.GenerateFrom(nullptr, Vector2f(1, 2), 0.25f, 7, 9);
    EXPECT_TRUE(SamePoints(Polygon2D::Path{Vector2f(1.25f, 9), Vector2f(10, 2)}, polygon.GetPath(0)));
    EXPECT_TRUE(SamePoints(Polygon2D::Path{Vector2f(6, 7)}, polygon.GetPath(1)));

    // Without a generator the two existing paths are dropped rather than kept.
    SetSpriteOutlines(nullptr);
    polygon.GenerateFrom(nullptr, Vector2f(1, 2), 0.25f, 7, 9);
    EXPECT_EQ(0, polygon.GetPathCount());
}
