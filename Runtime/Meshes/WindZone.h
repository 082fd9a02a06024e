#pragma once

// Wind zones and the force they exert on a box, for vegetation and particles. Zones join the
// process-wide list; each is a directional (mode 0) or spherical wind with a pulse. The zone's
// owner (a component) answers where it stands and which way its z axis points.

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector4f.h"

enum WindZoneMode : int
{
    kWindZoneDirectional = 0,
    kWindZoneSpherical = 1,
};

class WindZone
{
  public:
    int mode = kWindZoneDirectional;
    float radius = 20.0f;
    float windMain = 1.0f;
    float windTurbulence = 1.0f;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

    virtual Vector3f GetWorldPosition() const = 0;
    // The world direction of the zone's local (0, 0, 1), not necessarily unit length.
    virtual Vector3f GetWorldForward() const = 0;

    // Links into / out of GetWindZoneList.
    void AddToWindZoneList();
    void RemoveFromWindZoneList() { m_ListNode.RemoveFromList(); }

  protected:
    ~WindZone() = default;

  private:
    ListNode<WindZone> m_ListNode{this};
};

// Every live wind zone; empty until a component links one (none does in this system).
typedef List<WindZone> WindZoneList;
WindZoneList& GetWindZoneList();

// xyz: direction x strength, w: turbulence. One zone at time t (seconds since the level loaded).
Vector4f ComputeWindZoneForce(const WindZone& zone, const AABB& bounds, float time);
// The sum over the list at the time since the level loaded (0 without a time manager);
// (0, 0, 0, 0) for an empty list.
void ComputeWindForce(const AABB& bounds, Vector4f& outForce);
