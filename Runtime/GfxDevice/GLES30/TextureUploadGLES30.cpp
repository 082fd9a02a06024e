// The OpenGL ES 3.0 device's volume textures: sampler parameters on their own target and uploads
// of every level, slice by slice converted when the context cannot sample the format.

#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/ITextureImages.h"

#include <algorithm>
#include <vector>

namespace
{
// The 2.0 table's half-float type; 3.0 names the same data GL_HALF_FLOAT.
constexpr GLenum kVolumeHalfFloatOes = 0x8D61;

struct VolumeUploadFormat
{
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
};

// Volume textures take sized internal formats where 3.0 has no unsized one for the data.
VolumeUploadFormat GetVolumeUploadFormat(int textureFormat)
{
    const GLES20TextureFormat& record = GetGLES20TextureFormat(textureFormat);
    VolumeUploadFormat out;
    out.format = (GLenum)record.glFormat;
    out.type = (GLenum)record.type;
    switch (out.format)
    {
    case GL_ALPHA:
        out.internalFormat = GL_ALPHA;
        break;
    case GL_RGB:
        out.internalFormat = out.type == GL_UNSIGNED_SHORT_5_6_5 ? GL_RGB565 : GL_RGB8;
        break;
    case GL_RGBA:
        if (out.type == kVolumeHalfFloatOes)
        {
            out.type = GL_HALF_FLOAT;
            out.internalFormat = GL_RGBA16F;
        }
        else
            out.internalFormat = out.type == GL_UNSIGNED_SHORT_4_4_4_4 ? GL_RGBA4 : GL_RGBA8;
        break;
    default:
        return VolumeUploadFormat();
    }
    return out;
}
} // namespace

void GfxDeviceGLES30::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int)
{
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
    const void* key = GlesDeviceCore::TextureUploadMemoryKey(texture);
    UntrackExternalAllocation(key);
    m_Gles.EnsureGLTexture(texture);
    m_Gles.BindUploadTexture(texture, kTexDim3D);
    if (!data || width <= 0 || height <= 0 || depth <= 0 || mipCount <= 0)
        return;
    if (IsCompressedTextureFamilyGLES20(format))
    {
        ErrorString("Compressed 3D textures are not supported!");
        return;
    }
    const int uploadFormat = GetUploadFormatGLES20(format).format;
    const VolumeUploadFormat gl = GetVolumeUploadFormat(uploadFormat);
    if (gl.internalFormat == 0)
    {
        ErrorString(FormatString("Format not supported: %u!", (unsigned)format));
        return;
    }
    const ITextureImages& images = GetTextureImages();
    std::vector<uint8_t> buffer;
    int offset = 0;
    int defined = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int sliceSize = images.ImageSize(width, height, format);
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
        if (uploadFormat != format)
        {
            // Slice by slice into the format the context samples.
            const int fromRowBytes = images.RowBytes(width, format);
            const int toRowBytes = images.RowBytes(width, uploadFormat);
            const size_t toSliceSize = (size_t)toRowBytes * height;
            buffer.assign(toSliceSize * depth, 0);
            for (int slice = 0; slice < depth; ++slice)
                if (!images.Convert(format, width, height, fromRowBytes, pixels + (size_t)slice * sliceSize,
                                    uploadFormat, toRowBytes, buffer.data() + slice * toSliceSize))
                {
                    ErrorString(
                        FormatString("Converting texture format %d to %d failed!", format, uploadFormat));
                    std::fill(buffer.begin(), buffer.end(), 0);
                    break;
                }
            pixels = buffer.data();
        }
        GLES3_CALL(glTexImage3D)
        (GL_TEXTURE_3D, level, (GLint)gl.internalFormat, width, height, depth, 0, gl.format, gl.type, pixels);
        offset += (int)levelSize;
        ++defined;
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        depth = std::max(depth / 2, 1);
    }
    if (defined > 0)
        GLES_CALL(glTexParameteri)(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, defined - 1);
    if (GetDeviceCapabilities().flushAfterTextureUpload)
        GLES_CALL(glFlush)();
    TrackExternalAllocation(key, (size_t)offset, nullptr, __FILE__, __LINE__);
}
