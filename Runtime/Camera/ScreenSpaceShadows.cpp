/*
 * Collects a directional light's shadow map into a screen-size texture by drawing the receivers
 * again with their shaders' collector pass. CollectScreenSpaceShadows turns the receivers into
 * sort keys, takes a temporary texture, sets the light and cascade constants, draws the sorted
 * keys and then releases the map. The keys hold entry indices into the forward loop's queue, so
 * that queue and its per-entry records must stay unchanged until the draws are done. When no
 * temporary texture can be had, the map is returned unreleased; either way the caller ends up
 * holding the one texture that is returned.
 */
#include "Runtime/Camera/ScreenSpaceShadows.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/ShadowScreenBlur.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <algorithm>
#include <string>

namespace
{
// Keys of this many receivers stay on the stack.
constexpr size_t kStackKeys = 165;
// The render texture pool's default colour format.
constexpr int kDefaultColorFormat = 7;

// The collector hash ranks first so that objects sharing pass state sit next to each other; within
// one hash the packed key groups by mesh, then transform type, then runs from near to far.
bool CollectorKeyLess(const ShadowCollectorKey& a, const ShadowCollectorKey& b)
{
    if (a.collectorHash != b.collectorHash)
        return a.collectorHash < b.collectorHash;
    return a.key < b.key;
}

// Each key is compared only with the one before it, so the keys must arrive sorted by
// CollectorKeyLess; in any other order the result would still draw, but with far more flushes and
// pass changes.
void DrawCollectors(RenderLoopState& state, const dynamic_array<RenderQueueEntry>& list,
                    const ShadowCollectorKey* keys, size_t count, bool sharedDepth)
{
    GfxDevice& device = GetGfxDevice();
    BatchRenderer& batch = state.GetBatch(device);
    batch.Flush();
    const VertexChannelBindings* channels = nullptr;
    const ShadowCollectorKey* previous = nullptr;
    uint32_t previousHash = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const ShadowCollectorKey& key = keys[i];
        const RenderQueueEntry& entry = list[key.entry];
        BaseRenderer& renderer = *entry.node->renderer;
        RefreshTransform(renderer);
        const TransformInfo& info = renderer.GetTransformInfo();
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        // The forward loop's record of the entry: the sub-shader it draws with.
        const int subShader = state.records[key.entry].subShader;
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShader);
        if (IsRenderLoopTracing())
            TraceRenderLoopLine(std::string("shadow collector object=") + renderer.GetDebugName() +
                                " material=" + entry.material->GetName());
        if (sharedDepth || previous == nullptr || hash != previousHash)
        {
            // On the camera's own depth (or with properties of its own) each object draws alone.
            batch.Flush();
            // Null channels mean the pass could not be set, and the object is then left out of the
            // collection.
            channels = entry.material->SetShadowCollectorPass(entry.shader, subShader);
            if (channels != nullptr)
            {
                device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
                renderer.Render(entry.subsetIndex, *channels);
            }
        }
        else
        {
            // The shift drops the 14 depth bits, so copies of a mesh at different depths stay in
            // one batch: 0x34064 and 0x34100 both give 13. Only a new mesh, transform type or
            // collector hash ends the run.
            if ((key.key >> 14) != (previous->key >> 14) || key.collectorHash != previous->collectorHash)
            {
                batch.Flush();
                channels = entry.material->SetShadowCollectorPass(entry.shader, subShader);
            }
            if (channels != nullptr)
                batch.Add(renderer, entry.subsetIndex, channels, info.worldMatrix, info.transformType);
        }
        previous = &key;
        previousHash = hash;
    }
    batch.Flush();
    BaseRenderer::RestoreCustomProperties();
}
} // namespace

// Mesh 3, transform type 1 and depth 100 pack to 0x34064. Depth sits in the lowest bits, so it
// only orders objects whose mesh and transform type agree.
uint32_t MakeShadowCollectorKey(int meshID, int transformType, uint32_t depth)
{
    return (static_cast<uint32_t>(meshID) << 16) | ((static_cast<uint32_t>(transformType) & 3u) << 14) |
           (depth & 0x3FFFu);
}

size_t BuildShadowCollectorKeys(const dynamic_array<RenderQueueEntry>& list,
                                const dynamic_array<uint32_t>& receivers, const Matrix4x4f& worldToClip,
                                ShadowCollectorKey* out)
{
    size_t count = 0;
    for (uint32_t index : receivers)
    {
        const RenderQueueEntry& entry = list[index];
        if (entry.shader == nullptr || entry.shader->GetShadowCollectorPass() == nullptr)
            continue;
        BaseRenderer& renderer = *entry.node->renderer;
        // The transform has to be current before its type and the bounds centre go into the key.
        RefreshTransform(renderer);
        const uint32_t depth = QuantizeShadowDepth(worldToClip, entry.node->transformInfo.worldAABB.m_Center);
        if (entry.material->GetPropertySheet() == nullptr)
            entry.material->GetOrBuildPropertySheet();
        out[count++] = ShadowCollectorKey{
            MakeShadowCollectorKey(renderer.GetMeshID(), renderer.GetTransformInfo().transformType, depth),
            entry.material->GetShadowCollectorStateKey(), index};
    }
    // Runs after the filter, over the count keys really written; the rest of out stays untouched.
    std::sort(out, out + count, CollectorKeyLess);
    return count;
}

RenderTexture* CollectScreenSpaceShadows(RenderLoopState& state, RenderTexture* shadowMap,
                                         const ScreenSpaceShadowInput& input)
{
    TempBufferPool* pool = GetTempBufferPool();
    if (pool == nullptr || shadowMap == nullptr)
        return shadowMap;
    Camera& camera = *state.camera;
    const Light& light = *input.light;
    const dynamic_array<uint32_t>& receivers = *input.receivers;
    ShadowCollectorKey stackKeys[kStackKeys];
    dynamic_array<ShadowCollectorKey> heapKeys(MemoryLabel::TempAlloc);
    ShadowCollectorKey* keys = stackKeys;
    // Exactly kStackKeys receivers still fit on the stack. Sizing by all receivers is enough,
    // since at most one key is written for each.
    if (receivers.size() > kStackKeys)
    {
        heapKeys.resize_uninitialized(receivers.size());
        keys = heapKeys.data();
    }
    const size_t count =
        BuildShadowCollectorKeys(*input.list, receivers, camera.GetWorldToClipMatrix(), keys);

    RenderTexture* target = RenderTexture::GetUsable(camera.GetCurrentTargetTexture());
    // Sharing needs a usable target that has a depth surface of its own. The temporary texture is
    // then taken without depth, and the collectors are tested against what the camera has already
    // drawn.
    const bool sharedDepth =
        target != nullptr && target->GetDepthFormat() != 0 && target->GetDimension() <= 1;
    RenderTexture* texture = pool->GetTempBuffer(-1, -1, sharedDepth ? 0 : 2, kDefaultColorFormat, 0,
                                                 TempBufferPool::kReadWriteLinear, 1);
    // Two failures end here: the pool gives nothing, or the texture cannot be created. The second
    // kind must go back to the pool before leaving.
    if (texture == nullptr || !texture->Create())
    {
        // Receivers sample the map itself then.
        if (texture != nullptr)
            pool->ReleaseTempBuffer(texture);
        return shadowMap;
    }
    GfxDevice& device = GetGfxDevice();
    if (sharedDepth)
    {
        RenderSurfaceHandle color = texture->GetColorSurface();
        RenderTexture::SetActive(1, &color, target->GetDepthSurface(), texture, 0, -1, 0);
    }
    else
        RenderTexture::SetActive(texture);
    // Pixels that no collector covers keep this colour.
    const float white[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    // On the camera's depth, the objects drawn so far stay in front unless the run clears anyway.
    device.Clear(sharedDepth && !input.clear ? kGfxClearColor : kGfxClearAll, white, 1.0f, 0);
    if (IsRenderLoopTracing())
        TraceRenderLoopLine("shadow collection " + std::to_string(texture->GetWidth()) + "x" +
                            std::to_string(texture->GetHeight()) + (sharedDepth ? " shared depth" : "") +
                            " receivers=" + std::to_string(count));

    camera.SetupRender(0);
    SetupShadowReceiverParams(camera, light, shadowMap, input.matrices[0], input.dualLightmaps);
    SetCascadeSplitParams(input.matrices, *input.cascades);
    SetLightColorAndTexture(light, 1.0f);
    device.SetViewMatrix(state.worldToCamera);
    device.SetInverseScale(1.0f);
    DrawCollectors(state, *input.list, keys, count, sharedDepth);
    // The collector draws sample the map, so it can go back to the pool only after the last of
    // them has been flushed.
    pool->ReleaseTempBuffer(shadowMap);

    const ShadowSettings& settings = light.GetShadowSettings();
    // Both the light's own type and the caller's soft flag must ask for the blur. The blur's
    // result replaces the collected texture, and from here on only that result may be used.
    if (settings.m_Type == 2 && input.soft)
    {
        texture =
            BlurScreenSpaceShadows(texture, camera.GetFar(), settings.m_Softness, settings.m_SoftnessFade);
        if (IsRenderLoopTracing())
            TraceRenderLoopLine("shadow collection blurred");
    }
    return texture;
}
