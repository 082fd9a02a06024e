#pragma once

// The fixed-function and render state of a normal pass as the shader text gives it: fog,
// lighting, material colours, constant colour, blend, alpha test, depth, culling, depth offset and
// stencil, each a literal or a reference to a shader property; the pass's six program slots; and
// the device state objects made from it, one set per combination of property values (state key).
// Applying it is Pass::ApplyFixedFunctionState (PassStateApplication.cpp).

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderPropertyParams.h"

namespace Shadeline
{
class Program;

// One stencil side: {function, pass operation, fail operation, depth-fail operation}.
struct StencilSideParams
{
    FloatParam function{8.0f};
    FloatParam pass;
    FloatParam fail;
    FloatParam zFail;
};

enum StencilSide : int
{
    kStencilSideBoth = 0,
    kStencilSideFront = 1,
    kStencilSideBack = 2,
};

class PassRenderState
{
  public:
    // The device state objects of one state key (owned by the device; the set only points).
    struct DeviceStateSet
    {
        int key;
        const DeviceBlendState* blend;
        const DeviceDepthState* depth;
        const DeviceRasterState* raster;
        const DeviceStencilState* stencil;
    };

    PassRenderState();
    // Releases the programs.
    ~PassRenderState();
    PassRenderState(const PassRenderState&) = delete;
    PassRenderState& operator=(const PassRenderState&) = delete;

    // Releases every program slot and clears it.
    void ReleasePrograms();
    // The set of the key, searched from the first, or null.
    const DeviceStateSet* FindStateSet(int key) const;

    dynamic_array<DeviceStateSet> stateSets;
    FloatParam alphaTestRef;
    FloatParam shininess;
    VectorParam color;
    VectorParam diffuse;
    VectorParam ambient;
    VectorParam specular;
    VectorParam emission;
    FloatParam stencilRef;
    bool lighting = false;
    bool separateSpecular = false;
    FloatParam fogStart;
    FloatParam fogEnd;
    FloatParam fogDensity;
    VectorParam fogColor;
    // 0 off, 1 linear, 2 exp, 3 exp2; -1 the global fog mode.
    int fogMode = -1;
    // 0 none, 1 emission, 2 ambient and diffuse.
    int colorMaterial = 0;
    // Indexed by ShaderType; each holds a reference.
    Program* programs[kShaderTypeCount] = {};
    bool hasUnusableProgram = false;
    // The property IDs that drive the device states.
    dynamic_array<int> usedProperties;
    bool dependsOnUndeclaredProperties = false;

    // Blend parameters.
    FloatParam blendSrc{1.0f};
    FloatParam blendDst{0.0f};
    FloatParam blendSrcAlpha{1.0f};
    FloatParam blendDstAlpha{0.0f};
    FloatParam blendOp;
    FloatParam blendOpAlpha;
    FloatParam colorMask{15.0f};
    FloatParam alphaTestFunc;
    FloatParam alphaToMask;
    // Depth parameters.
    FloatParam depthWrite{1.0f};
    FloatParam depthFunc{4.0f};
    // Raster parameters.
    FloatParam cullMode{2.0f};
    FloatParam offsetUnits;
    FloatParam offsetFactor;
    // Stencil parameters: masks, then the general, front and back sides.
    FloatParam stencilReadMask{255.0f};
    FloatParam stencilWriteMask{255.0f};
    StencilSideParams stencilSides[3];
};
} // namespace Shadeline
