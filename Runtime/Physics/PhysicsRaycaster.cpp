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
    dynamic_array<PkShape*> shapes(MemoryLabel::TempAlloc);
    shapes.resize_uninitialized(kMaxCandidates);
    const uint32_t found =
        scene->overlapAABBShapes(Grown(all, kBoxMargin), staticsOnly ? kPkStaticShapes : kPkAllShapes,
                                 uint32_t(kMaxCandidates), shapes.data(), layerMask);
    if (found == 0)
        return 0;
    dynamic_array<PkBounds> boxes(MemoryLabel::TempAlloc);
    boxes.resize_uninitialized(found);
    for (uint32_t s = 0; s < found; ++s)
        boxes[s] = Grown(shapes[s]->getWorldBounds(), kBoxMargin);

    size_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const RaycastSegment& segment = segments[i];
        const PkBounds box = SegmentBox(segment);
        const Vector3f d = segment.to - segment.from;
        const float length = Magnitude(d);
        if (!(length > kShortestSegment))
            continue;
        const PkRay ray{segment.from, d / length};
        const PkBounds rayBox = Grown(box, kBoxMargin);
        float best = std::numeric_limits<float>::infinity();
        RaycastInterfaceHit nearest;
        for (uint32_t s = 0; s < found; ++s)
        {
            if (!boxes[s].Overlaps(rayBox))
                continue;
            PkRaycastHit kitHit;
            bool struck;
            {
                LightweightMutex::AutoLock lock(m_ShapeLock);
                struck = shapes[s]->raycast(ray, length, kitHit);
            }
            if (!struck)
                continue;
            const float distanceSquared = SqrMagnitude(kitHit.worldImpact - ray.origin);
            const Collider* collider = static_cast<const Collider*>(shapes[s]->getUserData());
            if (!(distanceSquared < best) || collider == nullptr || collider->GetIsTrigger())
                continue;
            best = distanceSquared;
            FillHit(*collider, kitHit.worldImpact, kitHit.worldNormal, nearest);
        }
        if (std::isfinite(best))
        {
            hits[written].segmentIndex = int32_t(i);
            hits[written].hit = nearest;
            ++written;
        }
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
