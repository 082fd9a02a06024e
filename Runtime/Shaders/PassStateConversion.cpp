#include "Runtime/Shaders/PassStateConversion.h"

#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassRenderState.h"
#include "Runtime/Shaders/PassStateRecord.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>

namespace Shadeline
{
namespace
{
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
