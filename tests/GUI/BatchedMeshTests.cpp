// Canvas batching over hand-made records: the overlap rule, the drawing order, the grouping into
// batches, the vertex colours and channels written, the 65,536-vertex cut and partial quads.
#include "tests/GUI/GUITestSupport.h"

#include "Runtime/GUI/Canvas/BatchedMesh.h"
#include "Runtime/GUI/Canvas/CanvasVertex.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Quads of one record: `quads` unit squares side by side from (x, y), white.
struct TestElement
{
    std::vector<CanvasVertex> vertices;
    CanvasRenderRecord record;
};

// Fills in the vertices and the rectangle but leaves record.vertices to RecordsOf. The rectangle
// spans the whole quads only: x = 5 with 2 quads gives Rectf(5, y, 2, 1). Neighbouring quads
// repeat their shared corners, so n quads take 4n vertices.
TestElement MakeElement(int32_t material, int32_t texture, float x, float y, int quads = 1,
                        int extraVertices = 0)
{
    TestElement element;
    for (int q = 0; q < quads; ++q)
    {
        const float left = x + (float)q;
        for (const Vector2f& corner : {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)})
            element.vertices.push_back(CanvasVertex{Vector3f(left + corner.x, y + corner.y, 0),
                                                    ColorRGBA32(255, 255, 255, 255), corner});
    }
    // Up to three extra vertices cannot make a quad, which gives a test a trailing remainder.
    for (int i = 0; i < extraVertices; ++i)
        element.vertices.push_back(
            CanvasVertex{Vector3f(x, y, 0), ColorRGBA32(255, 255, 255, 255), Vector2f(0, 0)});
    element.record.material = material;
    element.record.texture = texture;
    element.record.vertexCount = (int32_t)element.vertices.size();
    element.record.canvasRect = Rectf(x, y, (float)quads, 1);
    return element;
}

// Points the records at the vertices only now, when the elements sit in their final vector: a
// pointer taken in MakeElement would dangle once the element was copied on its way there. The
// records borrow that memory, so the elements must outlive them and keep their vertex vectors as
// they are. Changes to an element's record must come before this call, because the records
// returned are copies.
std::vector<CanvasRenderRecord> RecordsOf(std::vector<TestElement>& elements)
{
    std::vector<CanvasRenderRecord> records;
    for (TestElement& element : elements)
    {
        element.record.vertices = element.vertices.data();
        records.push_back(element.record);
    }
    return records;
}

class BatchedMeshTest : public GUITest
{
  protected:
    // "material:vertices" per batch, "nested" for a placeholder.
    static std::vector<std::string> Describe(const BatchedMesh& batches)
    {
        std::vector<std::string> lines;
        // The placeholder test comes first, so a nested batch's material and vertex count never
        // reach the text.
        for (int i = 0; i < batches.GetBatchCount(); ++i)
            lines.push_back(batches.IsNestedBatch(i) ? std::string("nested")
                                                     : std::to_string(batches.GetBatchMaterial(i)) + ":" +
                                                           std::to_string(batches.GetBatchVertexCount(i)));
        return lines;
    }
};
} // namespace

TEST_F(BatchedMeshTest, RecordsOverlapUnlessOneLiesStrictlyBeyond)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        Rectf a, b;
        bool overlap;
    };
    // Lying beyond means that one far edge is smaller than the other near edge. The touching
    // squares compare 1 with 1 and fail that, and an ordered comparison with NaN is false, so a
    // NaN rectangle counts as overlapping even something far away.
    for (const Row& row : {Row{"apart on x", Rectf(0, 0, 1, 1), Rectf(2, 0, 1, 1), false},
                           Row{"apart on y", Rectf(0, 0, 1, 1), Rectf(0, -3, 1, 1), false},
                           Row{"touching edges", Rectf(0, 0, 1, 1), Rectf(1, 0, 1, 1), true},
                           Row{"inside", Rectf(0, 0, 4, 4), Rectf(1, 1, 1, 1), true},
                           Row{"a NaN rectangle", Rectf(nan, nan, nan, nan), Rectf(50, 50, 1, 1), true},
                           Row{"a NaN width", Rectf(0, 0, nan, 1), Rectf(50, 0, 1, 1), true}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BatchedMesh::RecordsOverlap(row.a, row.b), row.overlap);
        // The swapped call must agree, since the rule does not depend on which record comes first.
        EXPECT_EQ(BatchedMesh::RecordsOverlap(row.b, row.a), row.overlap);
    }
}

TEST_F(BatchedMeshTest, OverlapDecidesTheOrderAndNeighboursShareBatches)
{
    struct Row
    {
        const char* name;
        std::vector<TestElement> elements;
        std::vector<std::string> batches;
    };
    // The elements are one unit wide, so only the first row has an overlap: 0 to 1 against 0.5 to
    // 1.5. The other rows are free to join elements across the one between them.
    std::vector<Row> rows;
    // A later record over an earlier one draws after every record below it, whatever its material.
    rows.push_back({"overlap",
                    {MakeElement(1, 0, 0, 0), MakeElement(2, 0, 0.5f, 0), MakeElement(3, 0, 10, 0)},
                    {"1:4", "3:4", "2:4"}});
    // Two of one material with another between them in hierarchy order that touches neither.
    rows.push_back({"material between",
                    {MakeElement(5, 0, 0, 0), MakeElement(6, 0, 10, 0), MakeElement(5, 0, 20, 0)},
                    {"5:8", "6:4"}});
    // Equal materials of different textures break the batch.
    rows.push_back({"texture change",
                    {MakeElement(5, 7, 0, 0), MakeElement(5, 8, 10, 0), MakeElement(5, 7, 20, 0)},
                    {"5:8", "5:4"}});
    // The row is not const because RecordsOf writes the vertex pointers into its elements.
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<CanvasRenderRecord> records = RecordsOf(row.elements);
        BatchedMesh batches;
        batches.Build(records.data(), (int)records.size(), 1.0f, false, false);
        EXPECT_EQ(Describe(batches), row.batches);
        ASSERT_EQ(batches.GetMeshCount(), 1);
        Mesh& mesh = *batches.GetMesh();
        EXPECT_STREQ(mesh.GetName(), "BatchedMesh");
        // The batches of a row share the one mesh, with a submesh for each.
        EXPECT_EQ(mesh.GetSubMeshCount(), (uint32_t)row.batches.size());
    }
}

TEST_F(BatchedMeshTest, QuadsAreIndexedInBatchOrderAndPlacedByTheRecordMatrix)
{
    std::vector<TestElement> elements = {MakeElement(1, 0, 0, 0, 2), MakeElement(2, 0, 5, 0)};
    elements[1].record.matrix.SetTranslate(Vector3f(100, 200, 3));
    std::vector<CanvasRenderRecord> records = RecordsOf(elements);
    BatchedMesh batches;
    // Both flags are on here because the normals and the second UV set are read back below.
    batches.Build(records.data(), (int)records.size(), 1.0f, true, true);
    Mesh& mesh = *batches.GetMesh();
    ASSERT_EQ(mesh.GetVertexCount(), 12u);
    std::vector<int> first, second;
    mesh.GetIndices(first, 0);
    mesh.GetIndices(second, 1);
    // A quad whose first vertex is v gives v, v+1, v+2, v+2, v+3, v. Indices count through the
    // whole mesh, so the second batch, which follows 8 vertices, starts at 8 and not at 0.
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(second, (std::vector<int>{8, 9, 10, 10, 11, 8}));
    std::vector<Vector3f> positions(12), normals(12);
    std::vector<Vector2f> own(12);
    mesh.GetVertices(positions.data());
    mesh.GetNormals(normals.data());
    mesh.GetUv(1, own.data());
    // The quad's first corner, (5, 0, 0), moved by the record's translation (100, 200, 3).
    EXPECT_EQ(positions[8], Vector3f(105, 200, 3));
    EXPECT_EQ(own[8], Vector2f(5, 0)) << "position UVs: the position before the matrix";
    EXPECT_EQ(normals[0], Vector3f(0, 0, -1));
    // 12 + 4 + 8 = 24 bytes: the normals and position UVs are present in this mesh, yet must not
    // widen stream 0.
    EXPECT_EQ(mesh.GetVertexData().GetStream(0).stride, 24u) << "position, colour, texture coordinate";
}

TEST_F(BatchedMeshTest, VertexColoursTakeTheRecordAndCanvasAlpha)
{
    struct Row
    {
        ColorRGBA32 vertex, record;
        float alpha;
        ColorRGBA32 expected;
    };
    // The canvas alpha scales the alpha channel alone: 255 * 0.5 = 127.5 is rounded to 128 while
    // the colour stays 255. The record's colour scales channel by channel: 200 * 127 / 255 = 99.6
    // gives 100, and 200 * 64 / 255 = 50.2 gives 50.
    for (const Row& row : {Row{ColorRGBA32(10, 20, 30, 255), ColorRGBA32(255, 255, 255, 255), 1.0f,
                               ColorRGBA32(10, 20, 30, 255)},
                           Row{ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255), 0.5f,
                               ColorRGBA32(255, 255, 255, 128)},
                           Row{ColorRGBA32(200, 200, 200, 200), ColorRGBA32(127, 0, 255, 64), 1.0f,
                               ColorRGBA32(100, 0, 200, 50)}})
    {
        EXPECT_EQ(BatchedMesh::TintVertexColor(row.vertex, row.record, row.alpha), row.expected);
    }
    // Written into the mesh as such.
    std::vector<TestElement> elements = {MakeElement(1, 0, 0, 0)};
    elements[0].record.color = ColorRGBA32(255, 255, 255, 255);
    std::vector<CanvasRenderRecord> records = RecordsOf(elements);
    BatchedMesh batches;
    batches.Build(records.data(), 1, 0.5f, false, false);
    std::vector<ColorRGBA32> colors(4);
    batches.GetMesh()->GetColors32(colors.data());
    EXPECT_EQ(colors[0], ColorRGBA32(255, 255, 255, 128));
    // 0.5 is exact in a float, so plain equality is enough to show that Build kept its alpha.
    EXPECT_EQ(batches.GetLastAlpha(), 0.5f);
}

TEST_F(BatchedMeshTest, BatchesAreCutAtTheLimitOf16BitIndices)
{
    // 16,385 quads of one material: 65,536 vertices in the first mesh, 4 in a second.
    std::vector<TestElement> elements = {MakeElement(1, 0, 0, 0, 16385), MakeElement(1, 0, 0, 5, 1, 3)};
    std::vector<CanvasRenderRecord> records = RecordsOf(elements);
    BatchedMesh batches;
    batches.Build(records.data(), (int)records.size(), 1.0f, false, false);
    // 16,385 quads are 65,540 vertices, and indices 0 to 65,535 reach only 65,536 of them. The
    // last quad's 4 go to the second batch, where the second record adds 4 more; the other 3 of
    // its 7 make no quad.
    EXPECT_EQ(Describe(batches), (std::vector<std::string>{"1:65536", "1:8"}))
        << "the partial quad is left out";
    ASSERT_EQ(batches.GetMeshCount(), 2);
    EXPECT_EQ(batches.GetMesh(0)->GetVertexCount(), 65536u);
    EXPECT_EQ(batches.GetMesh(1)->GetVertexCount(), 8u);
    EXPECT_EQ(batches.GetBatchMesh(1), batches.GetMesh(1));
    // Submesh numbers start again in each mesh, so batch 1 is submesh 0 of mesh 1.
    EXPECT_EQ(batches.GetBatchSubMesh(1), 0);
    std::vector<int> indices;
    batches.GetMesh(1)->GetIndices(indices, 0);
    // Indices start again as well: they are relative to the second mesh, not to the records.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    std::vector<Vector3f> positions(8);
    batches.GetMesh(1)->GetVertices(positions.data());
    EXPECT_EQ(positions[0], Vector3f(16384, 0, 0)) << "the first record's last quad";
    EXPECT_EQ(positions[4], Vector3f(0, 5, 0));
}

TEST_F(BatchedMeshTest, NestedCanvasesAndNoRecords)
{
    BatchedMesh none;
    none.Build(nullptr, 0, 1.0f, false, false);
    EXPECT_EQ(none.GetBatchCount(), 0);
    // Building from no records leaves an empty mesh, not a null one.
    ASSERT_NE(none.GetMesh(), nullptr);
    EXPECT_EQ(none.GetMesh()->GetVertexCount(), 0u);

    std::vector<CanvasRenderRecord> nested(2);
    for (CanvasRenderRecord& record : nested)
        record.nestedCanvas = 1;
    BatchedMesh placeholders;
    placeholders.Build(nested.data(), 2, 1.0f, false, false);
    // Placeholders are not merged even when they are neighbours. Each keeps its own batch and an
    // empty submesh, so batch and submesh numbers stay in step.
    EXPECT_EQ(Describe(placeholders), (std::vector<std::string>{"nested", "nested"}));
    EXPECT_EQ(placeholders.GetMesh()->GetSubMeshCount(), 2u);
    EXPECT_EQ(placeholders.GetMesh()->GetVertexCount(), 0u);
    EXPECT_EQ(placeholders.GetBatchMaterial(0), 0);
}

TEST_F(BatchedMeshTest, ATextureRecordGivesItsBatchAPropertyBlock)
{
    Texture2D* texture = MakeTexture(4, 4);
    // A record names its texture by instance ID. The first ID belongs to a texture, the second to
    // a shader, which must yield no property block instead of being taken for a texture.
    std::vector<TestElement> elements = {MakeElement(1, texture->GetInstanceID(), 0, 0),
                                         MakeElement(2, m_TextureShader->GetInstanceID(), 10, 0)};
    std::vector<CanvasRenderRecord> records = RecordsOf(elements);
    BatchedMesh batches;
    batches.Build(records.data(), 2, 1.0f, false, false);
    ASSERT_NE(batches.GetBatchProperties(0), nullptr);
    EXPECT_EQ(batches.GetBatchProperties(0)->GetProperties().size(), 1u);
    EXPECT_EQ(batches.GetBatchProperties(1), nullptr) << "an object that is not a texture";
    // Clear takes away the meshes along with the list of batches.
    batches.Clear();
    EXPECT_EQ(batches.GetBatchCount(), 0);
    EXPECT_EQ(batches.GetMeshCount(), 0);
}
