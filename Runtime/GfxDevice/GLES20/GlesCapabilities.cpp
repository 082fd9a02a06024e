/*
 * Fills a DeviceCapabilities record from the current context by combining driver strings, integer
 * limits, extension tests, entry point lookups and small trial framebuffers.
 * DetectCapabilitiesGLES20 drives the work: it drops the kept extension string, sets up the
 * context's function pointers and driver identity, runs the shared steps, then decides the rest.
 * Later steps read fields written by earlier ones, such as the GPU family flags and halfFloatType,
 * so the order matters. The multisample and query functions found on the way stay in two static
 * records that the getters expose.
 */
#include "Runtime/GfxDevice/GLES20/GlesCapabilities.h"

#include "Runtime/Core/Files/ApplicationFolders.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesProgramCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace
{
// glGetIntegerv writes nothing when it rejects the name, so the preset fallback survives and is
// returned. The single GLint on the stack means only names that answer with one value may be
// passed.
int QueryGlesInteger(GLenum what, int fallback)
{
    GLint value = fallback;
    GLES_CALL(glGetIntegerv)(what, &value);
    return value;
}

// Tries a format by attaching a texture of it and asking whether the framebuffer is complete. The
// caller must have its trial framebuffer bound, and depth must be an 8 by 8 renderbuffer, because
// OpenGL ES 2.0 requires attachments of equal size. The same texture serves each probe, since
// glTexImage2D redefines level 0. The active unit's 2D binding is zero afterwards.
bool ProbeRenderTextureFormat(GLuint texture, GLuint depth, GLenum internalFormat, GLenum format, GLenum type)
{
    GLES_CALL(glBindTexture)(GL_TEXTURE_2D, texture);
    GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // OpenGL ES 2.0 takes unsized formats, with the internal format equal to the format; the type
    // alone tells 4444 from 5551. If the driver rejects the combination, the completeness test
    // below decides.
    GLES_CALL(glTexImage2D)(GL_TEXTURE_2D, 0, (GLint)internalFormat, 8, 8, 0, format, type, nullptr);
    GLES_CALL(glFramebufferTexture2D)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = GLES_CALL(glCheckFramebufferStatus)(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GLES_CALL(glBindTexture)(GL_TEXTURE_2D, 0);
    return complete;
}

} // namespace

const char* ParseGLDriverVersion(const char* version, char* out, int outSize)
{
    // Writes the fallback text into the caller's buffer, so the return value is out on failure as
    // well as on success.
    auto fail = [&]
    {
        std::snprintf(out, (size_t)outSize, "n/a");
        return out;
    };
    if (!version || std::strncmp(version, "OpenGL", 6) != 0)
        return fail();
    const char* blank = std::strchr(version, ' ');
    if (!blank || std::strncmp(blank + 1, "ES", 2) != 0)
        return fail();
    // With "OpenGL ES 3.2 Mesa 22.3.6" this blank stands before "3.2" and the next one before
    // "Mesa", so the rest from there is the driver's text. A plain "OpenGL ES 2.0" has no further
    // blank and gives "n/a". If the string ends at this blank, blank[1] is the terminator and
    // fails the digit test.
    blank = std::strchr(blank + 1, ' ');
    if (!blank || blank[1] < '0' || blank[1] > '9')
        return fail();
    blank = std::strchr(blank + 1, ' ');
    if (!blank)
        return fail();
    std::snprintf(out, (size_t)outSize, "%s", blank + 1);
    return out;
}

float VideoMemoryFromPhysicalMB(int physicalMB)
{
    if (physicalMB <= 0)
        return 0.0f;
    // 3000 MB climbs to 4096 and gives 1024; exactly 4096 stays and gives 1024 too. The division
    // is on integers, so 1 and 2 MB give 0. The 64-bit type lets the doubling pass the largest int
    // without overflow.
    long long power = 1;
    while (power < physicalMB)
        power <<= 1;
    return (float)(power / 4);
}

void IdentifyGLDriver(DeviceCapabilities& caps)
{
    // glGetString may return null, for instance without a current context, and a std::string
    // cannot be built from null.
    auto text = [](GLenum name)
    {
        const GLubyte* value = GLES_CALL(glGetString)(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("<unknown>");
    };
    caps.rendererName = text(GL_RENDERER);
    caps.vendorName = text(GL_VENDOR);
    caps.versionString = text(GL_VERSION);
    char driver[128];
    caps.driverVersion = ParseGLDriverVersion(caps.versionString.c_str(), driver, (int)sizeof(driver));
    caps.deviceVersion = caps.versionString;
    caps.videoMemoryMB = VideoMemoryFromPhysicalMB(QueryPhysicalMemoryMB());
    caps.maxVertexAttribs = QueryGlesInteger(GL_MAX_VERTEX_ATTRIBS, 0);
    caps.maxVaryingVectors = QueryGlesInteger(GL_MAX_VARYING_VECTORS, 0);
    caps.maxVertexTextureUnits = QueryGlesInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 0);
    // The family flags are substring searches in the renderer string alone; the vendor string
    // takes no part.
    const std::string& renderer = caps.rendererName;
    caps.isPowerVR = renderer.find("PowerVR") != std::string::npos;
    caps.isMali = renderer.find("Mali") != std::string::npos;
    caps.isAdreno = renderer.find("Adreno") != std::string::npos;
    caps.isTegra = renderer.find("Tegra") != std::string::npos;
    // The buffer and program paths were tuned for that family; every other GPU takes them too.
    caps.isPowerVR = true;
    caps.hasClearAfterDiscard = true;
    // An extension counts only when its functions are also found, so code that sees the flag can
    // rely on the entry points. The extension test comes first and short-circuits the lookups.
    caps.hasDebugMarker = IsExtensionSupported("GL_EXT_debug_marker") &&
                          LookupGLEntryPoint("glPushGroupMarkerEXT") &&
                          LookupGLEntryPoint("glPopGroupMarkerEXT");
    caps.hasAlphaTestQCOM =
        IsExtensionSupported("GL_QCOM_alpha_test") && LookupGLEntryPoint("glAlphaFuncQCOM");
    // The suffixed names first; a driver without both has the core ones.
    const bool khrNames =
        LookupGLEntryPoint("glDebugMessageControlKHR") && LookupGLEntryPoint("glDebugMessageCallbackKHR");
    caps.hasKHRDebug =
        IsExtensionSupported("GL_KHR_debug") && (khrNames || (LookupGLEntryPoint("glDebugMessageControl") &&
                                                              LookupGLEntryPoint("glDebugMessageCallback")));
    caps.reuploadWholeBuffers = false;
    // Reads the flags set from the renderer string above, so it has to stay after them.
    caps.hasHighPrecisionFragment = caps.isTegra || caps.isAdreno;

    PrintConsole("Renderer: %s\n", caps.rendererName.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorName.c_str());
    PrintConsole("Version:  %s\n", caps.versionString.c_str());
    if (const GLubyte* extensions = GLES_CALL(glGetString)(GL_EXTENSIONS))
        PrintConsoleLongText(reinterpret_cast<const char*>(extensions), 512);
    else
        PrintConsole("glGetString(GL_EXTENSIONS) - failure");
}

void DetectSharedCapabilitiesGLES(DeviceCapabilities& caps)
{
    caps.shaderLevel = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = IsExtensionSupported("GL_EXT_texture_filter_anisotropic");
    // The limit is queried only with the extension, because the name is an invalid enum without
    // it; 1 means no anisotropy.
    caps.maxAnisotropy =
        caps.hasAnisoFilter ? QueryGlesInteger(0x84FF /* MAX_TEXTURE_MAX_ANISOTROPY */, 1) : 1;
    // A driver reporting 32 units gives 16 and one reporting 8 gives 8. The upper bound holds for
    // the three unit counts below, which share this value.
    const int units = std::clamp(QueryGlesInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 16), 1, 16);
    caps.maxTextureImageUnits = caps.maxTexCoords = caps.maxTextureUnits = units;
    caps.maxTextureSize = QueryGlesInteger(GL_MAX_TEXTURE_SIZE, 256);
    caps.maxCubeMapSize = QueryGlesInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE, 64);
    caps.maxRenderTextureSize = QueryGlesInteger(GL_MAX_RENDERBUFFER_SIZE, 128);

    caps.hasBlendColorFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSubtract = true;
    const bool s3tc = IsExtensionSupported("GL_EXT_texture_compression_s3tc");
    // The general S3TC extension covers all three DXT formats; otherwise each can be granted by
    // its own narrower extension.
    caps.textureFormats[10] = s3tc || IsExtensionSupported("GL_EXT_texture_compression_dxt1");
    caps.textureFormats[11] = s3tc || IsExtensionSupported("GL_CHROMIUM_texture_compression_dxt3");
    caps.textureFormats[12] = s3tc || IsExtensionSupported("GL_CHROMIUM_texture_compression_dxt5");
    const bool pvrtc = IsExtensionSupported("GL_IMG_texture_compression_pvrtc");
    for (int format = 30; format <= 33; ++format)
        caps.textureFormats[format] = pvrtc;
    caps.textureFormats[34] = IsExtensionSupported("GL_OES_compressed_ETC1_RGB8_texture");
    const bool atc = IsExtensionSupported("GL_AMD_compressed_ATC_texture") ||
                     IsExtensionSupported("GL_ATI_texture_compression_atitc");
    caps.textureFormats[35] = caps.textureFormats[36] = atc;
}

namespace
{
// Holds function pointers of the context last examined. DetectMultisampleGLES20 clears and refills
// it, so they must not be used with another context before detection has run again.
GlesMultisampleEntryPoints s_GlesMultisampleEntryPoints;
GlesQueryEntryPoints s_GlesQueryEntryPoints;

template <class Function> Function LookupGLFunction(const char* name)
{
    return reinterpret_cast<Function>(LookupGLEntryPoint(name));
}

// The multisample detection comes first because the sample limit below needs its flags and its
// query name. maxSamples is written only when a multisample family was found.
void InitContextGLES20(DeviceCapabilities& caps)
{
    DetectMultisampleGLES20(caps.hasAppleMultisample, caps.hasTextureMultisample, caps.maxSamplesQuery);
    caps.hasMultisampledRenderToTexture = caps.hasTextureMultisample;
    caps.hasMultisample = caps.hasAppleMultisample || caps.hasTextureMultisample;
    IdentifyGLDriver(caps);
    if (caps.hasMultisample)
        caps.maxSamples = QueryGlesInteger(caps.maxSamplesQuery != 0 ? caps.maxSamplesQuery : 0x8D57, 0);
    s_GlesQueryEntryPoints = LookupGlesQueryEntryPointsGLES20();
    // The extension's half float enum differs in value from the OpenGL ES 3.0 core one. It is
    // stored before the render texture probes, which pass it as their pixel type.
    caps.halfFloatType = GL_HALF_FLOAT_OES;
    const std::string caches = GetTemporaryCachePath();
    // The cache is initialised only when the extension is present and a cache folder is known;
    // with "/tmp" the path becomes "/tmp/VornaShaderCache/". A failed initialisation also leaves
    // the capability off.
    caps.hasProgramBinary = IsExtensionSupported("GL_OES_get_program_binary") && !caches.empty() &&
                            InitProgramCache(caches + "/VornaShaderCache/", false);
    caps.hasGLSL300 = false;
}
} // namespace

const GlesMultisampleEntryPoints& GetGlesMultisampleEntryPoints()
{
    return s_GlesMultisampleEntryPoints;
}

const GlesQueryEntryPoints& GetGlesQueryEntryPoints()
{
    return s_GlesQueryEntryPoints;
}

void SetGlesQueryEntryPoints(const GlesQueryEntryPoints& entries)
{
    s_GlesQueryEntryPoints = entries;
}

GlesQueryEntryPoints LookupGlesQueryEntryPointsGLES20(void* (*lookup)(const char*))
{
    if (lookup == nullptr)
        lookup = &LookupGLEntryPoint;
    GlesQueryEntryPoints entries;
    // The pointer type is deduced from the field passed in, so name and field are paired once per
    // line. auto& makes decltype a reference type, which must be stripped before the cast. Each
    // function is resolved on its own, so some fields can be null while others are set.
    auto find = [lookup](auto& entry, const char* name)
    {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(
            LookupSuffixedGLEntryPoint(name, lookup));
    };
    find(entries.genQueries, "glGenQueries");
    find(entries.deleteQueries, "glDeleteQueries");
    find(entries.beginQuery, "glBeginQuery");
    find(entries.endQuery, "glEndQuery");
    find(entries.getQueryObjectuiv, "glGetQueryObjectuiv");
    return entries;
}

void DetectMultisampleGLES20(bool& appleMultisample, bool& textureMultisample, unsigned& maxSamplesQuery)
{
    GlesMultisampleEntryPoints& entries = s_GlesMultisampleEntryPoints;
    // Starts from null pointers so that nothing from an earlier context survives when this one
    // lacks the extensions.
    entries = GlesMultisampleEntryPoints();
    appleMultisample = textureMultisample = false;
    maxSamplesQuery = 0;
    typedef decltype(entries.renderbufferStorageMultisample) Storage;
    typedef decltype(entries.framebufferTexture2DMultisample) TextureAttach;
    const bool apple = IsExtensionSupported("GL_APPLE_framebuffer_multisample");
    const bool img = IsExtensionSupported("GL_IMG_multisampled_render_to_texture");
    const bool ext = IsExtensionSupported("GL_EXT_multisampled_render_to_texture");
    if (apple)
    {
        entries.renderbufferStorageMultisample =
            LookupGLFunction<Storage>("glRenderbufferStorageMultisampleAPPLE");
        entries.resolveMultisampleFramebuffer =
            LookupGLFunction<void (*)()>("glResolveMultisampleFramebufferAPPLE");
        appleMultisample = entries.renderbufferStorageMultisample && entries.resolveMultisampleFramebuffer;
        if (appleMultisample)
            maxSamplesQuery = 0x8D57; // GL_MAX_SAMPLES_APPLE
        else
            entries.renderbufferStorageMultisample = nullptr, entries.resolveMultisampleFramebuffer = nullptr;
    }
    // Runs after the Apple block and overwrites the storage function and the sample query when it
    // succeeds, so both flags can be true while the storage function belongs to this family.
    if (img || ext)
    {
        entries.renderbufferStorageMultisample = LookupGLFunction<Storage>(
            img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT");
        entries.framebufferTexture2DMultisample = LookupGLFunction<TextureAttach>(
            img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT");
        textureMultisample =
            entries.renderbufferStorageMultisample && entries.framebufferTexture2DMultisample;
        // The families use different enums for the sample limit. With both IMG and EXT present,
        // the IMG functions go with 0x9135.
        if (textureMultisample)
            maxSamplesQuery = img ? 0x9135 /* GL_MAX_SAMPLES_IMG */ : 0x8D57 /* GL_MAX_SAMPLES_EXT */;
        else
            entries.renderbufferStorageMultisample = nullptr,
            entries.framebufferTexture2DMultisample = nullptr;
    }
}

void DetectCapabilitiesGLES20(DeviceCapabilities& caps)
{
    // Must precede every extension test below, which would otherwise be answered from the previous
    // context's string.
    ResetGlesExtensionString();
    InitContextGLES20(caps);
    DetectSharedCapabilitiesGLES(caps);
    caps.hasMipLodBias = IsExtensionSupported("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = IsExtensionSupported("GL_APPLE_texture_max_level");
    caps.hasBlendMinMax = IsExtensionSupported("GL_EXT_blend_minmax");
    caps.imageLoadOption = false;
    caps.hasRenderTextureMipMaps = true;
    // Complete cube maps take generated mip maps; there are no volume textures.
    caps.hasCubeRenderTextureMipMaps = true;
    caps.hasVolumeRenderTextureMipMaps = false;
    caps.has3DTextures = false;
    const bool npot = IsExtensionSupported("GL_OES_texture_npot") ||
                      IsExtensionSupported("GL_ARB_texture_non_power_of_two");
    caps.npotTextures = caps.npotRenderTextures = npot ? 2 : 1;
    caps.hasRenderTextures = caps.hasCubeRenderTextures = true;
    caps.forwardLoopOption = false;
    caps.lightingUnitsOption = false;

    caps.textureFormats[14] = IsExtensionSupported("GL_APPLE_texture_format_BGRA8888") ||
                              IsExtensionSupported("GL_EXT_texture_format_BGRA8888");
    caps.textureFormats[9] = caps.textureFormats[5] = caps.textureFormats[8] = false;
    const bool rg = IsExtensionSupported("GL_EXT_texture_rg");
    caps.renderTextureFormats[0] = true;
    caps.renderTextureFormats[16] = rg;

    // The probes bind their own framebuffer and renderbuffer, so the current bindings are saved
    // here and put back after them.
    GLint oldFramebuffer = 0, oldRenderbuffer = 0;
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
    GLES_CALL(glGetIntegerv)(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);
    GLuint framebuffer = 0, renderbuffer = 0, texture = 0;
    GLES_CALL(glGenFramebuffers)(1, &framebuffer);
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, framebuffer);
    GLES_CALL(glGenRenderbuffers)(1, &renderbuffer);
    GLES_CALL(glBindRenderbuffer)(GL_RENDERBUFFER, renderbuffer);
    // One depth buffer, sized to match the 8 by 8 probe textures, is attached in each probe, so a
    // colour format counts only if it also works together with 16-bit depth.
    GLES_CALL(glRenderbufferStorage)(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    GLES_CALL(glGenTextures)(1, &texture);
    caps.renderTextureFormats[4] =
        ProbeRenderTextureFormat(texture, renderbuffer, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    caps.renderTextureFormats[5] =
        ProbeRenderTextureFormat(texture, renderbuffer, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    caps.renderTextureFormats[6] =
        ProbeRenderTextureFormat(texture, renderbuffer, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    // One extension allows creating float textures and the other rendering to them; both are
    // needed before a probe is worth making. The one and two channel variants also need the red
    // and RG formats of GL_EXT_texture_rg.
    if (IsExtensionSupported("GL_OES_texture_float") && IsExtensionSupported("GL_EXT_color_buffer_float"))
    {
        caps.renderTextureFormats[11] =
            ProbeRenderTextureFormat(texture, renderbuffer, GL_RGBA, GL_RGBA, GL_FLOAT);
        if (rg)
        {
            caps.renderTextureFormats[14] =
                ProbeRenderTextureFormat(texture, renderbuffer, GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
            caps.renderTextureFormats[12] =
                ProbeRenderTextureFormat(texture, renderbuffer, GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
        }
    }
    if (IsExtensionSupported("GL_OES_texture_half_float") &&
        IsExtensionSupported("GL_EXT_color_buffer_half_float"))
    {
        caps.renderTextureFormats[2] =
            ProbeRenderTextureFormat(texture, renderbuffer, GL_RGBA, GL_RGBA, caps.halfFloatType);
        if (rg)
        {
            caps.renderTextureFormats[15] =
                ProbeRenderTextureFormat(texture, renderbuffer, GL_RED_EXT, GL_RED_EXT, caps.halfFloatType);
            caps.renderTextureFormats[13] =
                ProbeRenderTextureFormat(texture, renderbuffer, GL_RG_EXT, GL_RG_EXT, caps.halfFloatType);
        }
    }
    GLES_CALL(glFramebufferTexture2D)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    // The old framebuffer is bound before the trial one is deleted, because deleting a bound
    // framebuffer resets the binding to zero. The renderbuffer below follows the same order.
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, (GLuint)oldFramebuffer);
    GLES_CALL(glDeleteFramebuffers)(1, &framebuffer);
    GLES_CALL(glBindRenderbuffer)(GL_RENDERBUFFER, (GLuint)oldRenderbuffer);
    GLES_CALL(glDeleteRenderbuffers)(1, &renderbuffer);
    GLES_CALL(glDeleteTextures)(1, &texture);

    const bool packed = IsExtensionSupported("GL_OES_packed_depth_stencil");
    caps.hasPackedDepthStencil = caps.hasDepthStencilTextures = caps.hasTwoSidedStencil = packed;
    // On Adreno, packed depth stencil alone is not enough for depth stencil textures; the cube map
    // depth extension is required as well. hasPackedDepthStencil stays as it was.
    if (caps.isAdreno && !IsExtensionSupported("GL_OES_depth_texture_cube_map"))
        caps.hasDepthStencilTextures = false;
    caps.hasDepthTextures =
        IsExtensionSupported("GL_OES_depth_texture") || IsExtensionSupported("GL_GOOGLE_depth_texture");
    caps.hasStencilWithDepthTextures = caps.hasDepthStencilTextures ? caps.hasDepthTextures : false;
    caps.hasDepth24 = IsExtensionSupported("GL_OES_depth24");
    caps.hasShadowSamplers = IsExtensionSupported("GL_EXT_shadow_samplers");
    caps.collectsScreenSpaceShadows = false;
    caps.renderTextureFormats[8] = caps.renderTextureFormats[10] = false;
    caps.renderTextureFormats[1] = caps.hasDepthTextures;
    caps.renderTextureFormats[3] = caps.hasShadowSamplers;

    caps.hasVertexHalfFloat = IsExtensionSupported("GL_OES_vertex_half_float");
    caps.meshChannelAlign = false;
    caps.hasSRGB = IsExtensionSupported("GL_EXT_sRGB") && IsExtensionSupported("GL_NV_sRGB_formats");
    caps.noShadows = true;
    caps.hasDepthNonlinear = IsExtensionSupported("GL_NV_depth_nonlinear");
    caps.hasMapBuffer = IsExtensionSupported("GL_OES_mapbuffer") && LookupGLEntryPoint("glMapBufferOES") &&
                        LookupSuffixedGLEntryPoint("glUnmapBuffer");
    caps.hasMapBufferRange = IsExtensionSupported("GL_EXT_map_buffer_range") &&
                             LookupSuffixedGLEntryPoint("glMapBufferRange") &&
                             LookupSuffixedGLEntryPoint("glUnmapBuffer");
    caps.hasNVDrawBuffers = false;
    caps.maxRenderTargets = 1;
    if (IsExtensionSupported("GL_NV_draw_buffers") && IsExtensionSupported("GL_NV_fbo_color_attachments") &&
        LookupGLEntryPoint("glDrawBuffersNV"))
    {
        caps.hasNVDrawBuffers = true;
        // A driver reporting 8 draw buffers gives 4; a failed query gives 1.
        caps.maxRenderTargets = std::clamp(QueryGlesInteger(0x8824 /* MAX_DRAW_BUFFERS_NV */, 1), 1, 4);
    }
    // It depends on the device's identity, which the shell knows: it sets it after detection
    // (HasMultisampleColorMaskQuirk, Classes/Vorna/ShellEnvironment.h).
    caps.quirkMultisampleColorMask = false;
    caps.isMaliForShaders = caps.isMali;
    // IdentifyGLDriver leaves isPowerVR true on every GPU, so this is true as well, and so is
    // dynamicGeometryInClientMemory below.
    caps.isPowerVROrAdreno = caps.isPowerVR || caps.isAdreno;
    caps.vboStreamRings = false;
    caps.hasDiscardFramebuffer =
        IsExtensionSupported("GL_EXT_discard_framebuffer") && LookupGLEntryPoint("glDiscardFramebufferEXT");
    caps.hasHalfFloatLinear = IsExtensionSupported("GL_OES_texture_half_float_linear");
    caps.dynamicGeometryInClientMemory = caps.isPowerVR || caps.isAdreno ? true : caps.isMali;
    caps.streamingBufferInClientMemory = true;
    // Comes down to isAdreno, since the combined flag is true whenever that one is.
    caps.flushAfterTextureUpload = caps.isPowerVROrAdreno ? caps.isAdreno : false;
}
