#pragma once

// The render state of one open scope of shader text while it is parsed (shader, category,
// sub-shader, pass, block): fixed-function, blend, depth, raster, stencil and fog settings, each
// a literal or a property reference, plus the pass name, channel bindings, tags, LOD and GPU
// program ID. The parser keeps one per scope on its state stack; a pass takes a copy when it
// closes; the runtime shader's builder converts a pass's copy into its PassRenderState
// (PassStateConversion.h).

#include "Runtime/GfxDevice/ShaderPropertyParams.h"
#include "Runtime/Shaders/ParserChannelBindings.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <string>

namespace Shadeline
{
// A stencil side in record order: pass, fail, depth-fail operation, comparison.
struct PassStateStencilSide
{
    FloatParam pass;
    FloatParam fail;
    FloatParam zFail;
    FloatParam comparison{8.0f};
};

struct PassStateRecord
{
    // Member defaults, then InitPassStateDefaults.
    PassStateRecord();

    std::string name;
    FloatParam depthFunc;
    FloatParam depthWrite;
    FloatParam alphaTestFunc;
    FloatParam alphaTestRef;
    FloatParam shininess;
    FloatParam cullMode;
    FloatParam offsetFactor;
    FloatParam offsetUnits;
    uint8_t lighting = 0;
    FloatParam alphaToMask;
    FloatParam blendSrc;
    FloatParam blendDst;
    FloatParam blendSrcAlpha;
    FloatParam blendDstAlpha;
    FloatParam blendOp;
    FloatParam blendOpAlpha;
    FloatParam colorMask;
    VectorParam color;
    VectorParam diffuse;
    VectorParam ambient;
    VectorParam specular;
    VectorParam emission;
    uint8_t separateSpecular = 0;
    PassStateStencilSide stencilBoth;
    PassStateStencilSide stencilFront;
    PassStateStencilSide stencilBack;
    FloatParam stencilReadMask;
    FloatParam stencilWriteMask;
    FloatParam stencilRef;
    FloatParam fogStart;
    FloatParam fogEnd;
    FloatParam fogDensity;
    VectorParam fogColor;
    int fogMode = -1;
    int gpuProgramID = -1;
    int colorMaterial = 0;
    ParserChannelBindings channelBindings;
    ShaderTagMap tags;
    int lod = 0;
};

// Writes the defaults: depth less-equal with writes, alpha test off, cull back, blend One Zero,
// mask 15, colours (0, 0, 0, 1), stencil sides keep/always with masks 255, fog bound to the
// global fog properties with the global mode.
void InitPassStateDefaults(PassStateRecord& record);

} // namespace Shadeline
