#include "Runtime/Shaders/PassStateRecord.h"

#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassRenderState.h"
#include "Runtime/Shaders/ShadelineRuntime.h"

#include <algorithm>

namespace Shadeline
{
namespace
{
void SetStencilSideDefaults(PassStateStencilSide& side)
{
    side.pass = FloatParam(0.0f);
    side.fail = FloatParam(0.0f);
    side.zFail = FloatParam(0.0f);
    side.comparison = FloatParam(8.0f);
}

StencilSideParams CopyStencilSide(const PassStateStencilSide& side)
{
    StencilSideParams result;
    result.function = CopyFloatParam(side.comparison);
    result.pass = CopyFloatParam(side.pass);
    result.fail = CopyFloatParam(side.fail);
    result.zFail = CopyFloatParam(side.zFail);
    return result;
}
} // namespace

PassStateRecord::PassStateRecord()
{
    InitPassStateDefaults(*this);
}

void InitPassStateDefaults(PassStateRecord& record)
{
    record.depthFunc = FloatParam(4.0f);
    record.depthWrite = FloatParam(1.0f);
    record.alphaTestFunc = FloatParam(0.0f);
    record.alphaTestRef = FloatParam(0.0f);
    record.shininess = FloatParam(0.0f);
    record.cullMode = FloatParam(2.0f);
    record.offsetFactor = FloatParam(0.0f);
    record.offsetUnits = FloatParam(0.0f);
    record.lighting = 0;
    record.alphaToMask = FloatParam(0.0f);
    record.blendSrc = FloatParam(1.0f);
    record.blendDst = FloatParam(0.0f);
    record.blendSrcAlpha = FloatParam(1.0f);
    record.blendDstAlpha = FloatParam(0.0f);
    record.blendOp = FloatParam(0.0f);
    record.blendOpAlpha = FloatParam(0.0f);
    record.colorMask = FloatParam(15.0f);
    for (VectorParam* vector :
         {&record.color, &record.diffuse, &record.ambient, &record.specular, &record.emission})
        *vector = VectorParam(0.0f, 0.0f, 0.0f, 1.0f);
    record.separateSpecular = 0;
    SetStencilSideDefaults(record.stencilBoth);
    SetStencilSideDefaults(record.stencilFront);
    SetStencilSideDefaults(record.stencilBack);
    record.stencilReadMask = FloatParam(255.0f);
    record.stencilWriteMask = FloatParam(255.0f);
    record.stencilRef = FloatParam(0.0f);
    record.fogStart = FloatParam::Property(FastPropertyName::GetID("vorna_FogStart"));
    record.fogEnd = FloatParam::Property(FastPropertyName::GetID("vorna_FogEnd"));
    record.fogDensity = FloatParam::Property(FastPropertyName::GetID("vorna_FogDensity"));
    record.fogColor = VectorParam::Property(FastPropertyName::GetID("vorna_FogColor"));
    record.fogMode = -1;
    record.gpuProgramID = -1;
    record.colorMaterial = 0;
    record.channelBindings.Reset();
    record.tags.clear();
    record.lod = 0;
}

void RegisterStateProperty(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage, int id,
                           int byteSize)
{
    if (id == -1 || ((uint32_t)id & 0xC0000000u) != 0)
        return;
    if (usage.propertyIDs.insert(id).second)
        usage.valueBytes = (int)((float)usage.valueBytes + (float)byteSize);
    if (std::find(subShaderProperties.begin(), subShaderProperties.end(), id) == subShaderProperties.end())
        subShaderProperties.push_back(id);
}

void RegisterStateProperty(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage,
                           const FloatParam& param, int byteSize)
{
    RegisterStateProperty(subShaderProperties, usage, param.propertyID, byteSize);
}

void RegisterVectorParam(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage,
                         const VectorParam& param)
{
    if (param.vectorPropertyID != -1)
    {
        RegisterStateProperty(subShaderProperties, usage, param.vectorPropertyID, 16);
        return;
    }
    for (const FloatParam& component : param.components)
        RegisterStateProperty(subShaderProperties, usage, component, 4);
}

FloatParam CopyFloatParam(const FloatParam& param)
{
    return param.IsLiteral() ? FloatParam(param.value) : FloatParam::Property(param.propertyID);
}

VectorParam CopyVectorParam(const VectorParam& param)
{
    if (param.vectorPropertyID != -1)
        return VectorParam::Property(param.vectorPropertyID);
    VectorParam result;
    for (int i = 0; i < 4; ++i)
        result.components[i] = CopyFloatParam(param.components[i]);
    return result;
}

void ConvertPassState(const PassStateRecord& record, std::vector<int>& subShaderProperties,
                      GpuProgramPropertyUsage& usage, PassRenderState& state)
{
    state.shininess = CopyFloatParam(record.shininess);
    RegisterStateProperty(subShaderProperties, usage, state.shininess, 4);
    state.lighting = record.lighting != 0;
    const VectorParam PassStateRecord::*colors[] = {&PassStateRecord::color, &PassStateRecord::diffuse,
                                                    &PassStateRecord::ambient, &PassStateRecord::specular,
                                                    &PassStateRecord::emission};
    VectorParam* targets[] = {&state.color, &state.diffuse, &state.ambient, &state.specular, &state.emission};
    for (int i = 0; i < 5; ++i)
    {
        *targets[i] = CopyVectorParam(record.*colors[i]);
        RegisterVectorParam(subShaderProperties, usage, *targets[i]);
    }
    state.separateSpecular = record.separateSpecular != 0;
    state.fogStart = CopyFloatParam(record.fogStart);
    state.fogEnd = CopyFloatParam(record.fogEnd);
    state.fogDensity = CopyFloatParam(record.fogDensity);
    for (const FloatParam* fog : {&state.fogStart, &state.fogEnd, &state.fogDensity})
        RegisterStateProperty(subShaderProperties, usage, *fog, 4);
    state.fogColor = CopyVectorParam(record.fogColor);
    RegisterVectorParam(subShaderProperties, usage, state.fogColor);
    state.fogMode = record.fogMode;
    state.colorMaterial = record.colorMaterial;
    state.alphaTestRef = CopyFloatParam(record.alphaTestRef);
    RegisterStateProperty(subShaderProperties, usage, state.alphaTestRef, 4);

    state.cullMode = CopyFloatParam(record.cullMode);
    state.offsetFactor = CopyFloatParam(record.offsetFactor);
    state.offsetUnits = CopyFloatParam(record.offsetUnits);
    state.alphaTestFunc = CopyFloatParam(record.alphaTestFunc);
    state.blendSrc = CopyFloatParam(record.blendSrc);
    state.blendDst = CopyFloatParam(record.blendDst);
    state.blendSrcAlpha = CopyFloatParam(record.blendSrcAlpha);
    state.blendDstAlpha = CopyFloatParam(record.blendDstAlpha);
    state.blendOp = CopyFloatParam(record.blendOp);
    state.blendOpAlpha = CopyFloatParam(record.blendOpAlpha);
    state.colorMask = CopyFloatParam(record.colorMask);
    state.depthFunc = CopyFloatParam(record.depthFunc);
    state.depthWrite = CopyFloatParam(record.depthWrite);
    state.alphaToMask = CopyFloatParam(record.alphaToMask);
    state.stencilReadMask = CopyFloatParam(record.stencilReadMask);
    state.stencilWriteMask = CopyFloatParam(record.stencilWriteMask);

    state.stencilRef = CopyFloatParam(record.stencilRef);
    RegisterStateProperty(subShaderProperties, usage, state.stencilRef, 4);
    state.stencilSides[kStencilSideBoth] = CopyStencilSide(record.stencilBoth);
    state.stencilSides[kStencilSideFront] = CopyStencilSide(record.stencilFront);
    state.stencilSides[kStencilSideBack] = CopyStencilSide(record.stencilBack);

    Pass::CreateDeviceStates(state, 0, GetGlobalPropertySheet());
}
} // namespace Shadeline
