#pragma once

// Handles and enumerations passed through the graphics device interface.

#include <cstdint>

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
};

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

struct GfxDepthStateDesc
{
    bool depthWrite = true;
    int depthFunc = kFuncLEqual;
    bool operator==(const GfxDepthStateDesc&) const = default;
};

// An immutable state object, made once per distinct description.
struct DeviceDepthState
{
    GfxDepthStateDesc sourceState;
};

// The device's frame counters and timing.
struct GfxDeviceStats
{
    int drawCalls = 0;
    int batches = 0;
    int triangles = 0;
    int vertices = 0;
    int renderTargetChanges = 0;
    // Engine-clock seconds at BeginFrameStats, and the frame's length at EndFrameStats.
    double frameStartTime = 0.0;
    double frameTime = 0.0;
};
