#pragma once

// Handles, enumerations and small records passed through the graphics device interface.

#include "Runtime/Core/Math/Vector4f.h"

#include <cstdint>
#include <cstring>

// Engine texture handle from GfxDevice::CreateTextureID; 0 is none.
typedef uint32_t TextureID;

enum GfxDeviceRenderer : int
{
    // Accepts every program source and draws nothing.
    kGfxRendererNull = 4,
    kGfxRendererOpenGLES20 = 8,
    // Accepts the same programs as kGfxRendererOpenGLES20; no device sets it.
    kGfxRendererOpenGLES20Alternate = 10,
    kGfxRendererOpenGLES30 = 11,
};

enum GfxClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

enum GfxPrimitiveType : int
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
    kPrimitiveTypeCount
};

// Index into the six per-stage arrays of SetShadersThreadable.
enum ShaderType : int
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderGeometry = 3,
    kShaderHull = 4,
    kShaderDomain = 5,
    kShaderTypeCount = 6
};

enum TextureDimension : int
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
    kTexDimAny = 5,
    kTexDimCount
};

enum TexGenMode : int
{
    kTexGenDisabled = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
    kTexGenCount
};

// Transform type of SetWorldMatrixAndType: bits 0-1 normal rescaling, bit 2 mirrored.
enum TransformType : int
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
    kNormalizationMask = 3,
    kOddNegativeScaleTransform = 4,
};

enum GfxCompareFunction : int
{
    kFuncDisabled = 0,
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
    kFuncCount
};

enum GfxBlendFactor : int
{
    kBlendZero = 0,
    kBlendOne,
    kBlendDstColor,
    kBlendSrcColor,
    kBlendOneMinusDstColor,
    kBlendSrcAlpha,
    kBlendOneMinusSrcColor,
    kBlendDstAlpha,
    kBlendOneMinusDstAlpha,
    kBlendSrcAlphaSaturate,
    kBlendOneMinusSrcAlpha,
    kBlendFactorCount
};

enum GfxBlendOp : int
{
    kBlendOpAdd = 0,
    kBlendOpSub,
    kBlendOpRevSub,
    kBlendOpMin,
    kBlendOpMax,
    kBlendOpLogicalFirst = 5,
    kBlendOpLogicalLast = 20,
};

enum GfxCullMode : int
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

// Textures bound per stage, the limit of the fixed-function stages and texture units.
constexpr int kMaxSupportedTextureUnits = 16;
// Texture units whose coordinate generation and matrices the fixed-function path tracks.
constexpr int kMaxSupportedTextureCoords = 8;
constexpr int kMaxSupportedVertexLights = 8;

// The part of a device render surface that code outside the device may read; each device
// extends it with its own fields.
struct RenderSurfaceBase
{
    // The texture the surface renders into, 0 when it has none.
    TextureID textureID = 0;
    int width = 0;
    int height = 0;
    int samples = 1;
    int flags = 0;
    // Colour rather than depth.
    bool colorSurface = true;
    // Part of the back buffer: never discarded, never treated as a render texture.
    bool backBuffer = false;
    uint8_t reserved[2] = {};
};
// Null means none.
typedef RenderSurfaceBase* RenderSurfaceHandle;

// Fog of the next draws; mode 0 is off.
struct DeviceFogParams
{
    int mode = 0;
    Vector4f color;
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

// One fixed-function light. Positions and directions are world space; the fourth components are
// not read.
struct VertexLightData
{
    Vector4f position;
    Vector4f spotDirection;
    Vector4f color;
    float range = 0.0f;
    float quadAtten = 0.0f;
    float spotAngle = 0.0f; // degrees; 0 or less: not a spot light
    int type = 0;           // 1 directional
};

// One texture unit's binding as the device consumes it: the texture, the property that named it,
// sampling bias, flags (bits 0-3 dimension, 4-7 texgen mode, bit 8 identity matrix) and the
// texture matrix (column-major). Filled with zeros before use.
struct TexEnvBinding
{
    int32_t texture;
    int32_t property;
    float mipBias;
    uint16_t flags;
    uint16_t reserved;
    float matrix[16];

    int GetDimension() const { return flags & 0xF; }
    int GetTexGen() const { return (flags >> 4) & 0xF; }
    bool IsIdentityMatrix() const { return (flags & 0x100) != 0; }
};
static_assert(sizeof(TexEnvBinding) == 80, "texture bindings are 80-byte records in value buffers");

// State descriptions. Equal descriptions (compared as raw bytes, so padding is zeroed by the
// constructors) give the same device state object for the device's lifetime.
struct GfxBlendStateDesc
{
    int srcBlend = kBlendOne;
    int dstBlend = kBlendZero;
    int srcBlendAlpha = kBlendOne;
    int dstBlendAlpha = kBlendZero;
    int blendOp = kBlendOpAdd;
    int blendOpAlpha = kBlendOpAdd;
    int writeMask = 15; // 8 red, 4 green, 2 blue, 1 alpha
    int alphaTest = kFuncDisabled;
    bool alphaToMask = false;
    uint8_t padding[3] = {};
};

struct GfxDepthStateDesc
{
    bool depthWrite = true;
    uint8_t padding[3] = {};
    int depthFunc = kFuncLess;
};

struct GfxStencilStateDesc
{
    bool stencilEnable = false;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    uint8_t padding = 0;
    int funcFront = kFuncAlways;
    int passFront = 0;
    int failFront = 0;
    int zFailFront = 0;
    int funcBack = kFuncAlways;
    int passBack = 0;
    int failBack = 0;
    int zFailBack = 0;
};

struct GfxRasterStateDesc
{
    int cullMode = kCullBack;
    int32_t depthBias = 0;
    float slopeDepthBias = 0.0f;
};

// Byte-wise ordering of descriptions, the key of the device's state caches.
template <class Desc> struct GfxStateDescLess
{
    bool operator()(const Desc& a, const Desc& b) const { return std::memcmp(&a, &b, sizeof(Desc)) < 0; }
};

// Immutable state objects, made once per distinct description and owned by the device
// (GfxDeviceStateCache). The OpenGL ES enumerants are translated at creation.
struct DeviceBlendState
{
    GfxBlendStateDesc sourceState;
};
struct DeviceDepthState
{
    GfxDepthStateDesc sourceState;
    uint32_t glDepthFunc = 0; // what glDepthFunc receives
};
struct DeviceStencilState
{
    GfxStencilStateDesc sourceState;
    // In glStencilFuncSeparate / glStencilOpSeparate argument order: function, fail, depth fail,
    // pass; front face first.
    uint32_t glFuncFront = 0;
    uint32_t glFailFront = 0;
    uint32_t glZFailFront = 0;
    uint32_t glPassFront = 0;
    uint32_t glFuncBack = 0;
    uint32_t glFailBack = 0;
    uint32_t glZFailBack = 0;
    uint32_t glPassBack = 0;
};
struct DeviceRasterState
{
    GfxRasterStateDesc sourceState;
};

// Device record of a pass's fixed-function texture stages (CreateTextureCombiners).
namespace Shadeline
{
struct TextureStage;
}
struct TextureCombinersHandle
{
    int stageCount = 0;
    const Shadeline::TextureStage* stages = nullptr;
};

// A view of pixels (readback target): the texture subsystem's image view
// (Runtime/Textures/Image/ImageReference.h), which the devices that read pixels back include.
class ImageReference;

// Skin weights of one vertex.
struct BoneInfluence
{
    float weight[4];
    int boneIndex[4];

    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        static const char* const kWeightNames[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kIndexNames[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]",
                                                   "boneIndex[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(weight[i], kWeightNames[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(boneIndex[i], kIndexNames[i]);
    }
};
static_assert(sizeof(BoneInfluence) == 32);
