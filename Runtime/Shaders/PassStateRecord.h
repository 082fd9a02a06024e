#pragma once

// The render state of one open scope of shader text while it is parsed (shader, category,
// sub-shader, pass, block): fixed-function, blend, depth, raster, stencil and fog settings, each
// a literal or a property reference, plus the pass name, channel bindings, tags, LOD and GPU
// program ID. The parser keeps one per scope on its state stack; a pass takes a copy when it
// closes; the runtime shader's builder converts a pass's copy into its PassRenderState.

#include "Runtime/GfxDevice/ShaderPropertyParams.h"
#include "Runtime/Shaders/ParserChannelBindings.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <string>
#include <vector>

struct GpuProgramPropertyUsage;

namespace Shadeline
{
class PassRenderState;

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

// The pass's property usage gets each registered ID once, with the bytes its value supplies; the
// sub-shader's list gets each ID once. Unset (-1) and built-in (tagged) IDs are not registered.
void RegisterStateProperty(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage, int id,
                           int byteSize);
void RegisterStateProperty(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage,
                           const FloatParam& param, int byteSize);
// A whole-vector property with 16 bytes, else each component with 4.
void RegisterVectorParam(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage,
                         const VectorParam& param);
// A whole-vector ID copies only the ID (components literal 0); else each component.
VectorParam CopyVectorParam(const VectorParam& param);
// A literal keeps its value; a property-bound parameter becomes {0, ID}.
FloatParam CopyFloatParam(const FloatParam& param);

// Copies every field into the run-time state, registering the properties that supply values
// (the device-state parameters are not registered here), then creates the state set of key 0
// with the global sheet.
void ConvertPassState(const PassStateRecord& record, std::vector<int>& subShaderProperties,
                      GpuProgramPropertyUsage& usage, PassRenderState& state);
} // namespace Shadeline
