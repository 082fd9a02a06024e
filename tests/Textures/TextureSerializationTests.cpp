/*
 * Writes textures to memory, reads them back into new objects and compares the two. The expected
 * field lists pin the stream layout: names, types, order and flags. The tests for bad data rely on
 * that layout, since they overwrite single integers at fixed byte offsets in a good stream. A
 * stream whose fields disagree with its image data must give a texture without pixels and a
 * message, not a failed read.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// What is expected of one direct child of an object's type tree.
struct TextureStreamField
{
    const char* name;
    const char* type;
    uint32_t metaFlags;
};

// Compares the top-level fields in stream order. It does not go down into nested types, so the
// members of GLTextureSettings are not covered.
void ExpectTextureStreamFields(Object& object, const std::vector<TextureStreamField>& fields)
{
    TypeTree tree;
    BuildObjectTypeTree(object, tree, 0);
    // Stops the loop from indexing past the expected list. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(tree.m_Children.size(), fields.size());
    size_t i = 0;
    for (const TypeTree& child : tree.m_Children)
    {
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(child.m_Name, fields[i].name);
        EXPECT_EQ(child.m_Type, fields[i].type);
        // Bits 0x4000 and 0x8000 are masked out, so the expected flags leave them aside.
        EXPECT_EQ(child.m_MetaFlag & ~(0x4000u | 0x8000u), fields[i].metaFlags);
        ++i;
    }
}

// The bytes of one int field, found after the name by its offset.
void PatchTextureStreamInt(dynamic_array<uint8_t>& bytes, size_t offset, int32_t value)
{
    // Writes in the byte order of the machine and does not check the offset: the caller must leave
    // room for 4 bytes.
    std::memcpy(bytes.data() + offset, &value, 4);
}
} // namespace

TEST(TextureSerialization, Texture2DRoundTrip)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    texture->SetName("brick");
    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGB24, Texture2D::kInitMipMaps, 2));
    // The size is that of one image, so it is doubled to fill both. Steps of 7 repeat only after
    // 256 bytes, so shifted or swapped data would not compare equal.
    for (int i = 0; i < texture->GetCompleteImageSize() * 2; ++i)
        texture->GetRawImageData()[i] = (uint8_t)(i * 7);
    // Differs from the bilinear filter a new texture has, so a field lost on the way would show up
    // in the copy.
    texture->GetSettings().m_FilterMode = kTexFilterTrilinear;
    texture->GetSettings().m_MipBias = -0.5f;
    texture->SetStoredColorSpaceNoApply(1);

    ExpectTextureStreamFields(*texture, {{"m_Name", "string", 1},
                                         {"m_Width", "int", 16},
                                         {"m_Height", "int", 16},
                                         {"m_CompleteImageSize", "int", 16},
                                         {"m_TextureFormat", "int", 1},
                                         {"m_MipMap", "bool", 16},
                                         {"m_IsReadable", "bool", 0},
                                         {"m_ReadAllowed", "bool", 16},
                                         {"m_ImageCount", "int", 16},
                                         {"m_TextureDimension", "int", 1},
                                         {"m_TextureSettings", "GLTextureSettings", 0},
                                         {"m_LightmapFormat", "int", 0},
                                         {"m_ColorSpace", "int", 0},
                                         {"image data", "TypelessData", 0}});

    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*texture, bytes, 0);
    TestTexturePtr<Texture2D> copy = MakeTestTexture<Texture2D>();
    // Starts before the read, so a complaint about good data fails the test.
    LogCapture log;
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_STREQ(copy->GetName(), "brick");
    EXPECT_EQ(copy->GetDataWidth(), 4);
    EXPECT_EQ(copy->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_TRUE(copy->HasMipMap());
    EXPECT_EQ(copy->GetImageCount(), 2);
    EXPECT_EQ(copy->GetDimension(), 2);
    EXPECT_EQ(copy->GetSettings().m_FilterMode, kTexFilterTrilinear);
    EXPECT_EQ(copy->GetSettings().m_MipBias, -0.5f);
    EXPECT_EQ(copy->GetStoredColorSpace(), 1);
    // Nobody asked for an upload of the copy, so the device size must already be worked out by the
    // read.
    EXPECT_EQ(copy->GetGLWidth(), 4);
    ASSERT_TRUE(copy->HasPixels());
    EXPECT_EQ(std::memcmp(copy->GetRawImageData(), texture->GetRawImageData(),
                          (size_t)texture->GetCompleteImageSize() * 2),
              0);
    // Writing the copy again and comparing whole streams catches the fields not checked one by one
    // above, such as m_ReadAllowed.
    dynamic_array<uint8_t> again(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()),
              std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TEST(TextureSerialization, Texture2DDataThatDoesNotFitIsDropped)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    // A longer name could shift the offsets in the rows below. From 8 on, each int takes 4 bytes:
    // width 8, height 12, image size 16, format 20.
    texture->SetName("t"); // the name takes 8 bytes: m_Width is at 8, m_CompleteImageSize at 16
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    dynamic_array<uint8_t> good(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*texture, good, 0);

    struct Row
    {
        const char* name;
        size_t offset;
        int32_t value;
    };
    // The good stream holds 4 * 4 * 4 = 64 bytes of pixels. A width of 64 would need 64 * 4 * 4 =
    // 1024, and a stated size of 32 is half of what 4 x 4 needs.
    const Row rows[] = {
        {"a width larger than the data", 8, 64},
        {"a width past the largest texture", 8, 20000},
        {"an image size below what the size needs", 16, 32},
        {"an invalid format", 20, 17},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row patches its own copy, so only one field is wrong at a time.
        dynamic_array<uint8_t> bytes = good;
        PatchTextureStreamInt(bytes, row.offset, row.value);
        TestTexturePtr<Texture2D> copy = MakeTestTexture<Texture2D>();
        LogCapture log;
        ReadObjectFromMemory(*copy, bytes, 0);
        EXPECT_FALSE(copy->HasPixels());
        // The whole texture is dropped, not just the pixels: the width goes to 0, and the format
        // is a valid one even in the row that patched it.
        EXPECT_EQ(copy->GetDataWidth(), 0);
        EXPECT_TRUE(IsValidTextureFormat(copy->GetTextureFormat()));
        ASSERT_FALSE(log.Entries().empty());
        // The message can name the texture because m_Name comes before the damaged fields in the
        // stream.
        EXPECT_NE(log.Entries()[0].message.find("Texture2D 't': its image data"), std::string::npos);
        EXPECT_EQ(log.Entries()[0].instanceID, copy->GetInstanceID());
        copy->UploadTexture(false); // nothing to read past
    }
}

TEST(TextureSerialization, CubemapKeepsItsSourceTextures)
{
    TestTexturePtr<Cubemap> cubemap = MakeTestTexture<Cubemap>();
    EXPECT_EQ(cubemap->GetSourceTextures().size(), 6u);
    // One image is asked for, yet the cubemap ends up with six, as the count checked on the copy
    // shows.
    ASSERT_TRUE(cubemap->InitTexture(2, 2, kTexFormatRGBA32, 0, 1));
    // Three entries instead of the initial six show that the length comes from the stream. The
    // numbers are instance IDs; the test compares them and never looks up the objects.
    cubemap->GetSourceTextures().assign({PPtr<Texture2D>(12), PPtr<Texture2D>(14), PPtr<Texture2D>(16)});
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*cubemap, bytes, 0);
    TestTexturePtr<Cubemap> copy = MakeTestTexture<Cubemap>();
    ReadObjectFromMemory(*copy, bytes, 0);
    ASSERT_EQ(copy->GetSourceTextures().size(), 3u);
    EXPECT_EQ(copy->GetSourceTextures()[2].GetInstanceID(), 16);
    EXPECT_EQ(copy->GetImageCount(), 6);
    EXPECT_EQ(copy->GetDimension(), 4);
    TypeTree tree;
    BuildObjectTypeTree(*copy, tree, 0);
    // The cubemap's own field follows those it shares with Texture2D, after the image data.
    EXPECT_EQ(tree.m_Children.back().m_Name, "m_SourceTextures");
}

TEST(TextureSerialization, Texture3DRoundTripAndBadData)
{
    TestTexturePtr<Texture3D> volume = MakeTestTexture<Texture3D>();
    volume->SetName("v"); // m_Width at 8, m_Depth at 16, m_Format at 20, m_DataSize at 28
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatRGBA32, true));
    EXPECT_EQ(volume->CountMipmaps(), 3);
    // The depth halves with the other sides: 4 x 4 x 4, 2 x 2 x 2 and 1 x 1 x 1 pixels of 4 bytes
    // make 256 + 32 + 4 = 292.
    EXPECT_EQ(volume->GetDataSize(), 256u + 32u + 4u);
    for (uint32_t i = 0; i < volume->GetDataSize(); ++i)
        volume->GetImageData()[i] = (uint8_t)i;
    ExpectTextureStreamFields(*volume, {{"m_Name", "string", 1},
                                        {"m_Width", "int", 16},
                                        {"m_Height", "int", 16},
                                        {"m_Depth", "int", 16},
                                        {"m_Format", "unsigned int", 16},
                                        {"m_MipMap", "bool", 16},
                                        {"m_DataSize", "unsigned int", 16},
                                        {"m_TextureSettings", "GLTextureSettings", 0},
                                        {"image data", "TypelessData", 16}});
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*volume, bytes, 0);
    TestTexturePtr<Texture3D> copy = MakeTestTexture<Texture3D>();
    ReadObjectFromMemory(*copy, bytes, 0);
    ASSERT_EQ(copy->GetDataSize(), volume->GetDataSize());
    EXPECT_EQ(std::memcmp(copy->GetImageData(), volume->GetImageData(), volume->GetDataSize()), 0);
    // A texel is 1 / 4 of the width, and this has to be right after a read as well, not only after
    // InitTexture.
    EXPECT_FLOAT_EQ(copy->GetTexelSizeX(), 0.25f);

    // Pairs of byte offset and new value. A width of 8 needs 8 * 4 * 4 * 4 = 512 bytes for the
    // first level alone, more than the 292 stored. A depth of 3 needs fewer than are stored, so
    // too little data is not the only reason to refuse.
    for (auto [offset, value] : {std::pair<size_t, int32_t>{8, 8}, {16, 3}, {20, 12}})
    {
        SCOPED_TRACE(testing::Message() << "field at " << offset << " set to " << value);
        dynamic_array<uint8_t> bad = bytes;
        PatchTextureStreamInt(bad, offset, value);
        TestTexturePtr<Texture3D> broken = MakeTestTexture<Texture3D>();
        LogCapture log;
        ReadObjectFromMemory(*broken, bad, 0);
        // Pointer and size must be cleared together, or a loop over GetDataSize would read through
        // null.
        EXPECT_EQ(broken->GetImageData(), nullptr);
        EXPECT_EQ(broken->GetDataSize(), 0u);
        EXPECT_TRUE(log.Contains("Texture3D 'v': its image data"));
    }
}
