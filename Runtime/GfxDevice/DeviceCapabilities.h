#pragma once

// What the GPU and its driver can do: one process-wide record with conservative defaults, filled
// by the capability detection of the chosen API before its device is constructed and only read
// afterwards (devices, program code, buffers, the shader runtime and the subsystems above).
// Main thread.

#include <string>

struct DeviceCapabilities
{
    static constexpr int kTextureFormatCount = 60;
    static constexpr int kRenderTextureFormatCount = 21;

    DeviceCapabilities();

    // Identification.
    std::string rendererName;
    std::string vendorName;
    std::string versionString;
    std::string deviceVersion;
    std::string driverVersion;
    int vendorID = 0;
    int deviceID = 0;
    int shaderLevel = 20;
    float videoMemoryMB = 16.0f;

    // Limits.
    int maxLights = 8;
    int maxAnisotropy = 1;
    int maxTextureImageUnits = 8;
    int maxTexCoords = 1;
    int maxTextureUnits = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxRenderTargets = 1;

    // Texture and blend features.
    bool hasAnisoFilter = false;
    bool hasMipLodBias = false;
    bool hasMipMaxLevel = false;
    bool hasFixedFunction = true;
    bool hasMultisample = false;
    bool hasMultisampledRenderToTexture = false;
    // SrcColor / OneMinusSrcColor as source and DstColor / OneMinusDstColor as destination factor.
    bool hasBlendColorFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSubtract = false;
    bool hasBlendMinMax = false;
    // Blend equations 5-20.
    bool hasBlendLogicOps = false;
    bool imageLoadOption = false;
    bool hasRenderTextureMipMaps = false;
    // With render-texture mip maps: whether cube and volume render textures may have them too.
    bool hasCubeRenderTextureMipMaps = false;
    bool hasVolumeRenderTextureMipMaps = false;

    // Per-format tables: natively supported.
    bool textureFormats[kTextureFormatCount];
    bool renderTextureFormats[kRenderTextureFormatCount];
    bool has3DTextures = false;
    // 0 none, 1 restricted, 2 full.
    int npotTextures = 0;
    int npotRenderTextures = 0;
    bool npotRestrictedCompressed = false;
    bool hasSRGB = false;
    bool hasComputeShaders = false;
    bool hasInstancing = false;

    // Render targets and depth.
    bool hasRenderTextures = false;
    bool hasCubeRenderTextures = false;
    bool hasVolumeRenderTextures = false;
    bool hasPackedDepthStencil = false;
    bool hasDepthStencilTextures = false;
    bool hasDepthTextures = false;
    bool hasStencilWithDepthTextures = false;
    // Native shadow-map sampling.
    bool hasShadowSamplers = false;
    // The forward loop collects the main directional light's shadow into a screen-space texture
    // that receivers sample; off on the OpenGL ES devices, which sample the map directly.
    bool collectsScreenSpaceShadows = false;
    bool forwardLoopOption = true;
    bool hasClearAfterDiscard = false;
    bool bindRenderTargetsImmediately = false;
    bool hasTwoSidedStencil = false;
    bool lightingUnitsOption = true;
    bool hasVertexHalfFloat = false;
    bool meshChannelAlign = false;
    bool fontOption = false;
    // Required, with npotRenderTextures of at least 1, by grab passes.
    bool imageEffectsOption = true;
    bool hasLightPrePass = false;
    bool noShadows = false;

    // GL limits and types.
    int maxVertexAttribs = 0;
    int maxVaryingVectors = 0;
    int maxSamples = 0;
    int maxVertexTextureUnits = 0;
    unsigned maxSamplesQuery = 0;
    unsigned halfFloatType = 0;

    // GPU and driver facts.
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool hasProgramBinary = false;
    bool hasGLSL300 = false;
    bool hasDebugMarker = false;
    bool hasHighPrecisionFragment = false;
    bool hasAlphaTestQCOM = false;
    bool hasKHRDebug = false;
    bool reuploadWholeBuffers = false;
    bool vboStreamRings = false;
    bool dynamicGeometryInClientMemory = false;
    bool streamingBufferInClientMemory = true;
    bool isPowerVROrAdreno = false;
    bool hasDepth24 = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinear = false;
    bool hasAppleMultisample = false;
    bool hasTextureMultisample = false;
    bool quirkMultisampleColorMask = false;
    bool isMaliForShaders = false;
    bool flushAfterTextureUpload = false;
    bool hasDepthNonlinear = false;
    bool hasNVDrawBuffers = false;

    // Filled only by the OpenGL ES 3.0 detection.
    int maxUniformBlockSize = 0;
    int maxVertexUniformComponents = 0;
    // Buffers are filled through glMapBufferRange.
    bool mapBuffersForWriting = false;
    bool hasUniformBufferSkinning = false;
    bool noMappedDynamicGeometry = false;
    bool hasTransformFeedbackSkinning = false;
    bool isMaliEmulator = false;
};

// The process-wide record (defaults until a detection fills it).
DeviceCapabilities& GetDeviceCapabilities();

// The machine's memory in MB; 0 when the system does not say.
int QueryPhysicalMemoryMB();
// The light pre-pass needs shader level 30, render textures with the depth format, depth-stencil
// textures, two-sided stencil, and 450 MB of memory when the memory is known (physicalMB > 0).
void DeriveLightPrePassSupport(DeviceCapabilities& caps, int physicalMB);
