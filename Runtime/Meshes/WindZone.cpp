/*
 * Sums the wind of every listed zone into one vector for a given bounding box: xyz is the push
 * direction scaled by strength, w the turbulence. Zones enter a shared global list, and
 * ComputeWindForce walks it, passing each zone the same time value. A directional zone acts
 * everywhere, while other modes fade with distance to the box.
 */
#include "Runtime/Meshes/WindZone.h"

#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Services/TimeManager.h"

#include <cmath>

namespace
{
constexpr float kWindZonePi = 3.14159265358979323846f;

// A zero vector stays zero instead of becoming NaN.
Vector3f NormalizeWindDirection(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f::zero;
}

void UnlinkAllWindZones()
{
    GetWindZoneList().Clear();
}

// The comma expression exists for its side effect: initialising this constant performs the
// registration during static initialisation.
[[maybe_unused]] const bool s_WindZoneCleanupRegistered =
    (RegisterInitAndCleanup(nullptr, &UnlinkAllWindZones, 0), true);
} // namespace

WindZoneList& GetWindZoneList()
{
    // Never destroyed: zones of static objects may unlink after static destruction began.
    static WindZoneList* s_WindZoneList = new WindZoneList();
    return *s_WindZoneList;
}

void WindZone::AddToWindZoneList()
{
    GetWindZoneList().PushBack(m_ListNode);
}

Vector4f ComputeWindZoneForce(const WindZone& zone, const AABB& bounds, float time)
{
    const Vector3f& c = bounds.m_Center;
    // Position shifts the phase, so boxes 10 units apart in x are one radian apart and don't sway
    // in unison.
    const float phase = time * kWindZonePi * zone.windPulseFrequency + c.x * 0.1f + c.z * 0.1f;
    // Averages three cosines; at phase 0 with magnitude 0.5 the pulse is 1 + 0.5 * 3 * 0.333,
    // about 1.5. A magnitude above roughly 1 can turn it negative and reverse the wind.
    const float pulse = 1.0f + zone.windPulseMagnitude *
                                   (std::cos(phase) + std::cos(0.375f * phase) + std::cos(0.05f * phase)) *
                                   0.333f;
    if (zone.mode == kWindZoneDirectional)
    {
        const Vector3f d = NormalizeWindDirection(zone.GetWorldForward());
        return Vector4f(d * (pulse * zone.windMain), pulse * zone.windTurbulence);
    }
    const Vector3f position = zone.GetWorldPosition();
    const float distance = SqrDistanceToAABB(position, bounds);
    // The distance is squared, hence the squared radius: at half the radius attenuation is 1 -
    // 0.25 = 0.75.
    const float attenuation = 1.0f - distance / (zone.radius * zone.radius);
    // Written as a negated test so that NaN, from 0 / 0 with a zero radius, also yields no force.
    if (!(attenuation > 0.0f))
        return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // Aims above the centre by half the vertical extent.
    const Vector3f target(c.x, c.y + bounds.m_Extent.y * 0.5f, c.z);
    const Vector3f d = NormalizeWindDirection(target - position);
    const float w = pulse * attenuation;
    return Vector4f(d * (w * zone.windMain), w * zone.windTurbulence);
}

void ComputeWindForce(const AABB& bounds, Vector4f& outForce)
{
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the phase depends on position alone.
    const float t = time != nullptr ? (float)time->GetTimeSinceLevelLoad() : 0.0f;
    Vector4f force(0.0f, 0.0f, 0.0f, 0.0f);
    GetWindZoneList().ForEach(
        [&](ListNode<WindZone>& node)
        {
            const Vector4f f = ComputeWindZoneForce(*node.GetOwner(), bounds, t);
            force.x += f.x;
            force.y += f.y;
            force.z += f.z;
            force.w += f.w;
        });
    // Overwrites the caller's value, giving zero when the list is empty.
    outForce = force;
}
