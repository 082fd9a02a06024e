/*
 * Answers ray queries against the main physics scene and reports hits as instance IDs instead of
 * pointers. A single ray goes straight to PhysicsRaycast. A batch asks the scene once for the
 * shapes around all its segments, then tests each segment against that list, using boxes to skip
 * shapes before the costlier exact test.
 */
#include "Runtime/Physics/PhysXRaycast.h"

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
constexpr uint32_t kMaxBatchShapes = 256;
constexpr float kBoxMargin = 1e-5f;

// The margin gives flat boxes some thickness, so a shape or ray lying in an axis plane is not lost
// to rounding in the overlap tests.
PkBounds WidenedBounds(PkBounds bounds)
{
    const Vector3f margin(kBoxMargin, kBoxMargin, kBoxMargin);
    bounds.min -= margin;
    bounds.max += margin;
    return bounds;
}

void FillInterfaceHit(const Collider& collider, const Vector3f& point, const Vector3f& normal,
                      RaycastInterfaceHit& hit)
{
    hit.point = point;
    hit.normal = normal;
    hit.colliderInstanceID = collider.GetInstanceID();
    const Rigidbody* body = collider.GetAttachedRigidbody();
    // A collider without a rigidbody reports its own ID as the body, so bodyInstanceID is filled
    // either way.
    hit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : collider.GetInstanceID();
}
} // namespace

bool PhysXRaycast::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                           uint32_t layerMask, RaycastInterfaceHit& hit)
{
    RaycastHit found;
    if (!PhysicsRaycast(origin, direction, maxDistance, found, layerMask) || found.collider == nullptr)
        return false;
    FillInterfaceHit(*found.collider, found.point, found.normal, hit);
    return true;
}

// The caller's hits array needs room for count entries, since a segment writes at most one.
// Results are packed without gaps in segment order: if only segments 1 and 4 of five hit, entries
// 0 and 1 carry segmentIndex 1 and 4 and the return value is 2.
size_t PhysXRaycast::RaycastBatch(const RaycastSegment* segments, size_t count, RaycastBatchHit* hits,
                                  uint32_t layerMask, bool staticsOnly)
{
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr || count == 0)
        return 0;
    PkBounds all;
    for (size_t i = 0; i < count; ++i)
    {
        all.Include(segments[i].from);
        all.Include(segments[i].to);
    }
    dynamic_array<PkShape*> shapes(MemoryLabel::TempAlloc);
    dynamic_array<PkBounds> boxes(MemoryLabel::TempAlloc);
    shapes.resize_uninitialized(kMaxBatchShapes);
    const uint32_t found =
        scene->overlapAABBShapes(WidenedBounds(all), staticsOnly ? kPkStaticShapes : kPkAllShapes,
                                 kMaxBatchShapes, shapes.data(), layerMask);
    // World boxes are fetched once per shape here, as the loops below compare them with every
    // segment.
    boxes.resize_uninitialized(found);
    for (uint32_t s = 0; s < found; ++s)
        boxes[s] = WidenedBounds(shapes[s]->getWorldBounds());

    size_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const RaycastSegment& segment = segments[i];
        PkBounds span;
        span.Include(segment.from);
        span.Include(segment.to);
        bool near = false;
        for (uint32_t s = 0; s < found && !near; ++s)
            near = span.Overlaps(boxes[s]);
        const Vector3f delta = segment.to - segment.from;
        const float length = Magnitude(delta);
        // Very short segments are dropped before the division by length that makes the ray's
        // direction.
        if (!near || length <= 1e-6f)
            continue;
        const PkRay ray{segment.from, delta / length};
        // Only the shapes near the ray's own box are tested; the nearest hit of a solid collider wins.
        PkBounds rayBox;
        rayBox.Include(segment.from);
        rayBox.Include(segment.to);
        rayBox = WidenedBounds(rayBox);
        float best = std::numeric_limits<float>::infinity();
        RaycastInterfaceHit nearest;
        for (uint32_t s = 0; s < found; ++s)
        {
            if (!rayBox.Overlaps(boxes[s]))
                continue;
            // The lock covers one shape's test and the handling of its hit, so batches on other
            // threads can take turns between shapes.
            LightweightMutex::AutoLock lock(m_Mutex);
            PkRaycastHit kitHit;
            if (!shapes[s]->raycast(ray, length, kitHit))
                continue;
            // Squared distances are enough for finding the nearest: impacts 2 and 3 units away
            // compare as 4 and 9.
            const float distance = SqrMagnitude(kitHit.worldImpact - segment.from);
            const Collider* collider = static_cast<const Collider*>(shapes[s]->getUserData());
            if (distance >= best || collider == nullptr || collider->GetIsTrigger())
                continue;
            best = distance;
            FillInterfaceHit(*collider, kitHit.worldImpact, kitHit.worldNormal, nearest);
        }
        // Still infinite means that no solid collider was hit, so the segment gets no entry.
        if (std::isinf(best))
            continue;
        hits[written].segmentIndex = static_cast<int>(i);
        hits[written].hit = nearest;
        ++written;
    }
    return written;
}
