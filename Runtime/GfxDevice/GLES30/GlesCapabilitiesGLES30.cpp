/*
 * Fills the capability record in three layers: the context basics, the detection shared with
 * OpenGL ES 2.0, then the values that 3.0 settles. The last layer comes after the shared pass, so
 * its assignments hold whatever that pass stored. Extension tests remain only for what 3.0 leaves
 * optional, and a few flags depend on the driver identified earlier.
 */
#include "Runtime/GfxDevice/GLES30/GlesCapabilitiesGLES30.h"

#include "Runtime/Core/Files/ApplicationFolders.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesProgramCache.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

#include <algorithm>
#include <string>

namespace
{
// A GL query that raises an error writes nothing, so the fallback stored beforehand is what the
// caller gets.
int QueryGles3Integer(GLenum what, int fallback)
{
    GLint value = fallback;
    GLES_CALL(glGetIntegerv)(what, &value);
    return value;
}

void InitContextGLES30(DeviceCapabilities& caps)
{
    // Multisampled render textures are renderbuffers resolved by blits on this API.
    caps.hasMultisample = true;
    caps.hasMultisampledRenderToTexture = false;
    caps.hasAppleMultisample = caps.hasTextureMultisample = false;
    caps.maxSamplesQuery = 0;
    IdentifyGLDriver(caps);
    caps.maxSamples = QueryGles3Integer(GL_MAX_SAMPLES, 0);
    // An upper limit only: 16 becomes 11, while 8 stays 8.
    caps.maxVertexAttribs = std::min(caps.maxVertexAttribs, 11);
    GlesQueryEntryPoints queries;
    // Query objects are core functions in 3.0, so their addresses are passed directly, with no
    // extension lookup.
    queries.genQueries = &::glGenQueries;
    queries.deleteQueries = &::glDeleteQueries;
    queries.beginQuery = &::glBeginQuery;
    queries.endQuery = &::glEndQuery;
    queries.getQueryObjectuiv = &::glGetQueryObjectuiv;
    SetGlesQueryEntryPoints(queries);
    // The core token has a different value from the GL_HALF_FLOAT_OES of the 2.0 extension, so the
    // type is recorded per context.
    caps.halfFloatType = GL_HALF_FLOAT;
    const std::string caches = GetTemporaryCachePath();
    // An empty cache path skips the initialisation; otherwise the folder would be
    // "/VornaShaderCache/" at the root of the file system. Program binaries count as present only
    // when the cache could be set up.
    caps.hasProgramBinary = !caches.empty() && InitProgramCache(caches + "/VornaShaderCache/", true);
    caps.hasGLSL300 = true;
    caps.hasHighPrecisionFragment = true;
}
} // namespace

void DetectCapabilitiesGLES30(DeviceCapabilities& caps)
{
    // A fresh record: nothing of an earlier context's detection survives.
    caps = DeviceCapabilities();
    // Has to precede the first extension test, so that the tests see the strings of the context
    // that is current now.
    ResetGlesExtensionString();
    InitContextGLES30(caps);
    DetectSharedCapabilitiesGLES(caps);
    // A context with 8 attachments gives 4 targets; a failed query gives 1.
    caps.maxRenderTargets = std::min(QueryGles3Integer(GL_MAX_COLOR_ATTACHMENTS, 1), 4);
    caps.hasMipLodBias = caps.hasMipMaxLevel = caps.hasBlendMinMax = true;
    caps.imageLoadOption = false;
    caps.hasRenderTextureMipMaps = false;
    // Cube and volume textures take generated mip maps like plain ones.
    caps.hasCubeRenderTextureMipMaps = caps.hasVolumeRenderTextureMipMaps = true;
    caps.npotTextures = caps.npotRenderTextures = 2;
    caps.has3DTextures = true;
    caps.hasRenderTextures = caps.hasCubeRenderTextures = true;
    caps.forwardLoopOption = false;
    caps.lightingUnitsOption = false;
    caps.meshChannelAlign = false;

    caps.textureFormats[14] = IsExtensionSupported("GL_APPLE_texture_format_BGRA8888");
    caps.textureFormats[34] = true;
    for (int format = 41; format <= 47; ++format)
        caps.textureFormats[format] = true;
    // One extension decides all twelve formats from 48 to 59, while 41 to 47 above need no test.
    const bool astc = IsExtensionSupported("GL_KHR_texture_compression_astc_ldr");
    for (int format = 48; format <= 59; ++format)
        caps.textureFormats[format] = astc;

    for (int format : {0, 1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19})
        caps.renderTextureFormats[format] = true;
    // These indices are the floating-point entries of the surface format table (2 is GL_RGBA16F, 9
    // is GL_R11F_G11F_B10F). Core 3.0 can sample such textures but not render to them; the
    // extension adds that.
    if (IsExtensionSupported("GL_EXT_color_buffer_float"))
        for (int format : {2, 9, 11, 12, 13, 14, 15})
            caps.renderTextureFormats[format] = true;
    caps.renderTextureFormats[10] = false;

    caps.hasPackedDepthStencil = caps.hasDepthStencilTextures = caps.hasDepthTextures = true;
    caps.hasStencilWithDepthTextures = caps.hasTwoSidedStencil = true;
    // The device runs OpenGL ES 1.00 programs, which sample a comparing shadow map only through
    // the extension; without it shadow maps stay plain depth textures.
    caps.hasShadowSamplers = IsExtensionSupported("GL_EXT_shadow_samplers");
    caps.collectsScreenSpaceShadows = false;
    caps.hasVertexHalfFloat = true;
    caps.hasSRGB = false;
    caps.noShadows = false;
    caps.maxUniformBlockSize = QueryGles3Integer(GL_MAX_UNIFORM_BLOCK_SIZE, 0);
    caps.maxVertexUniformComponents = QueryGles3Integer(GL_MAX_VERTEX_UNIFORM_COMPONENTS, 0);
    // isAdreno is not set in this function, so the driver must have been identified by the calls
    // above. On Adreno, write mapping and uniform buffer skinning are turned off together and
    // dynamic geometry is marked as unmapped.
    caps.mapBuffersForWriting = !caps.isAdreno;
    caps.hasUniformBufferSkinning = !caps.isAdreno;
    caps.noMappedDynamicGeometry = caps.isAdreno;
    caps.hasTransformFeedbackSkinning = true;
    caps.isMaliEmulator = caps.rendererName.find("Mali OpenGL ES Emulator") != std::string::npos;
}
