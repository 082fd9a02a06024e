#include "Runtime/Physics/PhysicsRaycaster.h"

#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Physics/Rigidbody.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kBoxMargin = 1e-5f;
constexpr float kShortestSegment = 1e-6f;

PkBounds Grown(PkBounds box, float margin)
{
    box.min -= Vector3f(margin, margin, margin);
    box.max += Vector3f(margin, margin, margin);
    return box;
}

PkBounds SegmentBox(const RaycastSegment& segment)
{
    PkBounds box;
    box.Include(segment.from);
    box.Include(segment.to);
    return box;
}

void FillHit(const Collider& collider, const Vector3f& point, const Vector3f& normal,
             RaycastInterfaceHit& hit)
{
    hit.point = point;
    hit.normal = normal;
    hit.colliderInstanceID = collider.GetInstanceID();
    const Rigidbody* body = collider.GetAttachedRigidbody();
    hit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : hit.colliderInstanceID;
}
} // namespace

// Candidate shapes of a query and their grown world boxes.
struct PhysicsRaycaster::Candidates
{
    dynamic_array<PkShape*> shapes{MemoryLabel::TempAlloc};
    dynamic_array<PkBounds> boxes{MemoryLabel::TempAlloc};
    uint32_t count = 0;
};

bool PhysicsRaycaster::Query(const PkBounds& box, uint32_t layerMask, bool staticsOnly,
                             Candidates& candidates) const
{
    candidates.shapes.resize_uninitialized(kMaxCandidates);
    candidates.count = GetPhysicsScene()->overlapAABBShapes(
        Grown(box, kBoxMargin), staticsOnly ? kPkStaticShapes : kPkAllShapes, uint32_t(kMaxCandidates),
        candidates.shapes.data(), layerMask);
    candidates.boxes.resize_uninitialized(candidates.count);
    for (uint32_t s = 0; s < candidates.count; ++s)
        candidates.boxes[s] = Grown(candidates.shapes[s]->getWorldBounds(), kBoxMargin);
    return candidates.count < kMaxCandidates;
}

bool PhysicsRaycaster::ClosestShapeHit(const RaycastSegment& segment, const Candidates& candidates,
                                       RaycastInterfaceHit& nearest) const
{
    const Vector3f d = segment.to - segment.from;
    const float length = Magnitude(d);
    if (!(length > kShortestSegment))
        return false;
    const PkRay ray{segment.from, d / length};
    const PkBounds rayBox = Grown(SegmentBox(segment), kBoxMargin);
    float best = std::numeric_limits<float>::infinity();
    for (uint32_t s = 0; s < candidates.count; ++s)
    {
        if (!candidates.boxes[s].Overlaps(rayBox))
            continue;
        PkRaycastHit kitHit;
        if (!candidates.shapes[s]->raycast(ray, length, kitHit))
            continue;
        const float distanceSquared = SqrMagnitude(kitHit.worldImpact - ray.origin);
        const Collider* collider = static_cast<const Collider*>(candidates.shapes[s]->getUserData());
        if (!(distanceSquared < best) || collider == nullptr || collider->GetIsTrigger())
            continue;
        best = distanceSquared;
        FillHit(*collider, kitHit.worldImpact, kitHit.worldNormal, nearest);
    }
    return std::isfinite(best);
}

void PhysicsRaycaster::AppendHit(const RaycastSegment& segment, size_t index, const Candidates& candidates,
                                 RaycastBatchHit* hits, size_t& written) const
{
    if (ClosestShapeHit(segment, candidates, hits[written].hit))
    {
        hits[written].segmentIndex = int32_t(index);
        ++written;
    }
}

size_t PhysicsRaycaster::BatchIntersect(const RaycastSegment* segments, size_t count, RaycastBatchHit* hits,
                                        uint32_t layerMask, bool staticsOnly) const
{
    const PkScene* scene = GetPhysicsScene();
    if (scene == nullptr || segments == nullptr || hits == nullptr || count == 0)
        return 0;
    PkBounds all;
    for (size_t i = 0; i < count; ++i)
    {
        all.Include(segments[i].from);
        all.Include(segments[i].to);
    }
    if (!(all.min.x <= all.max.x) ||
        !std::isfinite(all.min.x + all.min.y + all.min.z + all.max.x + all.max.y + all.max.z))
        return 0;
    // One query for the whole batch; when it fills up, each segment asks for its own candidates,
    // so no collider is left untested because the batch spans many.
    Candidates batch;
    const bool complete = Query(all, layerMask, staticsOnly, batch);
    if (batch.count == 0)
        return 0;
    // The shape tests of a batch hold the lock once, not once per shape: when workers meet
    // here, each handover costs a sleep and a wake-up that dwarf a shape test. The scene
    // queries stay outside it.
    size_t written = 0;
    if (complete)
    {
        LightweightMutex::AutoLock lock(m_ShapeLock);
        for (size_t i = 0; i < count; ++i)
            AppendHit(segments[i], i, batch, hits, written);
        return written;
    }
    Candidates own;
    for (size_t i = 0; i < count; ++i)
    {
        Query(SegmentBox(segments[i]), layerMask, staticsOnly, own);
        LightweightMutex::AutoLock lock(m_ShapeLock);
        AppendHit(segments[i], i, own, hits, written);
    }
    return written;
}

bool PhysicsRaycaster::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                               uint32_t layerMask, RaycastInterfaceHit& hit) const
{
    RaycastHit found;
    if (!PhysicsRaycast(origin, direction, maxDistance, found, layerMask) || found.collider == nullptr)
        return false;
    FillHit(*found.collider, found.point, found.normal, hit);
    return true;
}
