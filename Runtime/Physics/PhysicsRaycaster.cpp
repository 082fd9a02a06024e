/*
 * Casts batches of segments and single rays against the main physics scene and reports what they
 * hit by instance ID. For a batch, BatchIntersect bounds the segments, Query collects candidate
 * shapes with their boxes, and CastSegments pairs segments with candidates, tests the pairs and
 * keeps the nearest hit. The output is packed: a segment that hits nothing gets no entry, so each
 * entry carries its segment's index. A single ray goes through PhysicsRaycast instead and uses
 * neither the candidates nor the lock.
 */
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
// A segment along an axis has a box without thickness: from (0, 0, 0) to (4, 0, 0) it spans y 0 to
// 0. The margin widens that to -0.00001 to 0.00001, so that rounding does not lose a shape that
// just touches it.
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
    // A collider without a rigid body reports its own ID as the body's, so the field is filled
    // either way.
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

// Needs a physics scene, which BatchIntersect has checked. The candidates may be reused from an
// earlier call: shapes, boxes and count are all set anew, and boxes[s] belongs to shapes[s].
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
    // Exactly 256 shapes also count as filled up, since a full buffer cannot show whether there
    // were more.
    return candidates.count < kMaxCandidates;
}

// A shape test of a batch: a segment's ray against a candidate whose box meets the segment's.
struct PhysicsRaycaster::ShapeTest
{
    PkRay ray;
    float length;
    // Index into the caller's whole segment array, not relative to first; it ends up as
    // segmentIndex.
    uint32_t segment;
    uint32_t shape;
    bool struck;
    PkRaycastHit hit;
};

size_t PhysicsRaycaster::CastSegments(const RaycastSegment* segments, size_t first, size_t end,
                                      const Candidates& candidates, RaycastBatchHit* hits,
                                      size_t written) const
{
    // The pairs are found first and the hits sorted out afterwards, so that only the kit's shape
    // tests hold the lock, once for all of them: when workers meet here, each handover costs a
    // sleep and a wake-up that dwarf a shape test.
    dynamic_array<ShapeTest> tests(MemoryLabel::TempAlloc);
    tests.reserve(2 * (end - first));
    for (size_t i = first; i < end; ++i)
    {
        const RaycastSegment& segment = segments[i];
        const Vector3f d = segment.to - segment.from;
        const float length = Magnitude(d);
        // Written as a negation so that a NaN length is skipped too. A length near zero gives no
        // usable direction in the division below.
        if (!(length > kShortestSegment))
            continue;
        const PkRay ray{segment.from, d / length};
        const PkBounds rayBox = Grown(SegmentBox(segment), kBoxMargin);
        for (uint32_t s = 0; s < candidates.count; ++s)
            if (candidates.boxes[s].Overlaps(rayBox))
                tests.push_back(ShapeTest{ray, length, uint32_t(i), s, false, PkRaycastHit()});
    }
    if (tests.empty())
        return written;
    {
        LightweightMutex::AutoLock lock(m_ShapeLock);
        for (ShapeTest& test : tests)
            test.struck = candidates.shapes[test.shape]->raycast(test.ray, test.length, test.hit);
    }
    // Each segment's nearest solid hit, its candidates in their order.
    for (size_t k = 0; k < tests.size();)
    {
        const uint32_t segment = tests[k].segment;
        float best = std::numeric_limits<float>::infinity();
        // Pairs were added segment by segment, so those of one segment lie together and k passes
        // over the list once. For segments 0, 0, 2 the inner loop takes two tests, then one;
        // segment 1 met no box and does not appear.
        for (; k < tests.size() && tests[k].segment == segment; ++k)
        {
            const ShapeTest& test = tests[k];
            if (!test.struck)
                continue;
            const float distanceSquared = SqrMagnitude(test.hit.worldImpact - test.ray.origin);
            const Collider* collider =
                static_cast<const Collider*>(candidates.shapes[test.shape]->getUserData());
            // At equal distances the earlier candidate stays. A trigger is passed over without
            // lowering best, so a solid collider behind it can still win.
            if (!(distanceSquared < best) || collider == nullptr || collider->GetIsTrigger())
                continue;
            best = distanceSquared;
            // The slot is filled before it is counted: with squared distances 9 and then 4, the
            // second hit overwrites the first in the same entry.
            FillHit(*collider, test.hit.worldImpact, test.hit.worldNormal, hits[written].hit);
        }
        // Best is still infinite when no hit was accepted; the slot is then left for the next
        // segment.
        if (std::isfinite(best))
        {
            hits[written].segmentIndex = int32_t(segment);
            ++written;
        }
    }
    return written;
}

// The hits array needs room for count entries, as each segment can add one. The return value says
// how many were written.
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
    // An infinite or NaN corner makes the sum non-finite, and the whole batch then reports no hits
    // instead of querying with such a box.
    if (!(all.min.x <= all.max.x) ||
        !std::isfinite(all.min.x + all.min.y + all.min.z + all.max.x + all.max.y + all.max.z))
        return 0;
    // One query for the whole batch; when it fills up, each segment asks for its own candidates,
    // so no collider is left untested because the batch spans many.
    Candidates batch;
    const bool complete = Query(all, layerMask, staticsOnly, batch);
    if (batch.count == 0)
        return 0;
    if (complete)
        return CastSegments(segments, 0, count, batch, hits, 0);
    Candidates own;
    size_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        Query(SegmentBox(segments[i]), layerMask, staticsOnly, own);
        // The count is carried from call to call to keep the entries packed: hits of segments 0
        // and 3 land in hits[0] and hits[1].
        written = CastSegments(segments, i, i + 1, own, hits, written);
    }
    return written;
}

bool PhysicsRaycaster::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                               uint32_t layerMask, RaycastInterfaceHit& hit) const
{
    RaycastHit found;
    // A hit without a collider counts as a miss, because FillHit reads the IDs from it. Unlike the
    // batch, this path makes no trigger test of its own.
    if (!PhysicsRaycast(origin, direction, maxDistance, found, layerMask) || found.collider == nullptr)
        return false;
    FillHit(*found.collider, found.point, found.normal, hit);
    return true;
}
