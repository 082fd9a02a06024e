/*
 * Checks how a Sprite turns its rect, pivot and scale into bounds, how its render data derives UVs
 * from vertex positions, which vertex channels it reports, and how its geometry behaves when
 * written and read back. Tests that need geometry put positions and indices straight into the
 * render data. Where UVs matter, the texture reference, settings and UV transform must be in place
 * before FinishLoading, because that call derives the UVs from them. Reading serialized bytes
 * restores the inputs, so FinishLoading has to follow each read before UVs are looked at.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Textures/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace
{
// Replaces the whole geometry and gives each vertex a zero UV, so a UV other than zero seen later
// must have been derived after this call. Indices are copied as given, which lets a test pass none
// or repeat one.
void SetSpriteGeometry(Sprite& sprite, const std::vector<Vector3f>& positions,
                       const std::vector<uint16_t>& indices)
{
    SpriteRenderData& data = sprite.GetRenderData();
    data.vertices.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        data.vertices[i].vertex = SpriteVertex{positions[i], Vector2f(0.0f, 0.0f)};
    data.indices.assign(indices.begin(), indices.end());
}
} // namespace

TEST(Sprite, BoundsComeFromTheRectAndPivot)
{
    struct Row
    {
        const char* name;
        Rectf rect;
        // In pixels, passed to SetOffset and divided by pixelsToUnits. The offset field below is
        // in units instead, goes to GetBounds and moves the centre undivided.
        Vector2f pivotOffset;
        Vector4f border;
        float pixelsToUnits;
        Vector2f offset;
        Vector3f centre;
        Vector3f extent;
    };
    const Row rows[] = {
        {"a new sprite is flat and centred", Rectf(), Vector2f(0, 0), Vector4f(0, 0, 0, 0), 100,
         Vector2f(0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0.1f)},
        {"the pivot moves the box against its offset", Rectf(0, 0, 200, 100), Vector2f(20, -10),
         Vector4f(0, 0, 0, 0), 100, Vector2f(0, 0), Vector3f(-0.2f, 0.1f, 0), Vector3f(1, 0.5f, 0.1f)},
        {"the rect's position in the texture does not matter", Rectf(64, 32, 200, 100), Vector2f(0, 0),
         Vector4f(0, 0, 0, 0), 100, Vector2f(0, 0), Vector3f(0, 0, 0), Vector3f(1, 0.5f, 0.1f)},
        {"borders do not change the bounds", Rectf(0, 0, 200, 100), Vector2f(0, 0), Vector4f(10, 20, 30, 40),
         100, Vector2f(0, 0), Vector3f(0, 0, 0), Vector3f(1, 0.5f, 0.1f)},
        {"pixels per unit scale everything", Rectf(0, 0, 64, 32), Vector2f(16, 0), Vector4f(0, 0, 0, 0), 32,
         Vector2f(0, 0), Vector3f(-0.5f, 0, 0), Vector3f(1, 0.5f, 0.1f)},
        {"an offset moves the centre", Rectf(0, 0, 100, 100), Vector2f(0, 0), Vector4f(0, 0, 0, 0), 100,
         Vector2f(2, 3), Vector3f(2, 3, 0), Vector3f(0.5f, 0.5f, 0.1f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Sprite> sprite = MakeTestTexture<Sprite>();
        // The first row has an empty rect, so it skips the setters and checks the values a sprite
        // is created with.
        if (row.rect.width > 0)
        {
            sprite->SetRect(row.rect);
            sprite->SetOffset(row.pivotOffset);
            sprite->SetBorder(row.border);
            sprite->SetPixelsToUnits(row.pixelsToUnits);
        }
        // The extent is half the rect size in units and the centre is minus the pivot offset in
        // units. A 64 x 32 rect at 32 pixels per unit gives 64 / 32 / 2 = 1 and 0.5, and a pivot
        // offset of 16 gives -16 / 32 = -0.5. The depth extent is 0.1 in each row, even for an
        // empty rect.
        const AABB bounds = sprite->GetBounds(row.offset);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(bounds.m_Center[axis], row.centre[axis], 1e-6f);
            EXPECT_NEAR(bounds.m_Extent[axis], row.extent[axis], 1e-6f);
        }
    }
}

TEST(Sprite, UVsComeFromThePositionsThroughTheTransform)
{
    struct Row
    {
        const char* name;
        int npotSupport;
        int width;
        int height;
        uint32_t settings;
        bool withTexture;
        Vector2f uv;
        // Stays true only in the row that has the UV bit but no texture. Without the bit there is
        // nothing to derive, so the flag is cleared although the UVs remain zero.
        bool dirtyAfter;
    };
    // The vertex is (1, 2) and the transform holds x scale, x offset, y scale, y offset. So u = (1
    // * 100 + 64) / 256 = 0.640625 and v = (2 * 100 + 32) / 128 = 1.8125. On a device without
    // support for such sizes, 100 x 60 is divided as 128 x 64.
    const Row rows[] = {
        {"power-of-two texture", kNPOTFull, 256, 128, 0x80, true, Vector2f(0.640625f, 1.8125f), false},
        {"a device that samples any size divides by the data size", kNPOTFull, 100, 60, 0x80, true,
         Vector2f(164.0f / 100.0f, 232.0f / 60.0f), false},
        {"a device that cannot divides by the allocated size", kNPOTNone, 100, 60, 0x80, true,
         Vector2f(164.0f / 128.0f, 232.0f / 64.0f), false},
        {"without the packed UV bit the UVs stay zero", kNPOTFull, 256, 128, 0x7F, true, Vector2f(0, 0),
         false},
        {"without a texture the UVs wait", kNPOTFull, 256, 128, 0x80, false, Vector2f(0, 0), true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Declared before the texture and sprite, so it is destroyed after them. The capability is
        // set before InitTexture so that the texture is created under the row's device limits.
        RecordingTextureDeviceScope device;
        device->GetGraphicsCaps().npotSupport = row.npotSupport;
        TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
        ASSERT_TRUE(
            texture->InitTexture(row.width, row.height, kTexFormatARGB32, Texture2D::kInitMipMaps, 1));
        TestTexturePtr<Sprite> sprite = MakeTestTexture<Sprite>();
        // One vertex is enough here; the three indices all name it and so stay in range.
        SetSpriteGeometry(*sprite, {Vector3f(1, 2, 0)}, {0, 0, 0});
        SpriteRenderData& data = sprite->GetRenderData();
        if (row.withTexture)
            data.texture = PPtr<Texture2D>(texture->GetInstanceID());
        data.settingsRaw = row.settings;
        data.uvTransform = Vector4f(100, 64, 100, 32);
        sprite->FinishLoading(0);
        EXPECT_FLOAT_EQ(data.GetVertices()[0].uv.x, row.uv.x);
        EXPECT_FLOAT_EQ(data.GetVertices()[0].uv.y, row.uv.y);
        EXPECT_EQ(data.m_UVsDirty, row.dirtyAfter);
    }
}

TEST(Sprite, VertexChannelsAreWhatTheSpriteCanSupply)
{
    // Position, normal, UV1 and tangent asked: position, normal, colour, UV0, tangent given.
    EXPECT_EQ(SpriteRenderData::GetVertexChannels(0x01 | 0x02 | 0x10 | 0x20), 0x2Fu);
    // With nothing asked, position, colour and UV0 still come back (0x01 + 0x04 + 0x08). Normal
    // and tangent appear on request, while UV1 (0x10) is dropped even when asked for.
    EXPECT_EQ(SpriteRenderData::GetVertexChannels(0), 0x0Du);
    EXPECT_EQ(SpriteRenderData::GetVertexChannels(0x3F), 0x2Fu);
}

TEST(Sprite, SerializedGeometryRoundTripsAndBadIndicesAreRefused)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(256, 128, kTexFormatARGB32, 0, 1));
    TestTexturePtr<Sprite> sprite = MakeTestTexture<Sprite>();
    sprite->SetName("leaf");
    sprite->SetRect(Rectf(0, 0, 200, 100));
    SetSpriteGeometry(*sprite, {Vector3f(1, 2, 0), Vector3f(0, 0, 0), Vector3f(1, 0, 0)}, {0, 1, 2});
    sprite->GetRenderData().texture = PPtr<Texture2D>(texture->GetInstanceID());
    sprite->GetRenderData().settingsRaw = 0x80;
    sprite->GetRenderData().uvTransform = Vector4f(100, 64, 100, 32);

    TypeTree tree;
    BuildObjectTypeTree(*sprite, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    // The names are compared in sequence, so reordering the serialized fields fails here as well
    // as renaming them.
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Rect", "m_Offset", "m_Border", "m_PixelsToUnits",
                                               "m_Extrude", "m_RD"}));
    EXPECT_EQ(std::next(tree.m_Children.begin())->m_Version, 2) << "rectangles carry type version 2";

    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*sprite, bytes, 0);
    // Positions only: three floats a vertex.
    TestTexturePtr<Sprite> copy = MakeTestTexture<Sprite>();
    {
        // The inner block ends this capture right after the read, keeping it apart from the one
        // that later expects a message.
        LogCapture log;
        ReadObjectFromMemory(*copy, bytes, 0);
        EXPECT_TRUE(log.Entries().empty());
    }
    copy->FinishLoading(0);
    // This reference points into copy's render data, so the checks after the second read see the
    // reloaded values through it.
    const SpriteRenderData& data = copy->GetRenderData();
    ASSERT_EQ(data.GetVertexCount(), 3u);
    EXPECT_TRUE(data.IsDrawable());
    EXPECT_FLOAT_EQ(data.GetVertices()[0].uv.x, 0.640625f);
    EXPECT_FLOAT_EQ(data.GetVertices()[0].uv.y, 1.8125f);
    EXPECT_EQ(copy->GetRect().width, 200.0f);
    // Read again (a reload from disk): positions only, and the UVs are derived once more.
    ReadObjectFromMemory(*copy, bytes, 0);
    // Needed again because the read brings back positions only.
    copy->FinishLoading(0);
    EXPECT_FLOAT_EQ(data.GetVertices()[0].uv.x, 0.640625f);

    // An index past the vertices would make the renderer read beyond them.
    sprite->GetRenderData().indices[2] = 7;
    // With three vertices the valid indices are 0 to 2. The write itself accepts the 7; the
    // refusal is expected when the bytes are read.
    WriteObjectToMemory(*sprite, bytes, 0);
    TestTexturePtr<Sprite> bad = MakeTestTexture<Sprite>();
    LogCapture log;
    ReadObjectFromMemory(*bad, bytes, 0);
    // An assertion, because the next line reads the first entry. Exactly one message is expected
    // for the single bad index.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("index 7 names no vertex"), std::string::npos);
    EXPECT_FALSE(bad->GetRenderData().IsDrawable());
}

TEST(Sprite, EmptyIndicesAreNotDrawable)
{
    TestTexturePtr<Sprite> sprite = MakeTestTexture<Sprite>();
    SetSpriteGeometry(*sprite, {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {});
    EXPECT_FALSE(sprite->GetRenderData().IsDrawable());
    // A single index is enough to count as drawable, so the check does not ask for a full
    // triangle.
    sprite->GetRenderData().indices.push_back(0);
    EXPECT_TRUE(sprite->GetRenderData().IsDrawable());
}
