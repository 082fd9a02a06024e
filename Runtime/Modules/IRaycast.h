#pragma once
// The engine's ray casts against the physics scene, for subsystems that must not link physics
// (particle collisions, from job workers). The interface is its null form: nothing is hit.

#include "Runtime/Core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>

// A segment to test; userIndex is the caller's (the particle collisions keep the particle's).
struct RaycastSegment
{
    int32_t userIndex = 0;
    Vector3f from;
    Vector3f to;
};

// What a ray met: the point and the surface normal in world space, the collider's instance ID
// and that of the body it belongs to (the collider's own when it has none).
struct RaycastInterfaceHit
{
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID = 0;
    int32_t bodyInstanceID = 0;
};

struct RaycastBatchHit
{
    // Index into the segments handed in.
    int32_t segmentIndex = 0;
    RaycastInterfaceHit hit;
};

class IRaycast
{
  public:
    IRaycast() = default;
    IRaycast(const IRaycast&) = delete;
    IRaycast& operator=(const IRaycast&) = delete;
    virtual ~IRaycast() = default;

    // The nearest solid collider on the layers of the mask along each segment (triggers do not
    // count; staticsOnly leaves out colliders of bodies). hits has room for one entry per
    // segment; returns how many were written. Safe from several threads at once while the
    // scene does not step.
    virtual size_t BatchIntersect(const RaycastSegment* /*segments*/, size_t /*count*/,
                                  RaycastBatchHit* /*hits*/, uint32_t /*layerMask*/,
                                  bool /*staticsOnly*/) const
    {
        return 0;
    }
    // The nearest collider along a unit direction within maxDistance.
    virtual bool Raycast(const Vector3f& /*origin*/, const Vector3f& /*direction*/, float /*maxDistance*/,
                         uint32_t /*layerMask*/, RaycastInterfaceHit& /*hit*/) const
    {
        return false;
    }
};

// The installed ray casts, or the null form while there are none.
IRaycast& GetRaycast();
// The installed ray casts; null while there are none (world collisions then detect nothing).
IRaycast* GetIRaycast();
// Installs the ray casts (null: none); returns the previous ones. They must outlive their
// installation.
IRaycast* SetIRaycast(IRaycast* raycast);
