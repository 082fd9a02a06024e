#pragma once
// The engine's ray-cast interface over the main physics scene: single rays through the scene's
// closest-shape query, segment batches against the shapes that overlap the batch's box, each
// shape test under one lightweight mutex (batches may run on worker threads).

#include "Runtime/Core/Threads/LightweightMutex.h"
#include "Runtime/Modules/IRaycast.h"

class PhysXRaycast : public IRaycast
{
  public:
    size_t RaycastBatch(const RaycastSegment* segments, size_t count, RaycastBatchHit* hits,
                        uint32_t layerMask, bool staticsOnly) override;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                 RaycastInterfaceHit& hit) override;

  private:
    LightweightMutex m_Mutex;
};
