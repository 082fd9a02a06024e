// The OpenGL ES devices' shared textures: GL names made on first use, 2D and cube uploads with
// their mip chains (compressed, decoded on the CPU or converted when the context cannot take the
// format), sub-rectangles, sampler parameters and deletion.

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ITextureImages.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr GLenum kGlesTextureMaxLevelApple = 0x813D;
constexpr GLenum kGlesTextureMaxAnisotropy = 0x84FE;

// Both upload paths ask this one function, so a sub-rectangle given the same colour space as the
// full upload picks its GL format from the same column of the format table.
bool GlesTextureUploadIsSrgb(int colorSpace)
{
    return UsesSrgbUploadFormat(colorSpace, GetDeviceCapabilities().hasSRGB);
}
} // namespace

// A name of 0 means the texture has none yet. The new name is registered with m_Device at once, so
// later lookups, binds and the deletion all find the same one.
unsigned GlesDeviceCore::EnsureGLTexture(TextureID texture)
{
    GLuint name = (GLuint)m_Device.GetNativeTextureID(texture);
    if (name == 0)
    {
        GLES_CALL(glGenTextures)(1, &name);
        m_Device.RegisterNativeTexture(texture, (intptr_t)name);
    }
    return name;
}

// Texture memory records are keyed by a tagged handle: an odd value, never an object's address.
const void* GlesDeviceCore::TextureUploadMemoryKey(TextureID texture)
{
    // The shift makes room for the tag: texture 3 gives 0x35 and texture 4 gives 0x45. Tracking
    // and untracking must both go through this function, or a record would never be found again.
    return reinterpret_cast<const void*>(((uintptr_t)texture << 4) | 0x5);
}

void GlesDeviceCore::BindUploadTexture(TextureID texture, int dimension)
{
    // The bind goes through the device rather than straight to glBindTexture, so the device's
    // record of what each unit holds stays true.
    m_Device.SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    // The 3.0 device's SetTexture leaves the active unit alone when unit 0 holds the texture
    // already; the upload goes to the active unit's texture, so that must be unit 0.
    ActivateTextureUnit(0);
    // Rows are handed over tightly packed. With GL's default alignment of 4, a row of three RGB
    // pixels, 9 bytes long, would be read as 12 and the image would shear.
    GLES_CALL(glPixelStorei)(GL_UNPACK_ALIGNMENT, 1);
}

// Common start of a full upload: the old memory record goes, a GL name is made if needed and the
// texture is bound for the calls that follow. The caller records the new size under the returned
// key when it is done.
const void* GlesDeviceCore::BeginTextureUpload(TextureID texture, int dimension)
{
    const void* key = TextureUploadMemoryKey(texture);
    UntrackExternalAllocation(key);
    EnsureGLTexture(texture);
    BindUploadTexture(texture, dimension);
    return key;
}

// Gives the byte size of one level, or 0 after logging when the format has no size or the data
// runs out. Callers treat 0 as the end of the chain.
int GlesDeviceCore::CheckedLevelSize(int width, int height, int format, int dataSize, int offset, int level)
{
    const int levelSize = GetTextureImages().ImageSize(width, height, format);
    if (levelSize <= 0)
    {
        ErrorString(FormatString("Format not supported: %u!", (unsigned)format));
        return 0;
    }
    // Comparing with what is left avoids adding offset and levelSize, which could overflow. With
    // 100 bytes, offset 80 and a level of 64, 64 > 20 fails and the message reads 20 of 64 bytes.
    if (levelSize > dataSize - offset)
    {
        ErrorString(FormatString("Texture data too short for mip level %d (%d of %d bytes, format %d)", level,
                                 std::max(dataSize - offset, 0), levelSize, format));
        return 0;
    }
    return levelSize;
}

bool GlesDeviceCore::CheckCubeFaces(int dataSize, int faceDataSize)
{
    // The product is taken in 64 bits: six faces of 400,000,000 bytes make 2,400,000,000, which an
    // int cannot hold.
    if ((int64_t)faceDataSize * 6 <= dataSize)
        return true;
    ErrorString(
        FormatString("Cube map data too short (%d bytes for six faces of %d)", dataSize, faceDataSize));
    return false;
}

// Returns the byte size the rectangle needs, or 0 after logging. An unsupported format and short
// data share one message, told apart by the needed size it prints.
int GlesDeviceCore::CheckedRectangleSize(int width, int height, int format, int dataSize)
{
    const int sourceSize = GetTextureImages().ImageSize(width, height, format);
    if (sourceSize > 0 && sourceSize <= dataSize)
        return sourceSize;
    ErrorString(FormatString("Texture data too short for a %dx%d rectangle (%d of %d bytes, format %d)",
                             width, height, dataSize, sourceSize, format));
    return 0;
}

// Walks the source chain from its largest level and sends each wanted level to target, which must
// already be bound. It returns the source bytes passed over, skipped and dropped levels included,
// and counts in defined only the levels GL received. An error ends the walk but keeps the levels
// sent so far. The caller owns buffer so that several calls can reuse its memory.
int GlesDeviceCore::UploadMipChain(unsigned target, const uint8_t* data, int dataSize, int width, int height,
                                   int format, int mipCount, int skip, bool fullTexture, int colorSpace,
                                   std::vector<uint8_t>& buffer, int& defined)
{
    const GLES20UploadFormat upload = GetUploadFormatGLES20(format);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const ITextureImages& images = GetTextureImages();
    const bool srgb = GlesTextureUploadIsSrgb(colorSpace);
    int recorded = 0;
    int dropped = 0;
    defined = 0;
    int offset = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int levelSize = CheckedLevelSize(width, height, format, dataSize, offset, level);
        if (levelSize == 0)
            break;
        const uint8_t* source = data + offset;
        // Only full 2D textures drop levels above the GPU's limit. With a limit of 4096, an 8192
        // wide texture and no skip, level 0 is dropped and level 1 becomes GL level 1 - 0 - 1 = 0.
        const bool tooLarge = fullTexture && (width > caps.maxTextureSize || height > caps.maxTextureSize);
        // Levels already left out by skip are not counted as dropped as well; otherwise they would
        // be subtracted twice and glLevel would go negative.
        if (tooLarge && level >= skip)
            ++dropped;
        if (level >= skip && !tooLarge)
        {
            const int glLevel = level - skip - dropped;
            const uint8_t* pixels = source;
            if (upload.decompress)
            {
                // Decoders write whole 4x4 blocks; decode into a padded image, then pack the rows to
                // the level's width, as ES 2.0 cannot unpack with a row length.
                const int paddedWidth = std::max(width, 4), paddedHeight = std::max(height, 4);
                const size_t paddedSize = (size_t)paddedWidth * paddedHeight * 4;
                if (buffer.size() < paddedSize)
                    buffer.resize(paddedSize);
                // The buffer still holds the previous level or face, so it is cleared before
                // decoding. It only grows, which is why the fill covers paddedSize and not the
                // whole vector.
                std::fill(buffer.begin(), buffer.begin() + paddedSize, 0);
                if (!images.Decompress(format, width, height, source, paddedWidth, paddedHeight,
                                       buffer.data()))
                {
                    ErrorString(FormatString("Decompressing level %d failed!", level));
                    // A level that cannot be decoded is uploaded as zeros instead of being left
                    // out, so the mip chain has no gap.
                    std::fill(buffer.begin(), buffer.begin() + paddedSize, 0);
                }
                else if (fullTexture && (format == 11 || format == 12))
                {
                    PrintConsole("swapping DXT channels\n");
                    for (int i = 0; i < width * height; ++i)
                        std::reverse(buffer.data() + i * 4, buffer.data() + i * 4 + 4);
                }
                // Row 0 is already in place and the others move down in ascending order, so no row
                // is overwritten before it is read. At width 3, row 1 moves from byte 16 to byte
                // 12; its 12 bytes overlap their destination, hence memmove.
                if (paddedWidth != width)
                    for (int y = 1; y < height; ++y)
                        std::memmove(buffer.data() + (size_t)y * width * 4,
                                     buffer.data() + (size_t)y * paddedWidth * 4, (size_t)width * 4);
                pixels = buffer.data();
            }
            else if (upload.format != format)
            {
                // Source and target rows differ in length when the formats differ in pixel size,
                // so each gets its own RowBytes and the buffer is sized by the target's.
                const int toRowBytes = images.RowBytes(width, upload.format);
                const size_t convertedSize = (size_t)toRowBytes * height;
                if (buffer.size() < convertedSize)
                    buffer.resize(convertedSize);
                if (!images.Convert(format, width, height, images.RowBytes(width, format), source,
                                    upload.format, toRowBytes, buffer.data()))
                {
                    ErrorString(
                        FormatString("Converting texture format %d to %d failed!", format, upload.format));
                    std::fill(buffer.begin(), buffer.begin() + convertedSize, 0);
                }
                pixels = buffer.data();
            }

            if (upload.compressedUpload)
            {
                uint32_t internalFormat = 0;
                int byteSize = 0;
                if (!GetCompressedUploadParams(upload.format, srgb, width, height, internalFormat, byteSize))
                {
                    ErrorString(FormatString("Format not supported: %u!", (unsigned)upload.format));
                    return recorded;
                }
                // byteSize is what GL will read from the pointer. If it exceeded the level's own
                // size, the driver would read past the level's data.
                if (byteSize > levelSize)
                {
                    ErrorString(
                        FormatString("Texture data too short for mip level %d (%d of %d bytes, format %d)",
                                     level, levelSize, byteSize, format));
                    return recorded;
                }
                GLES_CALL(glCompressedTexImage2D)
                (target, glLevel, internalFormat, width, height, 0, byteSize, pixels);
            }
            else
            {
                const GLES20TextureFormat& record = GetGLES20TextureFormat(upload.format);
                // A record holds one GL format for linear and one for sRGB uploads. A value of
                // zero or less means that there is no such upload, and the chain ends there.
                const int glFormat = srgb ? record.srgbFormat : record.glFormat;
                if (glFormat <= 0)
                {
                    ErrorString(FormatString("Format not supported: %u!", (unsigned)upload.format));
                    return recorded;
                }
                // ES 2.0 wants the internal format equal to the pixel format, so it starts as a
                // copy and only the BGRA case below departs from it.
                int internalFormat = glFormat;
                // BGRA data goes into an RGBA texture only where the Apple form of the extension is
                // there; the EXT form wants BGRA as the internal format too.
                if (upload.format == 14 && !IsExtensionSupported("GL_EXT_texture_format_BGRA8888"))
                    internalFormat = GL_RGBA;
                GLES_CALL(glTexImage2D)
                (target, glLevel, internalFormat, width, height, 0, glFormat, record.type, pixels);
            }
            ++defined;
        }
        if (caps.flushAfterTextureUpload)
            GLES_CALL(glFlush)();
        // The position advances for skipped and dropped levels too, since their bytes are still
        // present in the source data.
        recorded += levelSize;
        offset += levelSize;
        // Each side halves on its own and stops at 1: 8x2 is followed by 4x1, 2x1 and 1x1.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return recorded;
}

void GlesDeviceCore::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                     int width, int height, int format, int mipCount, int skipMipLevels,
                                     int colorSpace)
{
    // Checked before anything is touched, so a wrong dimension leaves the texture, its binding and
    // its memory record as they were.
    if (dimension != kTexDim2D)
    {
        ErrorString(FormatString("Incorrect texture dimension! (dimension = %d)", dimension));
        return;
    }
    const void* key = BeginTextureUpload(texture, kTexDim2D);
    const int lastLevel = mipCount - 1;
    // Without usable data the texture still has a GL name and a record of zero bytes, but no image
    // is defined.
    if (lastLevel < 0 || !data || width <= 0 || height <= 0)
    {
        TrackExternalAllocation(key, 0, nullptr, __FILE__, __LINE__);
        return;
    }
    // The clamp keeps at least the smallest level: with 5 levels, a skip of 9 becomes 4.
    const int skip = std::clamp(skipMipLevels, 0, lastLevel);
    std::vector<uint8_t> buffer;
    int defined = 0;
    const int recorded = UploadMipChain(GL_TEXTURE_2D, data, dataSize, width, height, format, mipCount, skip,
                                        true, colorSpace, buffer, defined);
    // Tells GL where the chain really ends, which may be early after skipped, dropped or broken
    // levels. With 9 levels defined the last is 8. Without the limit, GL treats a chain that stops
    // before 1x1 as incomplete when a mipmap filter is used.
    if (GetDeviceCapabilities().hasMipMaxLevel && defined > 0)
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, kGlesTextureMaxLevelApple, defined - 1);
    TrackExternalAllocation(key, (size_t)recorded, nullptr, __FILE__, __LINE__);
}

// Patches a rectangle of a texture that already has a GL name; one without a name is passed over
// silently. mipLevel goes to GL as it is, so it counts the levels GL holds, not those of the
// source data before skipping.
void GlesDeviceCore::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize,
                                            int mipLevel, int x, int y, int width, int height, int format,
                                            int colorSpace)
{
    const GLES20UploadFormat upload = GetUploadFormatGLES20(format);
    if (m_Device.GetNativeTextureID(texture) == 0 || !data || width <= 0 || height <= 0)
        return;
    if (IsCompressedTextureFamilyGLES20(format))
    {
        // Blocks cannot be patched in place here; the whole texture has to be uploaded again.
        ErrorString(FormatString("Format not supported: %u!", (unsigned)format));
        return;
    }
    if (CheckedRectangleSize(width, height, format, dataSize) == 0)
        return;
    const ITextureImages& images = GetTextureImages();
    // Bound only after the checks on size and format family, so data they reject does not disturb
    // unit 0.
    BindUploadTexture(texture, kTexDim2D);
    std::vector<uint8_t> buffer;
    const uint8_t* pixels = data;
    if (upload.format != format)
    {
        const int toRowBytes = images.RowBytes(width, upload.format);
        // Filled with zeros first, so a failed conversion is logged and the rectangle is still
        // sent, from a buffer of the right size.
        buffer.assign((size_t)toRowBytes * height, 0);
        if (!images.Convert(format, width, height, images.RowBytes(width, format), data, upload.format,
                            toRowBytes, buffer.data()))
            ErrorString(FormatString("Converting texture format %d to %d failed!", format, upload.format));
        pixels = buffer.data();
    }
    const GLES20TextureFormat& record = GetGLES20TextureFormat(upload.format);
    const int glFormat = GlesTextureUploadIsSrgb(colorSpace) ? record.srgbFormat : record.glFormat;
    if (glFormat <= 0)
    {
        ErrorString(FormatString("Format not supported: %u!", (unsigned)upload.format));
        return;
    }
    GLES_CALL(glTexSubImage2D)(GL_TEXTURE_2D, mipLevel, x, y, width, height, glFormat, record.type, pixels);
    if (GetDeviceCapabilities().flushAfterTextureUpload)
        GLES_CALL(glFlush)();
}

// The data holds six blocks of faceDataSize bytes, each with one face's full mip chain. Faces are
// sent in GL's order, +X, -X, +Y, -Y, +Z, -Z, because those targets are consecutive numbers.
void GlesDeviceCore::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                       int size, int format, int mipCount, int colorSpace)
{
    const void* key = BeginTextureUpload(texture, kTexDimCUBE);
    if (!data || size <= 0 || mipCount <= 0 || faceDataSize <= 0 || !CheckCubeFaces(dataSize, faceDataSize))
        return;
    std::vector<uint8_t> buffer;
    int recorded = 0;
    for (int face = 0; face < 6; ++face)
    {
        int defined = 0;
        // Skip 0 and fullTexture false mean that no level is left out for size, so every face
        // numbers its levels the same way. Each face may read only its own faceDataSize bytes, and
        // all six share one buffer.
        recorded +=
            UploadMipChain(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, data + (size_t)face * faceDataSize,
                           faceDataSize, size, size, format, mipCount, 0, false, colorSpace, buffer, defined);
    }
    TrackExternalAllocation(key, (size_t)recorded, nullptr, __FILE__, __LINE__);
}

void GlesDeviceCore::SetTextureParams(TextureID texture, int dimension, unsigned target, int filter, int wrap,
                                      int anisoLevel, bool hasMipMaps)
{
    EnsureGLTexture(texture);
    BindUploadTexture(texture, dimension);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.hasAnisoFilter)
        GLES_CALL(glTexParameteri)
    (target, kGlesTextureMaxAnisotropy, std::min(caps.maxAnisotropy, anisoLevel));
    // Zero repeats and every other value clamps to the edge; the same mode is used for both axes.
    const GLint wrapMode = wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_WRAP_S, wrapMode);
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_WRAP_T, wrapMode);
    // Filter 2 blends between mip levels, so without mipmaps it falls back to 1, which gives
    // GL_LINEAR both ways. A mipmap minification filter on a texture with a single level would
    // leave it incomplete.
    if (filter == 2 && !hasMipMaps)
        filter = 1;
    const GLint magnification = filter == 0 ? GL_NEAREST : GL_LINEAR;
    GLint minification = magnification;
    if (hasMipMaps)
        minification = filter == 0   ? GL_NEAREST_MIPMAP_NEAREST
                       : filter == 1 ? GL_LINEAR_MIPMAP_NEAREST
                                     : GL_LINEAR_MIPMAP_LINEAR;
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_MAG_FILTER, magnification);
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_MIN_FILTER, minification);
    // Unit 0 is left with texture 0, so a caller that wants to draw with this texture has to set
    // it again.
    m_Device.SetTexture(kShaderFragment, 0, 0, 0, kTexDim2D, std::numeric_limits<float>::infinity());
}

// Returns false when the texture never got a GL name, in which case there is nothing to free.
bool GlesDeviceCore::DeleteTexture(TextureID texture)
{
    const GLuint name = (GLuint)m_Device.GetNativeTextureID(texture);
    if (name == 0)
        return false;
    UntrackExternalAllocation(TextureUploadMemoryKey(texture));
    GLES_CALL(glDeleteTextures)(1, &name);
    // GL unbinds a deleted name from every unit; those units start over.
    for (int unit = 0; unit < kMaxSupportedTextureUnits; ++unit)
        if (m_Units[unit].glTexture == (int64_t)name)
        {
            m_Units[unit] = TextureUnitStateGLES();
            RefreshTexGenMasks(unit);
        }
    return true;
}
