/*
 * Draws a queue of renderers with forward or vertex-lit passes. RunForwardLoop walks the list
 * once, giving every entry a record and every accepted pass an item; an item's entry number
 * indexes both the list and the records, so the two must stay parallel. Light blocks go into one
 * shared buffer and are held by offset, as it may move while it grows. The items are then sorted,
 * the shadow maps rendered, and RenderForwardItems draws in sorted order, setting up lights and
 * pass only where a run of like items breaks. ForwardShadows goes along in a fixed order: Begin,
 * AddObject for the usable entries, RenderMaps, the per-draw setup, and Release at the end.
 */
#include "Runtime/Camera/ForwardRenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/DrawListStep.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/ForwardShadows.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using Shadeline::kLightModeAlways;
using Shadeline::kLightModeForwardAdd;
using Shadeline::kLightModeForwardBase;
using Shadeline::kLightModeVertex;
using Shadeline::kLightModeVertexLM;
using Shadeline::kLightModeVertexLMRGBM;

// Path slots of a parsed shader's default sub-shaders.
constexpr int kForwardPathVertexLit = 0;
constexpr int kForwardPathVertexLitLightmaps = 1;
constexpr int kForwardPathForward = 2;

// Same main light, counts and lights, the same SH bit for bit, fades within a millionth.
bool SameForwardLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
{
    // Objects with the same lights share one block.
    if (&a == &b)
        return true;
    if (a.mainLight != b.mainLight || a.pixelLightCount != b.pixelLightCount ||
        a.vertexLightCount != b.vertexLightCount)
        return false;
    // A bitwise compare is stricter than a numeric one: 0.0 and -0.0 count as different. That
    // costs only a broken batch, never a wrong picture.
    if (std::memcmp(a.sh, b.sh, sizeof(a.sh)) != 0)
        return false;
    // For example, fades of 0.5 and 0.5000004 still match, while 0.5 and 0.50001 do not.
    if (std::fabs(a.pixelToVertexFade - b.pixelToVertexFade) >= 0.000001f ||
        std::fabs(a.lastVertexFade - b.lastVertexFade) >= 0.000001f)
        return false;
    // Pixel and vertex light pointers lie back to back and both counts are already known to match,
    // so one compare over their sum covers both groups without running past either block. The
    // order of the lights matters too.
    const int count = a.pixelLightCount + a.vertexLightCount;
    return std::equal(a.GetLights(), a.GetLights() + count, b.GetLights());
}

// Forward batches share their lights and whether they receive the main light's shadow.
struct ForwardKeyPolicy
{
    // The lights pointer leads into the state's light buffer, so a key is usable only while
    // nothing is appended there. That holds during drawing, since all blocks are built before it.
    struct Key : DrawStateKey
    {
        const ForwardLightsBlock* lights = nullptr;
        bool receivesShadows = false;
    };
    static bool Same(const Key& a, const Key& b)
    {
        // A key without lights matches nothing, not even another such key, so a default key can
        // never let an item skip its setup.
        return a.lights != nullptr && b.lights != nullptr && SameForwardLights(*a.lights, *b.lights) &&
               a.receivesShadows == b.receivesShadows && SameDrawState(a, b, kDrawStateFadeTolerance);
    }
};

// Returns null for a shader without a parsed form and for an index out of range. That includes -1,
// the "no such path" value, so callers can pass a path lookup's result straight in.
const Shadeline::SubShader* GetForwardSubShader(const Shader& shader, int index)
{
    const Shadeline::ParsedShader* parsed = shader.GetParsedForm();
    if (parsed == nullptr || index < 0 || index >= parsed->GetSubShaderCount())
        return nullptr;
    return parsed->GetSubShader(index);
}

// Expects state.items sorted and the records and light buffer filled for this same list. It sets
// the view matrix itself and leaves it at the camera's, with sRGB writing and the shadow keywords
// off.
void RenderForwardItems(RenderLoopState& state, dynamic_array<RenderQueueEntry>& list, bool noBatching,
                        bool clear, ForwardShadows& shadows)
{
    GfxDevice& device = GetGfxDevice();
    const RenderSettings* renderSettings = GetRenderSettingsPtr();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    BatchRenderer& batch = state.GetBatch(device);
    int scissor[4] = {};
    device.GetScissorRect(scissor);
    const bool scissorWasOn = device.IsScissorEnabled();
    const int viewport[4] = {static_cast<int>(state.renderRect[0]), static_cast<int>(state.renderRect[1]),
                             static_cast<int>(state.renderRect[2]), static_cast<int>(state.renderRect[3])};
    static const float kNoSH[9][3] = {};
    // Every draw hands the device the ambient; it is worked out once, as the lights' was.
    float ambient[4] = {};
    if (renderSettings != nullptr)
        renderSettings->GetDeviceAmbient(ambient);
    RenderablesWalk renderables(state, batch);
    device.SetViewMatrix(state.worldToCamera);
    if (clear)
        state.camera->ClearScreen(false);
    DrawListRun<ForwardKeyPolicy> run;
    const VertexChannelBindings* channels = nullptr;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const RenderLoopItem& item : state.items)
    {
        const RenderQueueEntry& entry = list[item.entry];
        const ForwardObjectRecord& record = state.records[item.entry];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        renderables.Advance(entry.queue);
        // The low byte of the pass word is the pass index, the next byte the light mode, and the
        // flags are tested by mask. Pass 3 in light mode 4 is 0x0403.
        const int pass = static_cast<int>(item.passWord & 0xFFu);
        const int lightMode = static_cast<int>((item.passWord >> 8) & 0xFFu);
        const ForwardLightsBlock& lights = GetForwardLightsBlock(state.lightBuffer, record.lightsOffset);
        ForwardKeyPolicy::Key key{
            MakeDrawStateKey(entry, record.subShader, kDrawStateRendererType | kDrawStateLightmap), &lights,
            shadows.Receives(renderer, node.transformInfo.worldAABB)};
        // Light mode and pass belong to the key, so two passes of one object never share a run
        // even though their lights and material agree.
        key.lightMode = lightMode;
        key.pass = pass;
        // Entries with a static batch index are exempt from the flush rule below, even when they
        // have several passes or cast the main shadow.
        const bool staticBatched = entry.staticBatchIndex != 0;
        // A caster of the main light is drawn on its own, so no batch mixes it with its shadow.
        const bool mustFlush =
            !staticBatched && (noBatching || (item.passWord & kForwardItemMultiPass) != 0 ||
                               (shadows.IsMainShadowPresent() && renderer.GetCastShadows()));
        // Additive passes are never batched.
        const bool joined = run.Next(batch, key, lightMode != kLightModeForwardAdd);
        const bool setUp = !joined;
        if (joined && mustFlush)
        {
            // The item matches the run's state but must not share its draw call. What has been
            // gathered is drawn now, and because setUp stays false the lights and pass already set
            // are used again.
            batch.Flush();
            ++state.batchCounter;
        }
        else if (!joined && lightMode != kLightModeForwardAdd)
            ++state.batchCounter;
        if (renderSettings != nullptr)
            device.SetAmbient(ambient);
        SetPerDrawScaleAndFade(device, record.fade, record.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, record.subShader);
        if (lightMode == kLightModeForwardAdd)
        {
            // One draw per additive light; never batched.
            const int count = lights.pixelLightCount;
            // An additive item stands for one pass but draws once per pixel light, straight
            // through the renderer and not through the batch.
            for (int i = 0; i < count; ++i)
            {
                const ActiveLight& light = *lights.GetPixelLights()[i];
                // Only the last pixel light sits at the pixel/vertex cut, so only it is faded.
                // With three lights, the first two draw at 1 and the third at pixelToVertexFade.
                SetupForwardAddLight(*light.light, i + 1 == count ? lights.pixelToVertexFade : 1.0f);
                const bool scissored = light.type != kLightDirectional;
                if (scissored)
                    SetLightScissorRect(light.screenRect, viewport, false, device);
                // Must come before the pass is set, since the shadow keywords have to be in place
                // when the pass is chosen. They are switched off right after, so that the next
                // light starts without them.
                const bool shadowed = shadows.SetupAddLight(light, key.receivesShadows);
                const VertexChannelBindings* addChannels =
                    entry.material->SetPassWithShader(pass, entry.shader, record.subShader);
                if (shadowed)
                    SetShadowsOffKeywords();
                // Without channels there is nothing to draw for this light; the remaining lights
                // are still tried, and the batch counter does not move.
                if (addChannels == nullptr)
                {
                    if (scissored)
                        RestoreScissorRect(scissorWasOn, scissor, device);
                    continue;
                }
                ++state.batchCounter;
                if (IsRenderLoopTracing())
                    TraceRenderLoopDraw(entry.queue, lightMode, record.subShader, pass, state.batchCounter,
                                        renderer.GetDebugName(), entry.material->GetName());
                device.SetWorldMatrixAndType(node.transformInfo.worldMatrix,
                                             node.transformInfo.transformType);
                renderer.Render(entry.subsetIndex, *addChannels);
            }
            // The additive draws replaced the pass and light values on the device. Dropping the
            // channels and restarting the run makes the next item do its full setup and not join
            // state that is gone.
            channels = nullptr;
            run.Restart();
            continue;
        }
        if (setUp)
        {
            device.SetWorldMatrix(identity);
            // Vertex passes take the lightmap through its matrix, the others through its tiling.
            if (lightMode == kLightModeVertex || lightMode == kLightModeVertexLM ||
                lightMode == kLightModeVertexLMRGBM)
            {
                SetupObjectLightmaps(lightmapSettings, entry.lightmapIndex, key.lightmapST, true);
                SetupVertexLights(lights.vertexLightCount, lights.GetVertexLights());
            }
            else if (lightMode == kLightModeForwardBase)
            {
                SetupForwardBaseLights(lights);
                SetupObjectLightmaps(lightmapSettings, entry.lightmapIndex, key.lightmapST, false);
                shadows.SetupBasePass(lights, key.receivesShadows);
            }
            else
            {
                // These passes take no lights. Lights and SH are cleared explicitly, because the
                // device would otherwise still hold the values of the object drawn before.
                device.DisableLights(0);
                SetSHConstants(kNoSH, device);
                SetupObjectLightmaps(lightmapSettings, entry.lightmapIndex, key.lightmapST, false);
            }
            // Set after lights, lightmaps and shadows, whose keywords take part in choosing the
            // pass. The channels stay in use for later items that join this run; if they are null,
            // those items are skipped as well.
            channels = entry.material->SetPassWithShader(pass, entry.shader, record.subShader);
            if (lightMode == kLightModeForwardBase)
                SetShadowsOffKeywords();
        }
        if (channels != nullptr)
        {
            if (IsRenderLoopTracing())
                TraceRenderLoopDraw(entry.queue, lightMode, record.subShader, pass, state.batchCounter,
                                    renderer.GetDebugName(), entry.material->GetName());
            AddDrawListItem(batch, entry, channels);
        }
    }
    renderables.Finish();
    BaseRenderer::RestoreCustomProperties();
    SetShadowsOffKeywords();
    // Only after the last draw, since base and additive passes may read the shadow maps until
    // then.
    shadows.Release();
    RestoreScissorRect(scissorWasOn, scissor, device);
    device.SetSRGBWrite(false);
    device.SetViewMatrix(state.worldToCamera);
}
} // namespace

// Decides whether one pass is drawn for an object. The result depends on the arguments alone,
// which is what lets RunForwardLoop reuse it between entries; a new input here must also join the
// comparison there.
bool AcceptForwardPass(int softVegetation, int requirements, int lightMode, bool lightmapped, bool rgbm,
                       bool usesVertexLitSubShader, bool hasPixelLights)
{
    // Every required bit must be present in softVegetation: requirement 1 fails against 0 and
    // passes against 1. A pass with no requirements always gets through.
    if ((requirements & ~softVegetation) != 0)
        return false;
    // Of the three vertex modes exactly one fits any mix of lightmapped and rgbm, so an object is
    // not lit twice by passes meant as alternatives.
    if (usesVertexLitSubShader)
    {
        switch (lightMode)
        {
        case kLightModeAlways:
            return true;
        case kLightModeVertex:
            return !lightmapped;
        case kLightModeVertexLM:
            return lightmapped && !rgbm;
        case kLightModeVertexLMRGBM:
            return lightmapped && rgbm;
        default:
            return false;
        }
    }
    switch (lightMode)
    {
    case kLightModeAlways:
    case kLightModeForwardBase:
        return true;
    case kLightModeForwardAdd:
        // With no pixel lights the additive pass would loop zero times, so no item is made for it
        // and it does not count towards multi-pass.
        return hasPixelLights;
    default:
        return false;
    }
}

// Builds records, light blocks and items for the list, then sorts and draws them. The previous
// contents of the state's records, items and light buffer are discarded, so results do not carry
// over between the opaque and transparent calls.
void RunForwardLoop(RenderLoopState& state, dynamic_array<RenderQueueEntry>& list, bool opaque,
                    bool noBatching, RenderTexture* prePassScreenShadow, bool linear, bool clear)
{
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    const int softVegetation = GetSoftVegetation();
    // This platform's devices have no RGBM lightmaps.
    const bool rgbm = false;
    state.records.resize_uninitialized(0);
    state.records.reserve(list.size());
    state.items.resize_uninitialized(0);
    state.items.reserve(list.size());
    state.lightBuffer.resize_uninitialized(0);
    // Room for about three light pointers per object is only an estimate. Objects with more make
    // the buffer grow, which is why records keep offsets.
    state.lightBuffer.reserve(list.size() * (sizeof(ForwardLightsBlock) + 3 * sizeof(void*)));
    const CullingOutput& output = *state.output;
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const bool dualLightmaps = lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == 1;
    const RenderSettings* renderSettings = GetRenderSettingsPtr();
    ForwardObjectLightsInput input;
    input.dualLightmaps = dualLightmaps;
    input.maxPixelLights = settings.pixelLightCount;
    if (renderSettings != nullptr)
        input.ambient = renderSettings->GetAmbientLightInActiveColorSpace();
    // The offset table has one entry more than there are objects, so neighbours bound each
    // object's range. With offsets 0, 2, 5, object 1 has 5 - 2 = 3 lights starting at index 2. If
    // the sizes do not fit, objects get an empty light list.
    const bool perObjectLights = output.perObjectLightOffsets.size() == output.visibleObjects.size() + 1;
    ForwardShadows shadows;
    shadows.Begin(opaque, output, *state.camera);
    // Entries mostly share a sub-shader: the pass words of the last one are kept for the next
    // entry with the same sub-shader and the same inputs to AcceptForwardPass.
    constexpr int kKeptPassWords = 8;
    uint32_t keptWords[kKeptPassWords];
    // -1 means no words are kept; 0 is a valid result, namely a sub-shader none of whose passes
    // were accepted.
    int keptCount = -1;
    const Shadeline::SubShader* keptSub = nullptr;
    bool keptLightmapped = false, keptVertexLit = false, keptPixelLights = false;
    for (size_t k = 0; k < list.size(); ++k)
    {
        const RenderQueueEntry& entry = list[k];
        const VisibleNode& node = *entry.node;
        // Added before any early continue, so that records[k] always belongs to list[k]. A skipped
        // entry keeps its record but gets no items, and so is never drawn.
        ForwardObjectRecord& record = state.records.emplace_back();
        record.invScale = node.transformInfo.invScale;
        record.fade = node.lodFade;
        record.lightmapped = entry.lightmapIndex < 254;
        const Shadeline::ParsedShader* parsed = entry.shader->GetParsedForm();
        if (parsed == nullptr)
            continue;
        // A replacement sub-shader is taken as it is and treated as a forward one. Otherwise the
        // forward path is preferred, then the vertex-lit path that suits the object's lightmap; if
        // that is missing too, the null check below skips the entry.
        int subShader = entry.replacementSubShader;
        bool usesVertexLit = false;
        if (subShader == -1)
        {
            subShader = parsed->GetPathSubShaderIndex(kForwardPathForward);
            if (subShader == -1)
            {
                subShader = parsed->GetPathSubShaderIndex(record.lightmapped ? kForwardPathVertexLitLightmaps
                                                                             : kForwardPathVertexLit);
                usesVertexLit = true;
            }
        }
        const Shadeline::SubShader* sub = GetForwardSubShader(*entry.shader, subShader);
        if (sub == nullptr)
            continue;
        record.subShader = subShader;
        record.usesVertexLitSubShader = usesVertexLit;
        input.noPixelLights = usesVertexLit || !sub->HasForwardAddPass();
        input.vertexOnly = usesVertexLit;
        input.lightmapped = record.lightmapped;
        // The node's position in visibleObjects is its key into the light offsets, so entry.node
        // must point into that very array.
        const size_t nodeIndex = static_cast<size_t>(entry.node - output.visibleObjects.data());
        input.lightIndices = nullptr;
        input.lightCount = 0;
        if (perObjectLights)
        {
            const int first = output.perObjectLightOffsets[nodeIndex];
            input.lightCount = output.perObjectLightOffsets[nodeIndex + 1] - first;
            input.lightIndices = output.perObjectLightIndices.data() + first;
        }
        record.lightsOffset = SetupForwardObjectLights(state.lightBuffer, output.activeLights, node, input);
        // This reference is good only until the next entry appends its block and possibly moves
        // the buffer.
        const ForwardLightsBlock& block = GetForwardLightsBlock(state.lightBuffer, record.lightsOffset);
        const bool hasPixelLights = block.pixelLightCount != 0;
        shadows.AddObject(static_cast<uint32_t>(k), node, block, *sub);
        // softVegetation and rgbm are fixed for the whole loop, so these four values settle which
        // passes are accepted. The kept words include the first-pass and multi-pass flags, which
        // follow from the same values.
        if (keptCount >= 0 && sub == keptSub && record.lightmapped == keptLightmapped &&
            usesVertexLit == keptVertexLit && hasPixelLights == keptPixelLights)
        {
            for (int w = 0; w < keptCount; ++w)
                state.items.push_back(RenderLoopItem{static_cast<uint32_t>(k), keptWords[w]});
            continue;
        }
        keptSub = sub;
        keptLightmapped = record.lightmapped;
        keptVertexLit = usesVertexLit;
        keptPixelLights = hasPixelLights;
        keptCount = 0;
        uint32_t accepted[2];
        int acceptedCount = 0;
        const int passCount = sub->GetPassCount();
        // The flags must be known before the first item is written, so this first walk finds the
        // first accepted pass and whether a second exists, then stops.
        for (int p = 0; p < passCount && acceptedCount < 2; ++p)
        {
            const Shadeline::Pass* pass = sub->GetPass(p);
            const int lightMode = pass->GetLightMode();
            if (AcceptForwardPass(softVegetation, pass->GetLightModeOptions(), lightMode, record.lightmapped,
                                  rgbm, usesVertexLit, hasPixelLights))
                accepted[acceptedCount++] =
                    static_cast<uint32_t>(p) | (static_cast<uint32_t>(lightMode) << 8);
        }
        // Past the second accepted pass the object is known to be multi-pass; the rest follow.
        for (int p = 0; p < passCount; ++p)
        {
            const Shadeline::Pass* pass = sub->GetPass(p);
            const int lightMode = pass->GetLightMode();
            if (!AcceptForwardPass(softVegetation, pass->GetLightModeOptions(), lightMode, record.lightmapped,
                                   rgbm, usesVertexLit, hasPixelLights))
                continue;
            uint32_t word = static_cast<uint32_t>(p) | (static_cast<uint32_t>(lightMode) << 8);
            // The word contains the pass index, so it can equal accepted[0] for one pass only. The
            // compare has to come before any flag is added.
            if (word == accepted[0])
                word |= kForwardItemFirstPass;
            if (acceptedCount >= 2)
                word |= kForwardItemMultiPass;
            state.items.push_back(RenderLoopItem{static_cast<uint32_t>(k), word});
            // More words than kept: the next entry works its own out.
            if (keptCount >= 0 && keptCount < kKeptPassWords)
                keptWords[keptCount++] = word;
            else
                keptCount = -1;
        }
    }
    // Opaque and transparent calls each have their own sort memo, so alternating between them does
    // not overwrite the other's.
    state.sortMemos[opaque ? 0 : 1].Sort(state.items.data(), state.items.size(), list.data(),
                                         opaque ? kSortForwardOpaque : kSortForwardTransparent,
                                         kForwardItemFirstPass);
    // Needs all objects added, and must precede the draws that read the maps. sRGB writing is set
    // only afterwards, so it is chosen for the colour passes.
    shadows.RenderMaps(state, list, clear, prePassScreenShadow);
    GetGfxDevice().SetSRGBWrite(IsRenderLoopSRGBWrite(state, linear));
    RenderForwardItems(state, list, noBatching, clear, shadows);
}
