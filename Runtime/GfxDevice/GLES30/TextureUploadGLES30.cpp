// The OpenGL ES 3.0 device's texture uploads: 2D textures, cube maps, sub-rectangles and volume
// textures through the 3.0 format table (sized internal formats; ETC2, EAC and ASTC uploaded
// compressed where the context samples them, other block formats decoded on the CPU, formats
// without a GL form converted first), and sampler parameters on the device's own targets.

#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/TextureFormatsGLES30.h"
#include "Runtime/GfxDevice/ITextureImages.h"

#include <algorithm>
#include <vector>

namespace
{
// How one upload reaches GL, chosen once per upload (with its warning).
struct GLES30UploadPlan
{
    // The route actually taken, which can differ from record->kind: a format of kind none that the
    // CPU can lay out is planned as a conversion.
    int kind = kGLES30FormatNone;
    const GLES30TextureFormat* record = nullptr;
    // Kind 2: the format converted to and its record.
    int convertTo = 0;
    // Stays null unless kind is kGLES30FormatConvert, so test kind before following it.
    const GLES30TextureFormat* convertRecord = nullptr;
    // Set only while kind remains kGLES30FormatCompressed, so the upload code has to test this
    // flag before it tests kind.
    bool decompress = false;
};

// Starts from the table's kind for the format and adjusts it to what the context samples. It
// prints a warning for each decoded or converted upload, so call it once per upload and not once
// per level.
GLES30UploadPlan ChooseGLES30Upload(int format)
{
    GLES30UploadPlan plan;
    plan.record = &GetGLES30TextureFormat(format);
    plan.kind = plan.record->kind;
    int convertTo = plan.record->convertTo;
    // A format without a GL form of its own that the CPU can lay out goes up as RGBA32.
    if (plan.kind == kGLES30FormatNone && GetTextureImages().RowBytes(1, format) > 0)
    {
        // Changing the kind here lets the conversion branch below fill in convertTo and its
        // record, just as for formats the table itself marks for conversion.
        plan.kind = kGLES30FormatConvert;
        convertTo = 4;
    }
    if (plan.kind == kGLES30FormatCompressed)
    {
        // The range test must come first because format indexes the capability array. A format
        // outside the range counts as unsupported and takes the decoding route.
        const bool supported = format >= 0 && format < DeviceCapabilities::kTextureFormatCount &&
                               GetDeviceCapabilities().textureFormats[format];
        if (!supported)
        {
            PrintConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                         GetCompressedTextureFamilyNameGLES30(format));
            plan.decompress = true;
        }
    }
    else if (plan.kind == kGLES30FormatConvert)
    {
        PrintConsole("WARNING: no native support for texture format %d, converting to %d!\n", format,
                     convertTo);
        plan.convertTo = convertTo;
        plan.convertRecord = &GetGLES30TextureFormat(convertTo);
    }
    return plan;
}

// Falls back to the linear internal format when the record has no sRGB form, so an sRGB request on
// such a format still uploads but is sampled without sRGB decoding.
unsigned ChooseInternalFormat(const GLES30TextureFormat& record, bool srgb)
{
    return srgb && record.srgbInternalFormat != 0 ? record.srgbInternalFormat : record.internalFormat;
}

// Rounds up to a multiple of four, the block edge assumed for decoded data: 5 gives 8, 8 stays 8,
// and a 1 texel mip gives 4.
int PaddedToBlock(int size)
{
    return (size + 3) & ~3;
}

// Decodes a block-format rectangle into RGBA32 rows of the padded width, zeros where it fails.
bool DecodeGLES30Level(int format, int width, int height, const uint8_t* source, std::vector<uint8_t>& buffer)
{
    const int paddedWidth = PaddedToBlock(width), paddedHeight = PaddedToBlock(height);
    const size_t size = (size_t)paddedWidth * paddedHeight * 4;
    // The buffer only grows, so it may be longer than this level needs; only its first size bytes
    // belong to the current rectangle.
    if (buffer.size() < size)
        buffer.resize(size);
    std::fill(buffer.begin(), buffer.begin() + (ptrdiff_t)size, 0);
    if (GetTextureImages().Decompress(format, width, height, source, paddedWidth, paddedHeight,
                                      buffer.data()))
        return true;
    // A failed decoder may have written part of the area, so it is cleared again and the caller
    // can still upload defined texels.
    std::fill(buffer.begin(), buffer.begin() + (ptrdiff_t)size, 0);
    return false;
}

// Converts a plain-format rectangle into the plan's convert-to format; returns its row bytes.
int ConvertGLES30Level(const GLES30UploadPlan& plan, int format, int width, int height, const uint8_t* source,
                       std::vector<uint8_t>& buffer)
{
    const ITextureImages& images = GetTextureImages();
    const int toRowBytes = images.RowBytes(width, plan.convertTo);
    const size_t size = (size_t)toRowBytes * height;
    if (buffer.size() < size)
        buffer.resize(size);
    // Source rows are taken as tightly packed, at exactly RowBytes(width, format) apart. A failure
    // is logged and leaves zeros, and the row size is returned either way, so the upload goes on
    // with a blank image.
    if (!images.Convert(format, width, height, images.RowBytes(width, format), source, plan.convertTo,
                        toRowBytes, buffer.data()))
    {
        ErrorString(FormatString("Converting texture format %d to %d failed!", format, plan.convertTo));
        std::fill(buffer.begin(), buffer.begin() + (ptrdiff_t)size, 0);
    }
    return toRowBytes;
}

// Defines one level; returns the bytes it records.
int UploadGLES30Level(GLenum target, int glLevel, int width, int height, int format, const uint8_t* source,
                      int sourceSize, const GLES30UploadPlan& plan, bool srgb, std::vector<uint8_t>& buffer)
{
    // Tested before kind, since a plan to decompress still has the compressed kind and would
    // otherwise be sent as blocks the context cannot sample.
    if (plan.decompress)
    {
        if (!DecodeGLES30Level(format, width, height, source, buffer))
            ErrorString(FormatString("Decompressing level %d failed!", glLevel));
        // Decoders write whole blocks: GL reads the rows at their padded length.
        const int paddedWidth = PaddedToBlock(width);
        // A level 5 texels wide is decoded into rows of 8. GL takes 5 texels from each row but
        // must step by 8, or every row after the first would start at the wrong texel.
        GLES_CALL(glPixelStorei)(GL_UNPACK_ROW_LENGTH, paddedWidth);
        GLES_CALL(glTexImage2D)
        (target, glLevel, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
         buffer.data());
        // Row length is context state that outlives this call. Left set, it would skew later
        // uploads, whose rows are packed at their own width.
        GLES_CALL(glPixelStorei)(GL_UNPACK_ROW_LENGTH, 0);
        // Counts the decoded size with its padding: a 5x3 level records 8 * 4 * 4 = 128 bytes.
        return paddedWidth * PaddedToBlock(height) * 4;
    }
    if (plan.kind == kGLES30FormatCompressed)
    {
        GLES_CALL(glCompressedTexImage2D)
        (target, glLevel, ChooseInternalFormat(*plan.record, srgb), width, height, 0, sourceSize, source);
        return sourceSize;
    }
    if (plan.kind == kGLES30FormatConvert)
    {
        const int toRowBytes = ConvertGLES30Level(plan, format, width, height, source, buffer);
        const GLES30TextureFormat& to = *plan.convertRecord;
        GLES_CALL(glTexImage2D)
        (target, glLevel, (GLint)ChooseInternalFormat(to, srgb), width, height, 0, to.format, to.type,
         buffer.data());
        return height * toRowBytes;
    }
    const GLES30TextureFormat& record = *plan.record;
    GLES_CALL(glTexImage2D)
    (target, glLevel, (GLint)ChooseInternalFormat(record, srgb), width, height, 0, record.format, record.type,
     source);
    return sourceSize;
}

bool IsGLES30SrgbUpload(int colorSpace)
{
    return colorSpace == 1 || colorSpace == 2;
}

// A plan the format table can carry out; says why not otherwise.
bool CanUploadGLES30(const GLES30UploadPlan& plan, int format)
{
    // A conversion is accepted only when its target uploads natively, because the upload code
    // converts once and never chains a second conversion or a compression step.
    const bool known = plan.kind == kGLES30FormatCompressed || plan.kind == kGLES30FormatNative ||
                       (plan.kind == kGLES30FormatConvert && plan.convertRecord->kind == kGLES30FormatNative);
    if (!known)
        ErrorString(FormatString("Format not supported: %u!", (unsigned)format));
    return known;
}
} // namespace

// Defines the levels of one 2D image or one cube face and returns the bytes recorded for them. On
// return, defined holds the number of GL levels made, which callers need for the maximum level; it
// is 0 when the format is refused.
int GfxDeviceGLES30::UploadMipChainGLES30(unsigned target, const uint8_t* data, int dataSize, int width,
                                          int height, int format, int mipCount, int skip, int colorSpace,
                                          std::vector<uint8_t>& buffer, int& defined)
{
    const GLES30UploadPlan plan = ChooseGLES30Upload(format);
    defined = 0;
    if (!CanUploadGLES30(plan, format))
        return 0;
    const bool srgb = IsGLES30SrgbUpload(colorSpace);
    int recorded = 0;
    int offset = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        // The size is checked against what is left after offset. A result of zero ends the chain,
        // and the levels already defined are kept.
        const int levelSize =
            GlesDeviceCore::CheckedLevelSize(width, height, format, dataSize, offset, level);
        if (levelSize == 0)
            break;
        // Skipped levels are still measured so that offset and the dimensions advance. With a
        // 256x256 image, 5 levels and skip 2, source level 2 at 64x64 becomes GL level 0 and
        // defined ends as 3.
        if (level >= skip)
        {
            recorded += UploadGLES30Level(target, level - skip, width, height, format, data + offset,
                                          levelSize, plan, srgb, buffer);
            ++defined;
        }
        offset += levelSize;
        // The next level: halved, at least one texel.
        width = std::max(width >> 1, 1);
        height = std::max(height >> 1, 1);
    }
    return recorded;
}

void GfxDeviceGLES30::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                      int width, int height, int format, int mipCount, uint32_t,
                                      int skipMipLevels, int, int colorSpace)
{
    // Any other target would leave the 2D level calls to whatever 2D texture unit 0 holds.
    if (dimension != kTexDim2D)
    {
        ErrorString(FormatString("Incorrect texture dimension! (dimension = %d)", dimension));
        return;
    }
    const void* key = m_Gles.BeginTextureUpload(texture, dimension);
    if (!data || width <= 0 || height <= 0 || mipCount <= 0)
        return;
    // At least one level stays, as on the 2.0 device.
    const int skip = std::clamp(skipMipLevels, 0, mipCount - 1);
    std::vector<uint8_t> buffer;
    int defined = 0;
    const int recorded = UploadMipChainGLES30(GL_TEXTURE_2D, data, dataSize, width, height, format, mipCount,
                                              skip, colorSpace, buffer, defined);
    // GL's default maximum level is far above any real chain, which would leave a short chain
    // incomplete under a mipmapped filter. Three defined levels give a maximum of 2.
    if (defined > 0)
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, defined - 1);
    TrackExternalAllocation(key, (size_t)recorded, nullptr, __FILE__, __LINE__);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize,
                                        int faceDataSize, int size, int format, int mipCount, uint32_t,
                                        int colorSpace)
{
    const void* key = m_Gles.BeginTextureUpload(texture, kTexDimCUBE);
    if (!data || size <= 0 || mipCount <= 0 || faceDataSize <= 0 ||
        !GlesDeviceCore::CheckCubeFaces(dataSize, faceDataSize))
        return;
    // One scratch buffer serves all six faces, so decoding or converting them does not allocate
    // again once it has grown to the largest level.
    std::vector<uint8_t> buffer;
    int recorded = 0;
    int fewestLevels = mipCount;
    for (int face = 0; face < 6; ++face)
    {
        int defined = 0;
        // The six face targets are consecutive GL enums starting at positive X, so the source
        // faces must be stored in that order, each faceDataSize bytes apart.
        recorded +=
            UploadMipChainGLES30(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, data + (size_t)face * faceDataSize,
                                 faceDataSize, size, size, format, mipCount, 0, colorSpace, buffer, defined);
        // A cube map is mipmap complete only if all faces have every level up to the maximum, so
        // the shortest face decides. One refused or empty face gives 0 and leaves the maximum
        // level untouched.
        fewestLevels = std::min(fewestLevels, defined);
    }
    if (fewestLevels > 0)
        GLES_CALL(glTexParameteri)(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, fewestLevels - 1);
    TrackExternalAllocation(key, (size_t)recorded, nullptr, __FILE__, __LINE__);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize,
                                             int mipLevel, int x, int y, int width, int height, int format,
                                             int colorSpace)
{
    // No GL name: nothing to update (binding would leave unit 0 as it is).
    if (LookUpNativeTexture(texture) == 0 || !data || width <= 0 || height <= 0)
        return;
    // Sizes the rectangle before anything is bound; a zero result drops the update with the
    // texture and the bindings unchanged.
    const int sourceSize = GlesDeviceCore::CheckedRectangleSize(width, height, format, dataSize);
    if (sourceSize == 0)
        return;
    m_Gles.BindUploadTexture(texture, kTexDim2D);
    const GLES30UploadPlan plan = ChooseGLES30Upload(format);
    if (!CanUploadGLES30(plan, format))
        return;
    std::vector<uint8_t> buffer;
    if (plan.decompress)
    {
        if (!DecodeGLES30Level(format, width, height, data, buffer))
            ErrorString("Decompressing texture data failed!");
        GLES_CALL(glPixelStorei)(GL_UNPACK_ROW_LENGTH, PaddedToBlock(width));
        GLES_CALL(glTexSubImage2D)
        (GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
        GLES_CALL(glPixelStorei)(GL_UNPACK_ROW_LENGTH, 0);
    }
    else if (plan.kind == kGLES30FormatCompressed)
    {
        // The format passed here must equal the internal format the level was defined with, so
        // colorSpace has to select the same sRGB or linear form as the original upload did.
        GLES_CALL(glCompressedTexSubImage2D)
        (GL_TEXTURE_2D, mipLevel, x, y, width, height,
         ChooseInternalFormat(*plan.record, IsGLES30SrgbUpload(colorSpace)), sourceSize, data);
    }
    else if (plan.kind == kGLES30FormatConvert)
    {
        ConvertGLES30Level(plan, format, width, height, data, buffer);
        GLES_CALL(glTexSubImage2D)
        (GL_TEXTURE_2D, mipLevel, x, y, width, height, plan.convertRecord->format, plan.convertRecord->type,
         buffer.data());
    }
    else
        GLES_CALL(glTexSubImage2D)
    (GL_TEXTURE_2D, mipLevel, x, y, width, height, plan.record->format, plan.record->type, data);
}

void GfxDeviceGLES30::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int)
{
    // Any dimension other than 3D or cube is treated as 2D.
    const GLenum target = dimension == kTexDim3D     ? GL_TEXTURE_3D
                          : dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP
                                                     : GL_TEXTURE_2D;
    m_Gles.SetTextureParams(texture, dimension, target, filter, wrap, anisoLevel, hasMipMaps);
    // Still bound on unit 0: this device leaves the texture there.
    if (dimension == kTexDim3D)
        GLES_CALL(glTexParameteri)
    (GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void GfxDeviceGLES30::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width,
                                      int height, int depth, int format, int mipCount, uint32_t)
{
    const void* key = m_Gles.BeginTextureUpload(texture, kTexDim3D);
    if (!data || width <= 0 || height <= 0 || depth <= 0 || mipCount <= 0)
        return;
    // Refused before the plan is chosen, so no misleading message about decompressing is printed
    // and plan.decompress cannot be set below.
    if (GetGLES30TextureFormat(format).kind == kGLES30FormatCompressed)
    {
        ErrorString("Compressed 3D textures are not supported!");
        return;
    }
    const GLES30UploadPlan plan = ChooseGLES30Upload(format);
    if (!CanUploadGLES30(plan, format))
        return;
    const GLES30TextureFormat& gl = plan.kind == kGLES30FormatConvert ? *plan.convertRecord : *plan.record;
    const ITextureImages& images = GetTextureImages();
    std::vector<uint8_t> buffer;
    int offset = 0;
    int defined = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int sliceSize = images.ImageSize(width, height, format);
        // Multiplied in 64 bits because a volume can exceed an int: 2048x2048 slices at 4 bytes
        // per texel and 256 deep come to 4 GiB. Once the level is known to fit in dataSize,
        // narrowing it for offset is harmless.
        const int64_t levelSize = (int64_t)sliceSize * depth;
        if (sliceSize <= 0)
        {
            ErrorString(FormatString("Format not supported: %u!", (unsigned)format));
            break;
        }
        if (levelSize > dataSize - offset)
        {
            ErrorString(FormatString("Texture data too short for mip level %d (%d of %lld bytes, format %d)",
                                     level, std::max(dataSize - offset, 0), (long long)levelSize, format));
            break;
        }
        const uint8_t* pixels = data + offset;
        if (plan.kind == kGLES30FormatConvert)
        {
            // Slice by slice into the format the context samples.
            std::vector<uint8_t> slice;
            // The converter handles flat images only, so converted slices are appended here to
            // form the contiguous volume glTexImage3D reads.
            std::vector<uint8_t> volume;
            for (int z = 0; z < depth; ++z)
            {
                const int toRowBytes =
                    ConvertGLES30Level(plan, format, width, height, pixels + (size_t)z * sliceSize, slice);
                volume.insert(volume.end(), slice.begin(), slice.begin() + (ptrdiff_t)toRowBytes * height);
            }
            // Swapped into the outer buffer because volume ends with this block, while pixels must
            // stay valid until the upload below.
            buffer.swap(volume);
            pixels = buffer.data();
        }
        GLES3_CALL(glTexImage3D)
        (GL_TEXTURE_3D, level, (GLint)gl.internalFormat, width, height, depth, 0, gl.format, gl.type, pixels);
        // Advances by source bytes even after a conversion, so the total recorded at the end is
        // the size of the source levels, not of the converted ones.
        offset += (int)levelSize;
        ++defined;
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        // Unlike a cube or an array, a volume also halves its depth: 8x4x2 is followed by 4x2x1,
        // then 2x1x1.
        depth = std::max(depth / 2, 1);
    }
    if (defined > 0)
        GLES_CALL(glTexParameteri)(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, defined - 1);
    TrackExternalAllocation(key, (size_t)offset, nullptr, __FILE__, __LINE__);
}
