#pragma once

// The engine's ray casts (IRaycast) over the main physics scene. The batch cast serves the
// particle collisions from job workers: the scene is asked once per batch for the shapes that
// overlap all segments, then each segment is tested against the candidates whose boxes meet its
// own, each shape test under one lock so that one worker at a time reads the kit's shapes.

#include "Runtime/Core/Threads/LightweightMutex.h"
#include "Runtime/Modules/IRaycast.h"

class PhysicsRaycaster final : public IRaycast
{
  public:
    // At most this many candidate shapes per batch; the rest are not tested.
    static constexpr size_t kMaxCandidates = 256;

    size_t BatchIntersect(const RaycastSegment* segments, size_t count, RaycastBatchHit* hits,
                          uint32_t layerMask, bool staticsOnly) const override;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                 RaycastInterfaceHit& hit) const override;

  private:
    mutable LightweightMutex m_ShapeLock;
};
