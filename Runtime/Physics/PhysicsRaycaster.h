#pragma once

// The engine's ray casts (IRaycast) over the main physics scene. The batch cast serves the
// particle collisions from job workers: the scene is asked once per batch for the shapes that
// overlap all segments (each segment for its own when they are more than a query holds), then
// each segment is tested against the candidates whose boxes meet its own, the shape tests of a
// batch under one lock so that one worker at a time reads the kit's shapes.

#include "Runtime/Core/Threads/LightweightMutex.h"
#include "Runtime/Modules/IRaycast.h"

struct PkBounds;

class PhysicsRaycaster final : public IRaycast
{
  public:
    // At most this many candidate shapes per query; a batch query that fills up is asked again
    // per segment.
    static constexpr size_t kMaxCandidates = 256;

    size_t BatchIntersect(const RaycastSegment* segments, size_t count, RaycastBatchHit* hits,
                          uint32_t layerMask, bool staticsOnly) const override;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                 RaycastInterfaceHit& hit) const override;

  private:
    struct Candidates;
    // The shapes overlapping the box; false when the query filled up (some may be missing).
    bool Query(const PkBounds& box, uint32_t layerMask, bool staticsOnly, Candidates& candidates) const;
    struct ShapeTest;
    // Segments first .. end-1 against the candidates: each one's nearest solid hit, when it has
    // one, goes to hits[written++]. The new count.
    size_t CastSegments(const RaycastSegment* segments, size_t first, size_t end,
                        const Candidates& candidates, RaycastBatchHit* hits, size_t written) const;

    mutable LightweightMutex m_ShapeLock;
};
