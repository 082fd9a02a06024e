/*
 * Copies the wind zones into records in the runtime state and turns those records into velocity
 * changes. PrepareWindSources has to run before Update, which reads only the records and returns
 * at once when there are none. ReleaseWindSources empties the list afterwards, so a later Update
 * without a new prepare does nothing.
 */
#include "Runtime/Particles/Modules/ExternalForcesModule.h"

#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Geometry/Sphere.h"
#include "Runtime/Meshes/WindZone.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>

void ExternalForcesModule::PrepareWindSources(ParticleSystemRuntimeState& state)
{
    dynamic_array<WindSourceRecord>& sources = state.windSources;
    // Without this, records of an earlier prepare would push the particles a second time.
    sources.clear();
    const TimeManager* timeManager = GetTimeManagerPtr();
    const float time = timeManager != nullptr ? float(timeManager->GetTimeSinceLevelLoad()) : 0.0f;
    GetWindZoneList().ForEach(
        [&](ListNode<WindZone>& node)
        {
            const WindZone& zone = *node.GetOwner();
            const float a = time * 3.1415927f * zone.windPulseFrequency;
            WindSourceRecord record;
            record.position = zone.GetWorldPosition();
            record.direction = zone.GetWorldForward();
            record.mode = zone.mode;
            record.radius = zone.radius;
            // Three cosines of different speed make the pulse. At time 0 their sum is 3, so
            // windMain 2 with magnitude 0.5 gives 2 * (1 + 0.5 * 0.999), about 3.
            record.strength =
                zone.windMain *
                (1.0f + zone.windPulseMagnitude *
                            ((std::cos(a) + std::cos(a * 0.375f) + std::cos(a * 0.05f)) * 0.333f));
            sources.push_back(record);
        });
}

void ExternalForcesModule::ReleaseWindSources(ParticleSystemRuntimeState& state)
{
    state.windSources.clear_dealloc();
}

void ExternalForcesModule::Update(const ParticleSystemSerializedState& settings,
                                  const ParticleSystemRuntimeState& state, ParticleArrays& particles,
                                  size_t fromIndex, size_t toIndex, float dt) const
{
    if (state.windSources.empty())
        return;
    // Wind is given in world space.
    const Matrix4x4f& w = settings.moveWithTransform ? state.worldToLocal : Matrix4x4f::identity;
    // Centre and half size: bounds from -1 to 3 on an axis give centre 1 and extent 2.
    const AABB bounds((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    for (const WindSourceRecord& source : state.windSources)
    {
        const float s = source.strength * multiplier;
        if (source.mode == 0)
        {
            const Vector3f dv = w.MultiplyVector3(source.direction) * (s * dt);
            for (size_t i = fromIndex; i < toIndex; ++i)
                particles.velocity[i] += dv;
        }
        else if (source.mode == 1)
        {
            const Vector3f centre = w.MultiplyPoint3(source.position);
            // Besides skipping spheres out of reach, this keeps a radius of 0 away from the
            // division below.
            if (!(source.radius > 0.0f) || !IntersectAABBSphere(bounds, Sphere(centre, source.radius)))
                continue;
            for (size_t i = fromIndex; i < toIndex; ++i)
            {
                const Vector3f e = centre - particles.position[i];
                const float length = Magnitude(e);
                // A particle sitting on the centre has no direction, so it gets no push rather
                // than a division by zero.
                const Vector3f n = length > 1e-5f ? e / length : Vector3f::zero;
                const float f = std::clamp(length / source.radius, 0.0f, 1.0f);
                // The push fades with the square of the distance: full near the centre, 0.75 at
                // half the radius, 0 from the radius outwards.
                particles.velocity[i] += n * (s * (1.0f - f * f) * dt);
            }
        }
    }
}
