#include "Runtime/Camera/VertexLitRenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <cmath>

namespace
{
constexpr int kVertexLitPathPlain = 0;
constexpr int kVertexLitPathLightmaps = 1;

struct VertexLitStateKey
{
    int rendererType = -1;
    int transformType = 0;
    float invScale = 0.0f;
    float fade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int pass = -1;
    const ObjectLightsBlock* lights = nullptr;
    int lightmapIndex = -1;
    Vector4f lightmapST;
    uint32_t propertiesHash = 0;
};

bool VertexLitKeysEqual(const VertexLitStateKey& a, const VertexLitStateKey& b,
                        const dynamic_array<const RenderLoopLight*>& buffer)
{
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    if (a.lights == nullptr || b.lights == nullptr || !SameObjectLights(*a.lights, *b.lights, buffer))
        return false;
    if (a.subShader != b.subShader || a.pass != b.pass)
        return false;
    if (std::fabs(a.invScale - b.invScale) >= 0.000001f || std::fabs(a.fade - b.fade) >= 0.0625f)
        return false;
    return a.lightmapIndex == b.lightmapIndex && a.lightmapST == b.lightmapST &&
           a.propertiesHash == b.propertiesHash;
}

void DrawVertexLitItems(RenderLoopState& state, dynamic_array<RenderQueueEntry>& list, bool clear)
{
    GfxDevice& device = GetGfxDevice();
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    const dynamic_array<const RenderLoopLight*>& buffer = state.lightBuffer;
    BatchRenderer& batch = state.GetBatch(device);
    RenderablesWalk renderables(state, batch);
    device.SetViewMatrix(state.worldToCamera);
    if (clear)
        state.camera->ClearScreen(false);
    VertexLitStateKey last;
    const VertexChannelBindings* channels = nullptr;
    int repeat = 0;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const RenderLoopItem& item : state.items)
    {
        const RenderQueueEntry& entry = list[item.entry];
        const RenderLoopObjectRecord& record = state.records[item.entry];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        renderables.Advance(entry.queue);
        const int pass = static_cast<int>(item.passWord & 0xFFu);
        VertexLitStateKey key;
        key.rendererType = renderer.GetRendererType();
        key.transformType = node.transformInfo.transformType;
        key.invScale = record.invScale;
        key.fade = record.fade;
        key.material = entry.material;
        key.shader = entry.shader;
        key.subShader = record.subShader;
        key.pass = pass;
        key.lights = &record.lights;
        key.lightmapIndex = entry.lightmapIndex;
        key.lightmapST = entry.staticBatchIndex != 0 ? Vector4f(1.0f, 1.0f, 0.0f, 0.0f)
                                                     : renderer.GetLightmapTilingOffset();
        key.propertiesHash = renderer.GetCustomPropertiesHash();
        const bool multiPass = entry.staticBatchIndex == 0 && (item.passWord & kVertexLitItemMultiPass) != 0;
        if (multiPass || !VertexLitKeysEqual(key, last, buffer))
        {
            batch.Flush();
            ++state.batchCounter;
            last = key;
            repeat = 0;
        }
        else
            ++repeat;
        device.SetWorldMatrix(identity);
        SetupAmbient(device, settings.ambient, settings.linearColorSpace);
        SetPerDrawScaleAndFade(device, record.fade, record.invScale);
        if (repeat == 0)
        {
            SetupVertexLights(device, record.lights, buffer);
            channels = entry.material->SetPassWithShader(pass, entry.shader, record.subShader);
        }
        if (channels != nullptr)
        {
            if (IsRenderLoopTracing())
            {
                const Shadeline::ParsedShader* parsed = entry.shader->GetParsedForm();
                const int lightMode = parsed->GetSubShader(record.subShader)->GetPass(pass)->GetLightMode();
                TraceRenderLoopDraw(entry.queue, lightMode, record.subShader, pass, state.batchCounter,
                                    renderer.GetDebugName(), entry.material->GetName());
            }
            batch.Add(renderer, entry.subsetIndex, channels, node.transformInfo.worldMatrix,
                      node.transformInfo.transformType);
        }
    }
    batch.Flush();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(state.worldToCamera);
    renderables.Finish();
}
} // namespace

bool AcceptVertexLitPass(int softVegetation, int requirements, int lightMode, bool lightmapped, bool rgbm)
{
    if ((requirements & ~softVegetation) != 0)
        return false;
    switch (lightMode)
    {
    case Shadeline::kLightModeAlways:
        return true;
    case Shadeline::kLightModeVertex:
        return !lightmapped;
    case Shadeline::kLightModeVertexLM:
        return lightmapped && !rgbm;
    case Shadeline::kLightModeVertexLMRGBM:
        return lightmapped && rgbm;
    default:
        return false;
    }
}

void RunVertexLitLoop(RenderLoopState& state, dynamic_array<RenderQueueEntry>& list, bool opaque, bool linear,
                      bool clear)
{
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    const int softVegetation = settings.softVegetation ? 1 : 0;
    const bool rgbm = false;
    state.records.resize_uninitialized(0);
    state.records.reserve(list.size());
    state.items.resize_uninitialized(0);
    state.items.reserve(list.size());
    state.lightBuffer.resize_uninitialized(0);
    state.lightBuffer.reserve(list.size() * 4);
    const RenderLoopLight* lights = settings.lights.data();
    const int lightCount = static_cast<int>(settings.lights.size());
    for (size_t k = 0; k < list.size(); ++k)
    {
        const RenderQueueEntry& entry = list[k];
        const VisibleNode& node = *entry.node;
        RenderLoopObjectRecord& record = state.records.emplace_back();
        record.invScale = node.transformInfo.invScale;
        record.fade = node.lodFade;
        // No lightmap textures on this platform's scenes yet: an index names none.
        record.lightmapped = false;
        const Shadeline::ParsedShader* parsed = entry.shader->GetParsedForm();
        if (parsed == nullptr)
            continue;
        int subShader = entry.replacementSubShader;
        if (subShader == -1)
            subShader = parsed->GetPathSubShaderIndex(record.lightmapped ? kVertexLitPathLightmaps
                                                                         : kVertexLitPathPlain);
        if (subShader < 0 || subShader >= parsed->GetSubShaderCount())
            continue;
        record.subShader = subShader;
        record.usesVertexLitSubShader = true;
        record.lights = ChooseVertexLitLights(lights, lightCount, node.transformInfo.worldAABB,
                                              node.renderer->GetLayer(), state.lightBuffer);
        const Shadeline::SubShader* sub = parsed->GetSubShader(subShader);
        int accepted = 0;
        const int passCount = sub->GetPassCount();
        for (int p = 0; p < passCount && accepted < 2; ++p)
        {
            const Shadeline::Pass* pass = sub->GetPass(p);
            if (AcceptVertexLitPass(softVegetation, pass->GetLightModeOptions(), pass->GetLightMode(),
                                    record.lightmapped, rgbm))
                ++accepted;
        }
        bool first = true;
        for (int p = 0; p < passCount; ++p)
        {
            const Shadeline::Pass* pass = sub->GetPass(p);
            if (!AcceptVertexLitPass(softVegetation, pass->GetLightModeOptions(), pass->GetLightMode(),
                                     record.lightmapped, rgbm))
                continue;
            uint32_t word = static_cast<uint32_t>(p);
            if (first)
                word |= kVertexLitItemFirstPass;
            if (accepted >= 2)
                word |= kVertexLitItemMultiPass;
            first = false;
            state.items.push_back(RenderLoopItem{static_cast<uint32_t>(k), word});
        }
    }
    SortRenderLoopItems(state.items.data(), state.items.size(), list.data(),
                        opaque ? kSortVertexLitOpaque : kSortVertexLitTransparent, kVertexLitItemFirstPass);
    GetGfxDevice().SetSRGBWrite(linear && !state.camera->HasTargetTexture());
    DrawVertexLitItems(state, list, clear);
}
