#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Jobs/ParallelFor.h"

#include <algorithm>
#include <cstring>

namespace
{
// Below this many nodes per range the hand-over costs more than the test.
constexpr int kCullingNodesPerJob = 256;
constexpr int kCullingMaxJobs = 256;

struct CullRangeLoop
{
    const CullingParameters* parameters;
    const SceneNodeRange* range;
    int* out;
    int* counts; // per range of the loop
};

// Each range writes the indices it keeps from its own start on; they are closed up after.
void CullRangeOfNodes(void* context, int rangeIndex, int begin, int end)
{
    CullRangeLoop& loop = *static_cast<CullRangeLoop*>(context);
    loop.counts[rangeIndex] = CullNodeSpan(*loop.parameters, *loop.range, begin, end, loop.out + begin);
}

// Scripts may remove renderers meanwhile: the raised counter defers that.
void SendOnWillRenderObject(RendererScene& scene, const dynamic_array<BaseRenderer*>& renderers)
{
    scene.SetInsideRender(true);
    for (BaseRenderer* renderer : renderers)
        renderer->SendWillRenderObject();
    scene.SetInsideRender(false);
}

void UpdateVisibleNodeTransforms(CullingOutput& output)
{
    for (VisibleNode& visible : output.visibleObjects)
    {
        BaseRenderer* renderer = visible.renderer;
        if (renderer == nullptr)
        {
            visible.transformInfo = TransformInfo();
            continue;
        }
        if (renderer->IsTransformDirty() || renderer->IsBoundsDirty())
        {
            renderer->UpdateTransformInfo();
            renderer->ClearDirtyFlags();
        }
        visible.transformInfo = renderer->GetTransformInfo();
    }
}
} // namespace

bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters)
{
    if (node.layer < 0 || node.layer > 31 || (parameters.cullingMask & (1u << node.layer)) == 0)
        return false;
    if (node.renderer == nullptr || node.removalPending)
        return false;
    // Group 0 is no group (a disabled group hands out 0): its renderers are not filtered.
    if (node.lodMask != 0 && node.lodGroupIndex > 0 && parameters.lodMasks != nullptr &&
        node.lodGroupIndex < parameters.lodGroupCount &&
        (node.lodMask & parameters.lodMasks[node.lodGroupIndex]) == 0)
        return false;
    const float distance = parameters.layerCullDistances[node.layer];
    switch (parameters.layerCullMode)
    {
    case kLayerCullSpherical:
        if (distance == 0.0f)
            return true;
        return SqrMagnitude(bounds.m_Center - parameters.lodPosition) <= distance * distance;
    case kLayerCullPlanar:
    {
        const Plane farPlane(parameters.planes[5].normal, distance);
        return IntersectAABBPlanes(bounds, &farPlane, 1);
    }
    default:
        return true;
    }
}

int CullNodeSpan(const CullingParameters& parameters, const SceneNodeRange& range, int begin, int end,
                 int* out)
{
    int count = 0;
    // The plane test for a block of boxes at once (planes read once), then the node checks;
    // the camera's frustum and a light's shadow-caster planes alike.
    constexpr int kBlock = 256;
    uint8_t inside[kBlock];
    for (int blockBegin = begin; blockBegin < end; blockBegin += kBlock)
    {
        const int blockCount = std::min(kBlock, end - blockBegin);
        IntersectAABBPlanesArray(range.bounds + blockBegin, blockCount, parameters.planes,
                                 parameters.planeCount, inside);
        for (int j = 0; j < blockCount; ++j)
        {
            const int i = blockBegin + j;
            if (inside[j] && IsNodeVisible(range.nodes[i], range.bounds[i], parameters))
                out[count++] = i;
        }
    }
    return count;
}

void CullNodesInFrustum(const CullingParameters& parameters, CullingOutput& output, JobScheduler* scheduler)
{
    for (int r = 0; r < kCullingRangeCount; ++r)
    {
        const SceneNodeRange& range = parameters.ranges[r];
        dynamic_array<int>& list = output.visible[r];
        list.resize_uninitialized(static_cast<size_t>(std::max(range.count, 0)));
        if (range.count <= 0)
            continue;
        const ParallelForSplit split =
            SplitParallelFor(scheduler, range.count, kCullingNodesPerJob, kCullingMaxJobs);
        dynamic_array<int> counts(MemoryLabel::TempAlloc);
        counts.resize_uninitialized(static_cast<size_t>(split.ranges));
        CullRangeLoop loop{&parameters, &range, list.data(), counts.data()};
        ParallelFor(scheduler, range.count, kCullingNodesPerJob, kCullingMaxJobs, &CullRangeOfNodes, &loop);
        // Closed up in range order, the list is the one a single pass gives.
        int total = 0;
        for (int j = 0; j < split.ranges; ++j)
        {
            const int begin = j * split.perRange;
            if (begin != total && counts[j] > 0)
                std::memmove(list.data() + total, list.data() + begin,
                             sizeof(int) * static_cast<size_t>(counts[j]));
            total += counts[j];
        }
        list.resize_uninitialized(static_cast<size_t>(total));
    }
}

void CullScene(CullingParameters& parameters, CullingOutput& output, JobScheduler* scheduler)
{
    RendererScene& scene = GetRendererScene();
    CullNodesInFrustum(parameters, output, scheduler);

    dynamic_array<BaseRenderer*> willRender(MemoryLabel::TempAlloc);
    for (int r = 0; r < kCullingRangeCount; ++r)
    {
        const SceneNodeRange& range = parameters.ranges[r];
        for (int index : output.visible[r])
        {
            const SceneNode& node = range.nodes[index];
            if (node.needsWillRenderObject)
                willRender.push_back(node.renderer);
            // Not cleared first: UpdateVisibleNodeTransforms below writes every node's transform.
            VisibleNode& visible = output.visibleObjects.push_back_uninitialized();
            visible.renderer = node.renderer;
            // The group's fade reaches the draw; a node outside a group draws unfaded.
            const size_t group = static_cast<size_t>(node.lodGroupIndex);
            if (node.lodGroupIndex > 0 && group < output.lodFades.size())
                visible.lodFade = output.lodFades[group];
        }
    }

    if (parameters.cullLightsAndShadows)
    {
        CullLights(parameters, output.shadowCullData, output.activeLights);
        // The per-object lights read the objects' transforms.
        UpdateVisibleNodeTransforms(output);
        CullPerObjectLights(output, parameters.dualLightmaps);
        CollectShadowedLights(output, GetRenderLoopSettings().shadows != 0);
    }

    scene.SetVisible(output);

    SendOnWillRenderObject(scene, willRender);
    UpdateVisibleNodeTransforms(output);
    output.culled = true;
}
