// How a normal pass's render state reaches the device: state-driving properties, the device state
// sets per state key, the support check, the choice of sub-programs and the application order.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxStateValues.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/Shaders/GraphicsHelper.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderRenderServices.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>

namespace Shadeline
{
namespace
{
constexpr int kGlslProgramType = 6;

// The 28 parameters that feed device states, in the order their properties are collected.
template <class State, class Visitor> void VisitDeviceStateParams(State& state, Visitor&& visit)
{
    visit(state.alphaTestFunc);
    visit(state.blendSrc);
    visit(state.blendDst);
    visit(state.blendSrcAlpha);
    visit(state.blendDstAlpha);
    visit(state.colorMask);
    visit(state.alphaToMask);
    visit(state.blendOp);
    visit(state.blendOpAlpha);
    visit(state.depthWrite);
    visit(state.depthFunc);
    visit(state.cullMode);
    visit(state.offsetUnits);
    visit(state.offsetFactor);
    visit(state.stencilReadMask);
    visit(state.stencilWriteMask);
    for (auto& side : state.stencilSides)
    {
        visit(side.function);
        visit(side.pass);
        visit(side.fail);
        visit(side.zFail);
    }
}

bool IsStencilSideDefault(const StencilSideParams& side)
{
    return side.function.IsLiteral() && side.function.value == 8.0f && side.pass.IsLiteral() &&
           side.pass.value == 0.0f && side.fail.IsLiteral() && side.fail.value == 0.0f &&
           side.zFail.IsLiteral() && side.zFail.value == 0.0f;
}

void FillStencilFace(const StencilSideParams& side, const PropertySheet* sheet, int& function, int& pass,
                     int& fail, int& zFail)
{
    function = TruncateStateValue(side.function.Evaluate(sheet), 0, 8);
    pass = TruncateStateValue(side.pass.Evaluate(sheet), 0, 7);
    fail = TruncateStateValue(side.fail.Evaluate(sheet), 0, 7);
    zFail = TruncateStateValue(side.zFail.Evaluate(sheet), 0, 7);
}

GfxBlendStateDesc BuildBlendStateDesc(const PassRenderState& state, const PropertySheet* sheet)
{
    GfxBlendStateDesc desc;
    desc.srcBlend = TruncateStateValue(state.blendSrc.Evaluate(sheet), 0, 10);
    desc.dstBlend = TruncateStateValue(state.blendDst.Evaluate(sheet), 0, 10);
    desc.srcBlendAlpha = TruncateStateValue(state.blendSrcAlpha.Evaluate(sheet), 0, 10);
    desc.dstBlendAlpha = TruncateStateValue(state.blendDstAlpha.Evaluate(sheet), 0, 10);
    desc.blendOp = TruncateStateValue(state.blendOp.Evaluate(sheet), 0, 20);
    desc.blendOpAlpha = TruncateStateValue(state.blendOpAlpha.Evaluate(sheet), 0, 20);
    desc.writeMask = TruncateStateValue(state.colorMask.Evaluate(sheet), 0, 15);
    desc.alphaTest = TruncateStateValue(state.alphaTestFunc.Evaluate(sheet), 0, 8);
    desc.alphaToMask = state.alphaToMask.Evaluate(sheet) != 0.0f;
    return desc;
}

GfxDepthStateDesc BuildDepthStateDesc(const PassRenderState& state, const PropertySheet* sheet)
{
    GfxDepthStateDesc desc;
    desc.depthWrite = state.depthWrite.Evaluate(sheet) != 0.0f;
    desc.depthFunc = TruncateStateValue(state.depthFunc.Evaluate(sheet), 0, 8);
    return desc;
}

GfxRasterStateDesc BuildRasterStateDesc(const PassRenderState& state, const PropertySheet* sheet)
{
    GfxRasterStateDesc desc;
    desc.cullMode = TruncateStateValue(state.cullMode.Evaluate(sheet), 0, 2);
    desc.depthBias = TruncateStateValueToInt(state.offsetUnits.Evaluate(sheet));
    desc.slopeDepthBias = state.offsetFactor.Evaluate(sheet);
    return desc;
}

GfxStencilStateDesc BuildStencilStateDesc(const PassRenderState& state, const PropertySheet* sheet,
                                          const GfxRasterStateDesc& raster)
{
    GfxStencilStateDesc desc;
    desc.readMask = (uint8_t)TruncateStateValueToInt(state.stencilReadMask.Evaluate(sheet));
    desc.writeMask = (uint8_t)TruncateStateValueToInt(state.stencilWriteMask.Evaluate(sheet));
    const StencilSideParams* front = &state.stencilSides[kStencilSideFront];
    const StencilSideParams* back = &state.stencilSides[kStencilSideBack];
    const StencilSideParams& general = state.stencilSides[kStencilSideBoth];
    if (!IsStencilSideDefault(general))
    {
        if (raster.cullMode == kCullFront)
            back = &general;
        else if (raster.cullMode == kCullOff)
            front = back = &general;
        else
            front = &general;
    }
    if (!IsStencilSideDefault(*front))
    {
        FillStencilFace(*front, sheet, desc.funcFront, desc.passFront, desc.failFront, desc.zFailFront);
        desc.stencilEnable = true;
    }
    if (!IsStencilSideDefault(*back))
    {
        FillStencilFace(*back, sheet, desc.funcBack, desc.passBack, desc.failBack, desc.zFailBack);
        desc.stencilEnable = true;
    }
    return desc;
}
} // namespace

uint32_t Pass::SetProgram(PassRenderState& state, int slot, Program* program, Shader*)
{
    if (!program || slot < 0 || slot >= kShaderTypeCount)
        return 0;
    if (!program->IsUsable())
    {
        state.hasUnusableProgram = true;
        return 0;
    }
    if (state.programs[slot])
        state.programs[slot]->Release();
    state.programs[slot] = program;
    program->AddRef();
    return program->GetUsedChannels();
}

void Pass::CollectStateProperties(PassRenderState& state, const PropertySheet* defaultSheet,
                                  dynamic_array<int>& shaderStateProperties)
{
    state.usedProperties.clear();
    state.dependsOnUndeclaredProperties = false;
    VisitDeviceStateParams(state,
                           [&](const FloatParam& param)
                           {
                               const int id = param.propertyID;
                               if (id == -1 || ((uint32_t)id & 0xC0000000u) != 0)
                                   return;
                               if (std::find(state.usedProperties.begin(), state.usedProperties.end(), id) ==
                                   state.usedProperties.end())
                                   state.usedProperties.push_back(id);
                               if (!defaultSheet || !defaultSheet->FindFloat(id))
                                   state.dependsOnUndeclaredProperties = true;
                           });
    for (int id : state.usedProperties)
        if (std::find(shaderStateProperties.begin(), shaderStateProperties.end(), id) ==
            shaderStateProperties.end())
            shaderStateProperties.push_back(id);
}

const PassRenderState::DeviceStateSet& Pass::CreateDeviceStates(PassRenderState& state, int key,
                                                                const PropertySheet* sheet)
{
    for (const PassRenderState::DeviceStateSet& set : state.stateSets)
        if (set.key == key)
            return set;
    const GfxBlendStateDesc blend = BuildBlendStateDesc(state, sheet);
    const GfxDepthStateDesc depth = BuildDepthStateDesc(state, sheet);
    const GfxRasterStateDesc raster = BuildRasterStateDesc(state, sheet);
    const GfxStencilStateDesc stencil = BuildStencilStateDesc(state, sheet, raster);
    PassRenderState::DeviceStateSet set{key, nullptr, nullptr, nullptr, nullptr};
    if (GfxDevice* device = PeekGfxDevice())
    {
        set.blend = device->CreateBlendState(blend);
        set.depth = device->CreateDepthState(depth);
        set.raster = device->CreateRasterState(raster);
        set.stencil = device->CreateStencilState(stencil);
    }
    state.stateSets.push_back(set);
    return state.stateSets.back();
}

bool Pass::IsStateSupported(const PassRenderState& state)
{
    if (state.hasUnusableProgram)
        return false;
    if (state.stateSets.empty() || !state.stateSets[0].blend)
        return true;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const GfxBlendStateDesc& blend = state.stateSets[0].blend->sourceState;
    const int s = blend.srcBlend;
    const int d = blend.dstBlend;
    const int op = blend.blendOp;
    const int opa = blend.blendOpAlpha;
    if ((s == kBlendSrcColor || s == kBlendOneMinusSrcColor || d == kBlendDstColor ||
         d == kBlendOneMinusDstColor) &&
        !caps.hasBlendColorFactors)
        return false;
    if (!caps.hasSeparateAlphaBlend && (blend.srcBlendAlpha != s || blend.dstBlendAlpha != d || opa != op))
        return false;
    auto isSubtract = [](int equation) { return equation == kBlendOpSub || equation == kBlendOpRevSub; };
    auto isMinMax = [](int equation) { return equation == kBlendOpMin || equation == kBlendOpMax; };
    if ((isSubtract(op) || isSubtract(opa)) && !caps.hasBlendSubtract)
        return false;
    if ((isMinMax(op) || isMinMax(opa)) && !caps.hasBlendMinMax)
        return false;
    if (op >= kBlendOpLogicalFirst && op <= kBlendOpLogicalLast && !caps.hasBlendLogicOps)
        return false;
    return true;
}

void Pass::ChooseSubPrograms(PassRenderState& state, Shader* shader, SubProgram* out[kShaderTypeCount])
{
    const ShaderKeywordSet active = GetActiveShaderKeywords();
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
        out[slot] = state.programs[slot] ? state.programs[slot]->FindSubProgram(active) : nullptr;
    const SubProgram* fragment = out[kShaderFragment];
    const bool glslFragmentAlone = !out[kShaderVertex] && fragment && fragment->GetGpuProgram() &&
                                   fragment->GetGpuProgram()->GetProgramType() == kGlslProgramType;
    if (!glslFragmentAlone)
        return;
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
        out[slot] = nullptr;
    Shader* errorShader = Shader::GetErrorShader();
    ParsedShader* errorForm = errorShader ? errorShader->GetParsedForm() : nullptr;
    SubShader* subShader = errorForm ? errorForm->GetActiveSubShader() : nullptr;
    if (subShader && subShader->GetPassCount() > 0)
    {
        const PassRenderState& errorState = subShader->GetPass(0)->GetState();
        for (int slot = 0; slot < kShaderTypeCount; ++slot)
        {
            Program* program = errorState.programs[slot];
            out[slot] = program && program->GetSubProgramCount() > 0 ? program->GetSubProgram(0) : nullptr;
        }
    }
    if (shader)
        Shader::QueueForErrorShader(shader);
}

const VertexChannelBindings* Pass::ApplyFixedFunctionState(PassRenderState& state, int key,
                                                           const PropertySheet* sheet, Shader* shader)
{
    GfxDevice& device = GetGfxDevice();
    IShaderRenderServices& services = GetShaderRenderServices();
    const int fogMode = state.fogMode == -1 ? services.GetGlobalFogMode() : state.fogMode;
    if (fogMode == 0)
        device.DisableFog();
    else
        GraphicsHelper::EnableFog(fogMode, state.fogStart, state.fogEnd, state.fogDensity, state.fogColor,
                                  sheet);

    SubProgram* subPrograms[kShaderTypeCount];
    ChooseSubPrograms(state, shader, subPrograms);
    GraphicsHelper::SetShaders(device, subPrograms, sheet);
    device.SetFixedFunctionLighting(state.lighting, state.separateSpecular, state.colorMaterial);
    if (state.lighting || state.programs[kShaderVertex])
        GraphicsHelper::SetMaterial(state.ambient, state.diffuse, state.specular, state.emission,
                                    state.shininess, sheet);
    GraphicsHelper::SetColor(state.color, sheet);

    if (state.dependsOnUndeclaredProperties)
    {
        key = (int)ComputePropertyValuesKey(state.usedProperties.data(), state.usedProperties.size(), sheet);
        CreateDeviceStates(state, key, sheet);
    }
    const PassRenderState::DeviceStateSet* set = state.FindStateSet(key);
    if (!set && !state.stateSets.empty())
        set = &state.stateSets[0];
    if (set)
    {
        GraphicsHelper::SetBlendState(set->blend, state.alphaTestRef, sheet);
        if (set->depth)
            device.SetDepthState(set->depth);
        device.SetRasterState(set->raster);
        if (services.IsPassStencilEnabled())
            device.SetStencilState(set->stencil, TruncateStateValueToInt(state.stencilRef.Evaluate(sheet)));
    }
    return subPrograms[kShaderVertex] ? &subPrograms[kShaderVertex]->GetChannelBindings() : nullptr;
}

bool Pass::HasShadowVariants(const PassRenderState& state)
{
    for (const Program* program : state.programs)
        if (program && program->HasShadowVariants())
            return true;
    return false;
}
} // namespace Shadeline
