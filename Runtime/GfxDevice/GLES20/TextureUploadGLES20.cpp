// The OpenGL ES 2.0 device's textures: GL names made on first use, 2D and cube uploads with their
// mip chains (compressed, decoded on the CPU or converted when the context cannot take the
// format), sub-rectangles, sampler parameters, binding to units and deletion.

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"
#include "Runtime/GfxDevice/ITextureImages.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Core ES 2.0 knows neither parameter, so each is set only after its capability flag
// (hasMipMaxLevel, hasAnisoFilter) has been checked.
constexpr GLenum kGLES20TextureMaxLevelApple = 0x813D;
constexpr GLenum kGLES20TextureMaxAnisotropy = 0x84FE;

// Full and sub-rectangle uploads both decide through this test, so the same colour space gives the
// same column of the format table in each.
bool TextureUploadIsSrgb(int colorSpace)
{
    return colorSpace == 1 || colorSpace == 2;
}
} // namespace

// Returns the texture's GL name, making and registering one on first use so that later calls find
// the same name. glGenTextures only reserves the name; the first bind creates the object and fixes
// it as 2D or cube for good.
unsigned GfxDeviceGLES20::EnsureGLTexture(TextureID texture)
{
    GLuint name = (GLuint)LookUpNativeTexture(texture);
    if (name == 0)
    {
        GLES_CALL(glGenTextures)(1, &name);
        RegisterNativeTexture(texture, (intptr_t)name);
    }
    return name;
}

// Texture memory records are keyed by a tagged handle: an odd value, never an object's address.
const void* GfxDeviceGLES20::TextureUploadMemoryKey(TextureID texture)
{
    // Texture 3 gives 0x35. The key depends on the ID alone, so a new upload or a deletion can
    // find the record an earlier upload left.
    return reinterpret_cast<const void*>(((uintptr_t)texture << 4) | 0x5);
}

unsigned GfxDeviceGLES20::GetTextureParamsTarget(int dimension) const
{
    return dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

// Puts the texture on unit 0 and leaves that unit active, which the glTexImage2D and
// glTexParameteri calls that follow depend on. Going through SetTexture keeps the shadow in
// m_GLTextureUnits in step with GL.
void GfxDeviceGLES20::BindUploadTexture(TextureID texture, int dimension)
{
    SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    // Rows arrive tightly packed. With GL's default alignment of 4, a 3-pixel RGB row of 9 bytes
    // would be read as 12 and the image would skew.
    GLES_CALL(glPixelStorei)(GL_UNPACK_ALIGNMENT, 1);
}

void GfxDeviceGLES20::SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                                 float mipBias)
{
    // The base class sees each call, even for a unit outside the GL range; the check below then
    // keeps such a unit from indexing m_GLTextureUnits.
    GfxDeviceNull::SetTexture(shaderType, unit, samplerUnit, texture, dimension, mipBias);
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    // Only 2D and cube textures exist on this device; anything else samples nothing.
    const unsigned target = dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    const unsigned name =
        (dimension == kTexDim2D || dimension == kTexDimCUBE) ? (unsigned)LookUpNativeTexture(texture) : 0u;
    BindGLTexture(unit, target, name);
}

void GfxDeviceGLES20::BindGLTexture(int unit, unsigned target, unsigned name)
{
    // The unit is made active even when it holds the texture already: uploads and parameter
    // changes that follow act on the active unit's texture, not necessarily this one's.
    if (m_GLActiveTextureUnit != unit)
    {
        GLES_CALL(glActiveTexture)(GL_TEXTURE0 + unit);
        m_GLActiveTextureUnit = unit;
    }
    // The shadow entry saves repeated binds. It is trusted only once known is set; until then the
    // bind is issued whatever target and name it holds.
    GLTextureUnit& bound = m_GLTextureUnits[unit];
    if (bound.known && bound.target == target && bound.name == name)
        return;
    // A unit switching kind lets go of the other kind, so it never samples a stale texture.
    if (bound.known && bound.target != target && bound.name != 0)
        GLES_CALL(glBindTexture)(bound.target, 0);
    GLES_CALL(glBindTexture)(target, name);
    bound.known = true;
    bound.target = target;
    bound.name = name;
}

// Walks the levels stored one after another in data, largest first, and defines on target those
// that are neither skipped nor too large. Returns the source bytes of the levels it got through,
// skipped ones included, and sets defined to the number handed to GL. On an error it reports and
// stops, leaving the levels already defined in place. The caller must have bound the texture;
// buffer is scratch space that grows as needed and is shared between levels and cube faces.
int GfxDeviceGLES20::UploadMipChainGLES20(unsigned target, const uint8_t* data, int dataSize, int width,
                                          int height, int format, int mipCount, int skip, bool fullTexture,
                                          int colorSpace, std::vector<uint8_t>& buffer, int& defined)
{
    const GLES20UploadFormat upload = GetUploadFormatGLES20(format);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const ITextureImages& images = GetTextureImages();
    const bool srgb = TextureUploadIsSrgb(colorSpace);
    int recorded = 0;
    int dropped = 0;
    defined = 0;
    int offset = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int levelSize = images.ImageSize(width, height, format);
        if (levelSize <= 0)
        {
            ErrorString(FormatString("Format not supported: %u!", (unsigned)format));
            break;
        }
        // Comparing with the bytes left, rather than adding levelSize to offset, cannot overflow.
        // Each level passes this test before offset moves on, so source stays inside data.
        if (levelSize > dataSize - offset)
        {
            ErrorString(FormatString("Texture data too short for mip level %d (%d of %d bytes, format %d)",
                                     level, std::max(dataSize - offset, 0), levelSize, format));
            break;
        }
        const uint8_t* source = data + offset;
        // Only full 2D uploads drop oversized levels; cube faces pass fullTexture as false and go
        // to GL at the size given.
        const bool tooLarge = fullTexture && (width > caps.maxTextureSize || height > caps.maxTextureSize);
        if (tooLarge && level >= skip)
            ++dropped;
        if (level >= skip && !tooLarge)
        {
            // The first level kept must become GL level 0. With a limit of 2048, an 8192 wide
            // texture and skip 1, level 0 is skipped and level 1 (4096) is dropped, so level 2
            // (2048) gives 2 - 1 - 1 = 0.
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
                // The buffer may still hold the previous level, so it is cleared before decoding;
                // texels the decoder does not write then come out as zero.
                std::fill(buffer.begin(), buffer.begin() + paddedSize, 0);
                if (!images.Decompress(format, width, height, source, paddedWidth, paddedHeight,
                                       buffer.data()))
                {
                    ErrorString(FormatString("Decompressing level %d failed!", level));
                    // A failed level is still uploaded, as zeros, so the mip chain keeps its full
                    // number of levels instead of having a gap.
                    std::fill(buffer.begin(), buffer.begin() + paddedSize, 0);
                }
                else if (fullTexture && (format == 11 || format == 12))
                {
                    PrintConsole("swapping DXT channels\n");
                    for (int i = 0; i < width * height; ++i)
                        std::reverse(buffer.data() + i * 4, buffer.data() + i * 4 + 4);
                }
                // Rows are closed up in place. For a 2 pixel wide level padded to 4, row 1 moves
                // from byte 16 to byte 8. Row 0 is already in position, and memmove is used
                // because source and target can overlap. Going from the top down means no row is
                // overwritten before it has moved.
                if (paddedWidth != width)
                    for (int y = 1; y < height; ++y)
                        std::memmove(buffer.data() + (size_t)y * width * 4,
                                     buffer.data() + (size_t)y * paddedWidth * 4, (size_t)width * 4);
                pixels = buffer.data();
            }
            else if (upload.format != format)
            {
                // Formats that are not compressed but differ from the upload format are converted
                // at the level's own width, with no padding. An example is format 2, which becomes
                // 13.
                const int toRowBytes = images.RowBytes(width, upload.format);
                const size_t convertedSize = (size_t)toRowBytes * height;
                if (buffer.size() < convertedSize)
                    buffer.resize(convertedSize);
                if (!images.Convert(format, width, height, images.RowBytes(width, format), source,
                                    upload.format, toRowBytes, buffer.data()))
                {
                    ErrorString(
                        FormatString("Converting texture format %d to %d failed!", format, upload.format));
                    // As with decoding, a failed conversion uploads zeros rather than leftovers of
                    // an earlier level.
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
                // GL reads byteSize bytes from pixels, while the check above covered only
                // levelSize bytes. The two come from different calculations, so they are compared
                // before GL is given the pointer.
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
                const int glFormat = srgb ? record.srgbFormat : record.glFormat;
                if (glFormat <= 0)
                {
                    ErrorString(FormatString("Format not supported: %u!", (unsigned)upload.format));
                    return recorded;
                }
                // ES 2.0 has no sized internal formats here: the internal format normally has to
                // equal the pixel format.
                int internalFormat = glFormat;
                // BGRA data goes into an RGBA texture only where the Apple form of the extension is
                // there; the EXT form wants BGRA as the internal format too.
                if (upload.format == 14 && !IsExtensionSupported("GL_EXT_texture_format_BGRA8888"))
                    internalFormat = GL_RGBA;
                GLES_CALL(glTexImage2D)
                (target, glLevel, internalFormat, width, height, 0, glFormat, record.type, pixels);
            }
            // Counts only levels that reached GL; UploadTexture2D derives the highest mip level
            // from it.
            ++defined;
        }
        if (caps.flushAfterTextureUpload)
            GLES_CALL(glFlush)();
        // Skipped and dropped levels move the offset and halve the size too, since their bytes are
        // still present in data.
        recorded += levelSize;
        offset += levelSize;
        // Each side stops at 1 on its own: 8x2 is followed by 4x1, 2x1 and 1x1.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return recorded;
}

// Replaces the whole 2D texture. The old memory record goes first and a new one is added only
// after the upload, so a call without usable data leaves the texture with a GL name but no record.
void GfxDeviceGLES20::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                      int width, int height, int format, int mipCount, uint32_t,
                                      int skipMipLevels, int, int colorSpace)
{
    if (dimension != kTexDim2D)
    {
        ErrorString(FormatString("Incorrect texture dimension! (dimension = %d)", dimension));
        return;
    }
    const void* key = TextureUploadMemoryKey(texture);
    UntrackExternalAllocation(key);
    EnsureGLTexture(texture);
    BindUploadTexture(texture, kTexDim2D);
    const int lastLevel = mipCount - 1;
    if (lastLevel < 0 || !data || width <= 0 || height <= 0)
        return;
    // At least the smallest level is kept: with 4 levels, a request to skip 9 becomes 3. The
    // return above guarantees lastLevel is not negative, which std::clamp needs for its bounds to
    // be in order.
    const int skip = std::clamp(skipMipLevels, 0, lastLevel);
    std::vector<uint8_t> buffer;
    int defined = 0;
    const int recorded = UploadMipChainGLES20(GL_TEXTURE_2D, data, dataSize, width, height, format, mipCount,
                                              skip, true, colorSpace, buffer, defined);
    // Skipped or dropped levels shorten the chain. Telling GL where it ends, for example level 2
    // when 3 were defined, stops it from expecting smaller levels that do not exist.
    if (GetDeviceCapabilities().hasMipMaxLevel && defined > 0)
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, kGLES20TextureMaxLevelApple, defined - 1);
    TrackExternalAllocation(key, (size_t)recorded, nullptr, __FILE__, __LINE__);
}

// Replaces a rectangle of one level in an existing 2D texture. Unlike the full upload it makes no
// GL name: a texture without one is ignored without a message. The memory record is left alone, as
// the storage does not change size.
void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize,
                                             int mipLevel, int x, int y, int width, int height, int format,
                                             int colorSpace)
{
    const GLES20UploadFormat upload = GetUploadFormatGLES20(format);
    if (LookUpNativeTexture(texture) == 0 || !data || width <= 0 || height <= 0)
        return;
    if (IsCompressedTextureFamilyGLES20(format))
    {
        // Blocks cannot be patched in place here; the whole texture has to be uploaded again.
        ErrorString(FormatString("Format not supported: %u!", (unsigned)format));
        return;
    }
    const ITextureImages& images = GetTextureImages();
    const int sourceSize = images.ImageSize(width, height, format);
    // The rectangle's rows are expected back to back, so its size is that of an image of width x
    // height in the source format.
    if (sourceSize <= 0 || sourceSize > dataSize)
    {
        ErrorString(FormatString("Texture data too short for a %dx%d rectangle (%d of %d bytes, format %d)",
                                 width, height, dataSize, sourceSize, format));
        return;
    }
    BindUploadTexture(texture, kTexDim2D);
    std::vector<uint8_t> buffer;
    const uint8_t* pixels = data;
    if (upload.format != format)
    {
        const int toRowBytes = images.RowBytes(width, upload.format);
        // The buffer starts zeroed because the upload goes ahead even when the conversion fails;
        // whatever was not written then arrives as zero.
        buffer.assign((size_t)toRowBytes * height, 0);
        if (!images.Convert(format, width, height, images.RowBytes(width, format), data, upload.format,
                            toRowBytes, buffer.data()))
            ErrorString(FormatString("Converting texture format %d to %d failed!", format, upload.format));
        pixels = buffer.data();
    }
    const GLES20TextureFormat& record = GetGLES20TextureFormat(upload.format);
    // ES 2.0 wants the format of a sub-image to match the one the level was defined with, so
    // colorSpace must select the same column as it did in the full upload.
    const int glFormat = TextureUploadIsSrgb(colorSpace) ? record.srgbFormat : record.glFormat;
    if (glFormat <= 0)
    {
        ErrorString(FormatString("Format not supported: %u!", (unsigned)upload.format));
        return;
    }
    GLES_CALL(glTexSubImage2D)(GL_TEXTURE_2D, mipLevel, x, y, width, height, glFormat, record.type, pixels);
    if (GetDeviceCapabilities().flushAfterTextureUpload)
        GLES_CALL(glFlush)();
}

// Uploads six square faces, each with its own mip chain and each starting faceDataSize bytes after
// the one before. No levels are skipped, and an error in one face does not keep the others from
// being tried.
void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize,
                                        int faceDataSize, int size, int format, int mipCount, uint32_t,
                                        int colorSpace)
{
    const void* key = TextureUploadMemoryKey(texture);
    UntrackExternalAllocation(key);
    EnsureGLTexture(texture);
    BindUploadTexture(texture, kTexDimCUBE);
    if (!data || size <= 0 || mipCount <= 0 || faceDataSize <= 0)
        return;
    // The product is taken in 64 bits, since six large faces could overflow an int and slip past
    // the check.
    if ((int64_t)faceDataSize * 6 > dataSize)
    {
        ErrorString(
            FormatString("Cube map data too short (%d bytes for six faces of %d)", dataSize, faceDataSize));
        return;
    }
    std::vector<uint8_t> buffer;
    int recorded = 0;
    for (int face = 0; face < 6; ++face)
    {
        int defined = 0;
        // The six face targets are consecutive GL values starting at positive X, so the order of
        // faces in data must be +X, -X, +Y, -Y, +Z, -Z.
        recorded += UploadMipChainGLES20(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                                         data + (size_t)face * faceDataSize, faceDataSize, size, size, format,
                                         mipCount, 0, false, colorSpace, buffer, defined);
    }
    TrackExternalAllocation(key, (size_t)recorded, nullptr, __FILE__, __LINE__);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

// Sets the sampling state, which ES 2.0 stores in the texture object itself. It may run before any
// upload, as EnsureGLTexture makes the name if needed.
void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int colorSpace)
{
    GfxDeviceNull::SetTextureParams(texture, dimension, filter, wrap, anisoLevel, hasMipMaps, colorSpace);
    EnsureGLTexture(texture);
    BindUploadTexture(texture, dimension);
    const GLenum target = GetTextureParamsTarget(dimension);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The requested level is capped at the device's limit: 16 on a device that allows 8 sets 8.
    if (caps.hasAnisoFilter)
        GLES_CALL(glTexParameteri)
    (target, kGLES20TextureMaxAnisotropy, std::min(caps.maxAnisotropy, anisoLevel));
    // Only wrap 0 repeats; other values clamp to the edge.
    const GLint wrapMode = wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_WRAP_S, wrapMode);
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_WRAP_T, wrapMode);
    // Filter 2 blends between mip levels, so without mips it is reduced to plain linear filtering.
    if (filter == 2 && !hasMipMaps)
        filter = 1;
    const GLint magnification = filter == 0 ? GL_NEAREST : GL_LINEAR;
    // Without mips the minification filter must be one of the two plain ones. A mipmap filter on a
    // texture with a single level makes it incomplete, and it would sample as black.
    GLint minification = magnification;
    if (hasMipMaps)
        minification = filter == 0   ? GL_NEAREST_MIPMAP_NEAREST
                       : filter == 1 ? GL_LINEAR_MIPMAP_NEAREST
                                     : GL_LINEAR_MIPMAP_LINEAR;
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_MAG_FILTER, magnification);
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_MIN_FILTER, minification);
    // Unit 0 is released again. If a cube was bound, BindGLTexture lets go of it because the
    // target changes to 2D.
    SetTexture(kShaderFragment, 0, 0, 0, kTexDim2D, std::numeric_limits<float>::infinity());
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    const GLuint name = (GLuint)LookUpNativeTexture(texture);
    if (name == 0)
        return;
    UntrackExternalAllocation(TextureUploadMemoryKey(texture));
    // GL may hand a deleted name out again. If a shadow entry still held it, BindGLTexture would
    // take the new texture for one already bound and skip the bind.
    GLES_CALL(glDeleteTextures)(1, &name);
    // GL unbinds a deleted name from every unit; the shadows follow.
    for (GLTextureUnit& unit : m_GLTextureUnits)
        if (unit.name == name)
            unit = GLTextureUnit{true, unit.target, 0};
    GfxDeviceNull::DeleteTexture(texture);
}
