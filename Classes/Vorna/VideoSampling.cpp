/*
 * Uploads BGRA video frames into a pair of GL textures that trade places. Preparing a record
 * generates both names; each upload fills the texture in slot 1, then swaps it into slot 0, where
 * the current texture is read. An upload on a record that was not prepared, or was freed since,
 * gives 0.
 */
#include "Classes/Vorna/VideoSampling.h"

#include "Classes/Vorna/GlesHelper.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <utility>

bool CVTextureCacheSupported()
{
    return false;
}

void PrepareVideoSampling(VideoSamplingRecord* record)
{
    if (!record)
        return;
    // Old names go first, so preparing a record twice does not leak textures.
    FreeVideoSampling(record);
    GLES_CALL(glGenTextures)(2, record->glTex);
    GLESAssert();
}

void FreeVideoSampling(VideoSamplingRecord* record)
{
    if (!record)
        return;
    if (record->glTex[0] || record->glTex[1])
    {
        GLES_CALL(glDeleteTextures)(2, record->glTex);
        GLESAssert();
    }
    // Zeroed names make a second free skip the GL call.
    record->glTex[0] = record->glTex[1] = 0;
    record->cvTextureCacheTexture = 0;
    record->swizzled.clear();
    record->swizzled.shrink_to_fit();
}

uint32_t VideoSamplingTextureFromSampleBuffer(VideoSamplingRecord* record, const uint8_t* bgra, int width,
                                              int height)
{
    if (!record || !record->glTex[1] || !bgra || width <= 0 || height <= 0)
        return 0;
    const uint8_t* pixels = bgra;
    GLenum format = GL_RGBA;
    GLint internalFormat = GL_RGBA;
    if (IsExtensionSupported("GL_EXT_texture_format_BGRA8888"))
    {
        // The EXT form wants BGRA as the internal format too.
        format = GL_BGRA_EXT;
        internalFormat = GL_BGRA_EXT;
    }
    else if (IsExtensionSupported("GL_APPLE_texture_format_BGRA8888"))
        format = GL_BGRA_EXT;
    else
    {
        const size_t bytes = (size_t)width * (size_t)height * 4;
        record->swizzled.resize(bytes);
        // Red and blue trade places: B, G, R, A bytes 10, 20, 30, 255 become 30, 20, 10, 255.
        for (size_t i = 0; i < bytes; i += 4)
        {
            record->swizzled[i + 0] = bgra[i + 2];
            record->swizzled[i + 1] = bgra[i + 1];
            record->swizzled[i + 2] = bgra[i + 0];
            record->swizzled[i + 3] = bgra[i + 3];
        }
        pixels = record->swizzled.data();
    }
    GLES_CHK(GLES_CALL(glBindTexture)(GL_TEXTURE_2D, record->glTex[1]));
    GLES_CHK(GLES_CALL(glPixelStorei)(GL_UNPACK_ALIGNMENT, 4));
    GLES_CALL(glTexImage2D)
    (GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    GLESAssert();
    // No mipmaps are uploaded, so the default minifying filter would leave the texture incomplete;
    // ES 2.0 also needs edge clamping for sizes that are not powers of two.
    GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GLES_CALL(glBindTexture)(GL_TEXTURE_2D, 0);
    GLESAssert();
    // With names 5 and 6, the first frame goes into 6 and the next into 5, so the last returned
    // texture is not overwritten by the following upload.
    std::swap(record->glTex[0], record->glTex[1]);
    return record->glTex[0];
}

uint32_t VideoSamplingCurrentTexture(const VideoSamplingRecord* record)
{
    return record ? record->glTex[0] : 0;
}
