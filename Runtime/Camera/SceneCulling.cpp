#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Jobs/JobScheduler.h"

#include <algorithm>
#include <cstring>

namespace
{
// Below this many nodes per job the hand-over costs more than the test.
constexpr int kCullingNodesPerJob = 256;
constexpr int kCullingMaxJobs = 256;

struct CullSpanJob
{
    const CullingParameters* parameters;
    const SceneNodeRange* range;
    int begin;
    int end;
    int* out;
    int count;
};

int RunCullSpanJob(void* userData)
{
    CullSpanJob& job = *static_cast<CullSpanJob*>(userData);
    job.count = CullNodeSpan(*job.parameters, *job.range, job.begin, job.end, job.out + job.begin);
    return 0;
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
            continue;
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
    for (int i = begin; i < end; ++i)
        if (IntersectAABBPlanes(range.bounds[i], parameters.planes, parameters.planeCount) &&
            IsNodeVisible(range.nodes[i], range.bounds[i], parameters))
            out[count++] = i;
    return count;
}

void CullNodesInFrustum(const CullingParameters& parameters, CullingOutput& output, JobScheduler* scheduler)
{
    const int workers = scheduler != nullptr ? scheduler->GetWorkerCount() : 0;
    for (int r = 0; r < kCullingRangeCount; ++r)
    {
        const SceneNodeRange& range = parameters.ranges[r];
        dynamic_array<int>& list = output.visible[r];
        list.resize_uninitialized(static_cast<size_t>(std::max(range.count, 0)));
        if (range.count <= 0)
            continue;
        int jobCount = std::min({(range.count + kCullingNodesPerJob - 1) / kCullingNodesPerJob,
                                 (workers + 1) * 4, kCullingMaxJobs});
        const int group = (workers > 0 && jobCount > 1) ? scheduler->OpenGroup(jobCount) : -1;
        if (group < 0)
        {
            list.resize_uninitialized(
                static_cast<size_t>(CullNodeSpan(parameters, range, 0, range.count, list.data())));
            continue;
        }
        // Each job writes its own slice; the slices are then closed up in order, so the list
        // is the same as the one a single pass gives.
        dynamic_array<CullSpanJob> jobs(MemoryLabel::TempAlloc);
        jobs.resize_uninitialized(static_cast<size_t>(jobCount));
        const int perJob = (range.count + jobCount - 1) / jobCount;
        for (int j = 0; j < jobCount; ++j)
        {
            const int begin = std::min(j * perJob, range.count);
            jobs[j] = CullSpanJob{&parameters, &range, begin, std::min(begin + perJob, range.count),
                                  list.data(), 0};
            if (!scheduler->EnqueueJob(group, &RunCullSpanJob, &jobs[j], nullptr))
                RunCullSpanJob(&jobs[j]);
        }
        scheduler->CompleteGroup(group);
        int total = 0;
        for (const CullSpanJob& job : jobs)
        {
            if (job.begin != total && job.count > 0)
                std::memmove(list.data() + total, list.data() + job.begin,
                             sizeof(int) * static_cast<size_t>(job.count));
            total += job.count;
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
            VisibleNode& visible = output.visibleObjects.emplace_back();
            visible.renderer = node.renderer;
            // The group's fade reaches the draw; a node outside a group draws unfaded.
            const size_t group = static_cast<size_t>(node.lodGroupIndex);
            if (node.lodGroupIndex > 0 && group < output.lodFades.size())
                visible.lodFade = output.lodFades[group];
        }
    }

    scene.SetVisible(output);

    SendOnWillRenderObject(scene, willRender);
    UpdateVisibleNodeTransforms(output);
    output.culled = true;
}
