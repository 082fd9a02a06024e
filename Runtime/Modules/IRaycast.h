#pragma once
// The engine's ray casts into the 3D physics world, for code that must not depend on physics
// (particle collisions ask for segment batches). The interface is its null form: nothing is hit.

#include "Runtime/Core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>

// A segment of a batch: a value the caller keeps for itself, and the two end points.
struct RaycastSegment
{
    int32_t userData = 0;
    Vector3f from;
    Vector3f to;
};

// Where a ray met a collider: the collider's instance ID, and that of the rigid body it is
// attached to (the collider's own when it has none).
struct RaycastInterfaceHit
{
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID = 0;
    int32_t bodyInstanceID = 0;
};

struct RaycastBatchHit
{
    int segmentIndex = 0;
    RaycastInterfaceHit hit;
};

class IRaycast
{
  public:
    IRaycast() = default;
    IRaycast(const IRaycast&) = delete;
    IRaycast& operator=(const IRaycast&) = delete;
    virtual ~IRaycast() = default;

    // The nearest hit along each segment, among the colliders on the layers of the mask (static
    // ones only when staticsOnly); triggers are passed through. hits has room for one entry per
    // segment and is written from the first entry on. Returns how many were written. Safe from
    // worker threads while the world does not step.
    virtual size_t RaycastBatch(const RaycastSegment* /*segments*/, size_t /*count*/,
                                RaycastBatchHit* /*hits*/, uint32_t /*layerMask*/, bool /*staticsOnly*/)
    {
        return 0;
    }
    // The closest collider on the layers of the mask along the unit direction within distance.
    virtual bool Raycast(const Vector3f& /*origin*/, const Vector3f& /*direction*/, float /*maxDistance*/,
                         uint32_t /*layerMask*/, RaycastInterfaceHit& /*hit*/)
    {
        return false;
    }
};

// The installed implementation, or the null form.
IRaycast& GetRaycast();
// The installed implementation, or null when physics installed none.
IRaycast* GetIRaycast();
// Null puts the null form back; returns the previous implementation.
IRaycast* SetIRaycast(IRaycast* raycast);
