/*
 * Draws a list of render queue entries with vertex lighting, in two stages. RunVertexLitLoop
 * builds one record per entry, packs the entry's lights into a shared byte buffer, adds one item
 * for each pass it accepts and sorts the items. RenderVertexLitItems then walks the sorted items
 * and sets lights, lightmaps and shader pass only where a new run begins, so neighbours with equal
 * state share one setup. Records, items and light lists live in RenderLoopState and are emptied at
 * each start; an item finds both its entry and its record through the same index.
 */
#include "Runtime/Camera/VertexLitRenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/DrawListStep.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kVertexLitPathPlain = 0;
constexpr int kVertexLitPathLightmaps = 1;

int VertexLitLightCount(const uint8_t* list)
{
    // The count is copied out bytewise because lists are packed back to back with no padding: on a
    // 64-bit build the pointers after the 4-byte count are not 8-byte aligned, so reading through
    // a cast pointer would be undefined.
    int count = 0;
    std::memcpy(&count, list, sizeof(count));
    return count;
}

// Vertex-lit batches share their lights.
struct VertexLitKeyPolicy
{
    struct Key : DrawStateKey
    {
        // The object's light list in the loop's buffer: a count, then that many light pointers.
        const uint8_t* lights = nullptr;
    };
    static bool Same(const Key& a, const Key& b)
    {
        // A default key has no light list and matches nothing, so it can never be taken for the
        // state of a real item.
        if (a.lights == nullptr || b.lights == nullptr)
            return false;
        // Counts are compared before the pointers, which keeps memcmp within both lists. The
        // comparison is by order as well: the same two lights listed as A, B and B, A do not
        // match.
        const int count = VertexLitLightCount(a.lights);
        if (count != VertexLitLightCount(b.lights) ||
            std::memcmp(a.lights + sizeof(int), b.lights + sizeof(int), sizeof(void*) * (size_t)count) != 0)
            return false;
        return SameDrawState(a, b, kDrawStateFadeTolerance);
    }
};

void RenderVertexLitItems(RenderLoopState& state, dynamic_array<RenderQueueEntry>& list, bool clear)
{
    GfxDevice& device = GetGfxDevice();
    const RenderSettings* renderSettings = GetRenderSettingsPtr();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    // Holds at most eight pointers; the copy below clamps the count to that.
    const ActiveLight* listed[8];
    BatchRenderer& batch = state.GetBatch(device);
    RenderablesWalk renderables(state, batch);
    device.SetViewMatrix(state.worldToCamera);
    if (clear)
        state.camera->ClearScreen(false);
    DrawListRun<VertexLitKeyPolicy> run;
    // Kept outside the loop because only the first item of a run sets it; the following items draw
    // with the same channels, and a null result skips their draws too.
    const VertexChannelBindings* channels = nullptr;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const RenderLoopItem& item : state.items)
    {
        const RenderQueueEntry& entry = list[item.entry];
        const ForwardObjectRecord& record = state.records[item.entry];
        BaseRenderer& renderer = *entry.node->renderer;
        renderables.Advance(entry.queue);
        const int pass = static_cast<int>(item.passWord & 0xFFu);
        // The light pointer is formed only now, when the buffer has stopped growing. The records
        // hold offsets because an append could have moved the buffer.
        VertexLitKeyPolicy::Key key{
            MakeDrawStateKey(entry, record.subShader, kDrawStateRendererType | kDrawStateLightmap),
            state.lightBuffer.data() + record.lightsOffset};
        key.pass = pass;
        const bool multiPass = entry.staticBatchIndex == 0 && (item.passWord & kVertexLitItemMultiPass) != 0;
        if (!run.Next(batch, key, !multiPass))
            ++state.batchCounter;
        device.SetWorldMatrix(identity);
        if (renderSettings != nullptr)
            renderSettings->SetupAmbient();
        SetPerDrawScaleAndFade(device, record.fade, record.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, record.subShader);
        // Repeat 0 means the state has to be set up. Later items of the run rely on it, so
        // whatever is set in this block must be covered by the key comparison.
        if (run.GetRepeat() == 0)
        {
            SetupObjectLightmaps(lightmapSettings, entry.lightmapIndex, key.lightmapST, true);
            const int count = std::min(VertexLitLightCount(key.lights), 8);
            std::memcpy(listed, key.lights + sizeof(int), sizeof(void*) * (size_t)count);
            SetupVertexLights(count, listed);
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
            AddDrawListItem(batch, entry, channels);
        }
    }
    // Submits what is still batched while the custom properties and sRGB setting it was queued
    // under are in place; the resets have to follow it.
    batch.Flush();
    BaseRenderer::RestoreCustomProperties();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(state.worldToCamera);
    renderables.Finish();
}
} // namespace

// Decides whether a pass takes part in this loop. Every bit in requirements must also be set in
// softVegetation: with requirements 3 and softVegetation 1, bit 2 is left over and the pass is
// rejected. After that the light mode has to fit the object's lightmap state, and unlisted modes
// are refused.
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
    const int softVegetation = GetSoftVegetation();
    const bool rgbm = false;
    state.records.resize_uninitialized(0);
    state.records.reserve(list.size());
    state.items.resize_uninitialized(0);
    state.items.reserve(list.size());
    state.lightBuffer.resize_uninitialized(0);
    // Room for three lights per object on average, 28 bytes each with 8-byte pointers. This is
    // only a first reservation, not a limit.
    state.lightBuffer.reserve(list.size() * (sizeof(int) + 3 * sizeof(void*)));
    const CullingOutput& output = *state.output;
    // Object i owns the light indices from offsets[i] up to offsets[i + 1], hence one offset more
    // than objects. Offsets 0, 3, 5 give object 1 two lights starting at index 3. If the sizes do
    // not fit, every object is passed an empty range.
    const bool perObjectLights = output.perObjectLightOffsets.size() == output.visibleObjects.size() + 1;
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const int lightmapCount =
        lightmapSettings != nullptr ? static_cast<int>(lightmapSettings->GetLightmaps().size()) : 0;
    for (size_t k = 0; k < list.size(); ++k)
    {
        const RenderQueueEntry& entry = list[k];
        const VisibleNode& node = *entry.node;
        // The record is added before any of the skips below, so records[k] keeps belonging to
        // list[k] even when the entry yields no items.
        ForwardObjectRecord& record = state.records.emplace_back();
        record.invScale = node.transformInfo.invScale;
        record.fade = node.lodFade;
        // Stricter than the forward loop: the lightmap must exist and have its texture.
        record.lightmapped =
            entry.lightmapIndex < lightmapCount &&
            lightmapSettings->GetLightmaps()[entry.lightmapIndex].m_Lightmap.GetInstanceID() != 0 &&
            static_cast<Object*>(lightmapSettings->GetLightmaps()[entry.lightmapIndex].m_Lightmap) != nullptr;
        const Shadeline::ParsedShader* parsed = entry.shader->GetParsedForm();
        if (parsed == nullptr)
            continue;
        // A replacement index other than -1 is used as it is; otherwise the shader picks the
        // subshader for the plain or lightmapped path. Either result may be out of range, and such
        // an entry is not drawn.
        int subShader = entry.replacementSubShader;
        if (subShader == -1)
            subShader = parsed->GetPathSubShaderIndex(record.lightmapped ? kVertexLitPathLightmaps
                                                                         : kVertexLitPathPlain);
        if (subShader < 0 || subShader >= parsed->GetSubShaderCount())
            continue;
        record.subShader = subShader;
        record.usesVertexLitSubShader = true;
        // This subtraction requires the entry's node to be an element of output.visibleObjects,
        // not a copy of one.
        const size_t nodeIndex = static_cast<size_t>(entry.node - output.visibleObjects.data());
        const int firstLight = perObjectLights ? output.perObjectLightOffsets[nodeIndex] : 0;
        const int lightCount = perObjectLights ? output.perObjectLightOffsets[nodeIndex + 1] - firstLight : 0;
        record.lightsOffset =
            GetVertexLitObjectLights(state.lightBuffer, output.perObjectLightIndices.data() + firstLight,
                                     lightCount, output.activeLights, node);
        const Shadeline::SubShader* sub = parsed->GetSubShader(subShader);
        // Passes are counted ahead of creating items because the first item already has to carry
        // the multi-pass flag. Counting stops at two, as only "more than one" matters.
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
            // The low byte carries the pass index and the flags start at bit 16. Pass 2, as the
            // first of two accepted passes, becomes 0x30002, and the draw stage masks it back to
            // 2. Pass indices must therefore stay below 256.
            uint32_t word = static_cast<uint32_t>(p);
            if (first)
                word |= kVertexLitItemFirstPass;
            if (accepted >= 2)
                word |= kVertexLitItemMultiPass;
            first = false;
            state.items.push_back(RenderLoopItem{static_cast<uint32_t>(k), word});
        }
    }
    // Opaque and transparent lists each have their own sort memo. Sorting moves only the items;
    // the entry index inside each one still leads to the right record.
    state.sortMemos[opaque ? 0 : 1].Sort(state.items.data(), state.items.size(), list.data(),
                                         opaque ? kSortVertexLitOpaque : kSortVertexLitTransparent,
                                         kVertexLitItemFirstPass);
    GetGfxDevice().SetSRGBWrite(IsRenderLoopSRGBWrite(state, linear));
    RenderVertexLitItems(state, list, clear);
}
