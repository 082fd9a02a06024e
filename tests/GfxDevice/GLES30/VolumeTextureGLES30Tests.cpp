// Volume textures on the OpenGL ES 3.0 device: every level uploaded, read back slice by slice
// through a framebuffer layer.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kFormatRGBA32 = 4;
constexpr int kFormatARGB32 = 5;
constexpr int kFormatDXT1 = 10;

// One slice of one level as RGBA8 through a framebuffer layer.
std::vector<uint8_t> ReadSlice(GLuint texture, int level, int slice, int width, int height)
{
    // The framebuffer bound on entry is put back at the end, so the device's own target is
    // undisturbed by the readback.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture, level, slice);
    // An incomplete framebuffer yields an empty vector, which the caller's size check catches. The
    // fill keeps bytes that were never written from passing as zeros.
    std::vector<uint8_t> pixels((size_t)width * height * 4, 0xCD);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    else
        pixels.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previous);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

// Queries whichever volume texture is bound on the active unit, so it belongs right after a device
// call that leaves the texture in question bound.
GLint Texture3DParameter(GLenum parameter)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_3D, parameter, &value);
    return value;
}

// Bytes that differ per texel, slice and level.
std::vector<uint8_t> VolumeBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    // Since 7 is odd, the values repeat only after 256 bytes. The 208 bytes of the first test are
    // thus all different, and a wrong slice, level or channel order shows up.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = (uint8_t)(i * 7 + 3);
    return bytes;
}
} // namespace

TEST_F(GLES30DeviceTest, VolumeTexturesUploadEveryLevelAndSlice)
{
    // 4 x 4 x 3 and its 2 x 2 x 1 level, RGBA32 straight, ARGB32 converted slice by slice.
    const size_t level0 = 4 * 4 * 3 * 4, level1 = 2 * 2 * 1 * 4;
    const std::vector<uint8_t> source = VolumeBytes(level0 + level1);
    struct Row
    {
        const char* name;
        int format;
        int rotate; // the source byte of channel c is (c + rotate) % 4 of the same texel
    };
    // For ARGB32 red is byte 1 of the source texel, and alpha, channel 3, wraps to (3 + 1) % 4 =
    // 0.
    const Row rows[] = {{"RGBA32", kFormatRGBA32, 0}, {"ARGB32 converted", kFormatARGB32, 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const TextureID texture = Device().CreateTextureID();
        LogCapture log;
        Device().UploadTexture3D(texture, source.data(), (int)source.size(), 4, 4, 3, row.format, 2, 0);
        EXPECT_TRUE(log.Entries().empty());
        const GLuint name = Device30().GetGLTextureName(texture);
        ASSERT_NE(name, 0u);
        // Two levels were uploaded, so the highest index is 1. The upload has left the texture
        // bound for this query.
        EXPECT_EQ(Texture3DParameter(GL_TEXTURE_MAX_LEVEL), 1);
        struct Slice
        {
            int level, slice, size;
            size_t offset;
        };
        // A 4 x 4 slice takes 64 bytes, so the first level's slices start at 0, 64 and 128, and
        // the second level follows at 192.
        const Slice slices[] = {{0, 0, 4, 0}, {0, 1, 4, 64}, {0, 2, 4, 128}, {1, 0, 2, level0}};
        for (const Slice& slice : slices)
        {
            SCOPED_TRACE(testing::Message() << "level " << slice.level << " slice " << slice.slice);
            const std::vector<uint8_t> read =
                ReadSlice(name, slice.level, slice.slice, slice.size, slice.size);
            // Stops before the loop when the slice could not be read, as the vector is then empty.
            ASSERT_EQ(read.size(), (size_t)slice.size * slice.size * 4);
            for (size_t i = 0; i < read.size(); ++i)
            {
                // In the ARGB32 row, byte 0 of slice 1 is compared with source byte 64 + 0 + 1 =
                // 65, whose value is (65 * 7 + 3) % 256 = 202.
                const size_t texel = i / 4, channel = i % 4;
                ASSERT_EQ(read[i], source[slice.offset + texel * 4 + (channel + row.rotate) % 4])
                    << "byte " << i;
            }
        }
        Device().DeleteTexture(texture);
    }
}

TEST_F(GLES30DeviceTest, VolumeTextureErrorsAndParameters)
{
    // 256 bytes, exactly the first level of a 4 x 4 x 4 RGBA32 volume. The next level would need 2
    // * 2 * 2 * 4 = 32 more, so a request for three levels runs short at level 1.
    const std::vector<uint8_t> source = VolumeBytes(4 * 4 * 4 * 4);
    struct Row
    {
        const char* name;
        int format;
        int dataSize;
        const char* error;
        int maxLevel; // -1: not set
    };
    const Row rows[] = {
        {"compressed", kFormatDXT1, (int)source.size(), "Compressed 3D textures are not supported!", -1},
        // The second level does not fit: the first stays defined.
        {"too short", kFormatRGBA32, 4 * 4 * 4 * 4, "Texture data too short for mip level 1", 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const TextureID texture = Device().CreateTextureID();
        LogCapture log;
        Device().UploadTexture3D(texture, source.data(), row.dataSize, 4, 4, 4, row.format, 3, 0);
        EXPECT_TRUE(log.Contains(row.error));
        // The compressed row is marked -1 because its upload is refused and no level limit is set
        // to compare.
        if (row.maxLevel >= 0)
        {
            EXPECT_EQ(Texture3DParameter(GL_TEXTURE_MAX_LEVEL), row.maxLevel);
        }
        Device().DeleteTexture(texture);
    }

    // Sampler settings reach the volume target, the third wrap axis included.
    const TextureID texture = Device().CreateTextureID();
    // One level uses up the 256 bytes exactly, so this upload does not run short.
    Device().UploadTexture3D(texture, source.data(), (int)source.size(), 4, 4, 4, kFormatRGBA32, 1, 0);
    // Clamping and nearest filtering both differ from the GL defaults, repeat and linear, so the
    // checks below cannot pass on an untouched texture.
    Device().SetTextureParams(texture, kTexDim3D, 0, 1, 1, false, 0);
    EXPECT_EQ(Texture3DParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Texture3DParameter(GL_TEXTURE_WRAP_R), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Texture3DParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    // Switches both settings the other way, which shows that a later call replaces the earlier
    // state.
    Device().SetTextureParams(texture, kTexDim3D, 1, 0, 1, false, 0);
    EXPECT_EQ(Texture3DParameter(GL_TEXTURE_WRAP_R), GL_REPEAT);
    EXPECT_EQ(Texture3DParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    Device().DeleteTexture(texture);
}
