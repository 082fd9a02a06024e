/*
 * Checks WeldVertices, which merges vertices at equal positions in place, rewrites the indices to
 * match and fills remap with the new index of each old vertex. Small helpers build the engine
 * arrays from braced lists and copy index arrays into std::vector for comparison. The tests go
 * from a hand-worked quad through refused input and signed zeros to 3000 scattered vertices. As
 * the call changes its arguments, the tests that compare before and after copy the arrays first.
 */
#include "Runtime/Objects/VertexWelding.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
dynamic_array<Vector3f> Vertices(std::initializer_list<Vector3f> values)
{
    dynamic_array<Vector3f> vertices;
    for (const Vector3f& v : values)
        vertices.push_back(v);
    return vertices;
}

dynamic_array<uint16_t> Indices(std::initializer_list<uint16_t> values)
{
    dynamic_array<uint16_t> indices;
    for (uint16_t i : values)
        indices.push_back(i);
    return indices;
}

std::vector<uint16_t> ToVector(const dynamic_array<uint16_t>& values)
{
    return std::vector<uint16_t>(values.begin(), values.end());
}

TEST(VertexWelding, TrianglesSharingAnEdgeShareTwoVertices)
{
    // Two triangles of a quad whose shared edge was split into separate vertices.
    dynamic_array<Vector3f> vertices = Vertices({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0),
                                                 Vector3f(1, 1, 0), Vector3f(1, 0, 0), Vector3f(2, 1, 0)});
    // The identity list makes the rewritten indices equal to remap. Vertex 3 repeats vertex 2 and
    // vertex 4 repeats vertex 1, while vertex 5 is new and moves down to slot 3, giving 0 1 2 2 1
    // 3.
    dynamic_array<uint16_t> indices = Indices({0, 1, 2, 3, 4, 5});
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(vertices, indices, remap));
    ASSERT_EQ(4u, vertices.size());
    EXPECT_EQ(Vector3f(2, 1, 0), vertices[3]);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3}), ToVector(indices));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3}), ToVector(remap));
}

TEST(VertexWelding, NothingChangesWhenNoPositionRepeatsOrTheInputIsUnusable)
{
    struct Row
    {
        const char* name;
        dynamic_array<Vector3f> vertices;
        dynamic_array<uint16_t> indices;
    };
    // The last row holds two equal positions that could be merged, but index 2 is out of range for
    // two vertices, so the whole call is refused and even the repeat stays.
    Row rows[] = {
        {"all unique", Vertices({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}),
         Indices({2, 1, 0})},
        {"empty", Vertices({}), Indices({})},
        {"index past the vertices", Vertices({Vector3f(0, 0, 0), Vector3f(0, 0, 0)}), Indices({0, 1, 2})},
    };
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const dynamic_array<Vector3f> vertices = row.vertices;
        const std::vector<uint16_t> indices = ToVector(row.indices);
        dynamic_array<uint16_t> remap;
        EXPECT_FALSE(WeldVertices(row.vertices, row.indices, remap));
        ASSERT_EQ(vertices.size(), row.vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            EXPECT_EQ(vertices[i], row.vertices[i]);
        EXPECT_EQ(indices, ToVector(row.indices));
    }
}

TEST(VertexWelding, SignedZerosCompareEqualAndShareABucket)
{
    // The sign bit only reaches bit 31 of the hash, which is masked off.
    dynamic_array<Vector3f> vertices = Vertices(
        {Vector3f(0.0f, 1, 2), Vector3f(-0.0f, 1, 2), Vector3f(3, -0.0f, 0.0f), Vector3f(3, 0.0f, -0.0f)});
    // -0.0f == 0.0f although the bits differ, so vertex 1 folds into 0 and vertex 3 into 2, which
    // becomes new index 1.
    dynamic_array<uint16_t> indices = Indices({0, 1, 2, 3});
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(vertices, indices, remap));
    EXPECT_EQ(2u, vertices.size());
    EXPECT_EQ((std::vector<uint16_t>{0, 0, 1, 1}), ToVector(indices));
}

TEST(VertexWelding, ManyVerticesWithRepeatsMatchASimpleModel)
{
    // A grid where every position appears three times, in scattered order.
    dynamic_array<Vector3f> vertices;
    for (int i = 0; i < 3000; ++i)
    {
        // 7919 and 1000 share no factor, so a run of 1000 steps visits each cell once, and i, i +
        // 1000 and i + 2000 coincide. The decimal digits of the cell are the coordinates: i = 1
        // gives 919, the point (9, 1, 9).
        const int cell = (i * 7919) % 1000;
        vertices.push_back(Vector3f((float)(cell % 10), (float)(cell / 10 % 10), (float)(cell / 100)));
    }
    const dynamic_array<Vector3f> original = vertices;
    dynamic_array<uint16_t> indices;
    // 31 and 3000 share no factor, so the list names each vertex once, out of order.
    for (int i = 0; i < 3000; ++i)
        indices.push_back((uint16_t)((i * 31) % 3000));
    const dynamic_array<uint16_t> originalIndices = indices;
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(vertices, indices, remap));
    EXPECT_EQ(1000u, vertices.size());
    for (size_t i = 0; i < original.size(); ++i)
        ASSERT_EQ(original[i], vertices[remap[i]]);
    for (size_t i = 0; i < indices.size(); ++i)
        ASSERT_EQ(original[originalIndices[i]], vertices[indices[i]]);
}
} // namespace
