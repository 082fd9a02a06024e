/*
 * Bounces particles off planes or scene colliders in two passes: detection writes one record per
 * particle, then the response reads the records, moves and slows the particles and kills those
 * that are spent. PrepareUpdate must run before Update, because it fills the plane list in the
 * runtime state and empties an outdated plane cache. Records are indexed like the particles, so a
 * kill that moves a particle must move its record too. The window start and the ray budget are
 * carried in the runtime state, while the plane cache stays with the module.
 */
#include "Runtime/Particles/Modules/CollisionModule.h"

#include "Runtime/Core/Math/NormalizeRobust.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>
#include <limits>

namespace
{
// Respond compares with this exact value to see that a particle met nothing, so it must be stored
// unchanged.
constexpr float kNoPlane = std::numeric_limits<float>::max();
// World contacts sit this far in front of the surface, so the next step starts outside it.
constexpr float kWorldContactOffset = 1e-5f;

// Bumped on the main thread when a level has loaded; each module compares at its preparation.
unsigned s_PlaneCacheGeneration = 0;

ParticleCollisionRecord NoCollision(bool exact)
{
    return ParticleCollisionRecord{Vector3f::zero, kNoPlane, exact, -1, -1};
}
} // namespace

// These ranges bound the factors MakeParameters derives: dampen within 0 .. 1 keeps 1 - dampen
// from reversing a velocity, and bounce within 0 .. 2 gives a keepNormal between 1 and -1.
void CollisionModule::CheckConsistency()
{
    dampen = std::clamp(dampen, 0.0f, 1.0f);
    bounce = std::clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = std::clamp(energyLossOnCollision, 0.0f, 1.0f);
    // A NaN fails the comparison, so it is replaced by the minimum as well.
    particleRadius = particleRadius >= 0.01f ? particleRadius : 0.01f;
    // A cell of the plane cache must have a size.
    voxelSize = voxelSize >= 1e-4f ? voxelSize : 1e-4f;
}

// Only the counter moves here. Each module clears its own cache later, when its PrepareUpdate sees
// a number different from the one it stored, so no list of modules is needed.
void CollisionModule::ForgetCachedPlanes()
{
    ++s_PlaneCacheGeneration;
}

void CollisionModule::PrepareUpdate(const ParticleSystemSerializedState& settings,
                                    ParticleSystemRuntimeState& state)
{
    if (m_PlaneCacheGeneration != s_PlaneCacheGeneration)
    {
        // The colliders the cached planes came from belong to the level that went.
        m_PlaneCache.Clear();
        m_PlaneCacheGeneration = s_PlaneCacheGeneration;
    }
    dynamic_array<Plane>& planeList = state.collisionPlanes;
    planeList.clear();
    const Matrix4x4f& toSimulation = settings.moveWithTransform ? state.worldToLocal : Matrix4x4f::identity;
    for (const PPtr<Transform>& reference : planes)
    {
        Transform* transform = reference.Dereference();
        // An unresolved reference is skipped, so the list can be shorter than the planes array and
        // its indices need not match.
        if (transform == nullptr)
            continue;
        const Vector3f normal =
            toSimulation.MultiplyVector3(RotateVectorByQuat(transform->GetRotation(), Vector3f::yAxis));
        const Vector3f point = toSimulation.MultiplyPoint3(transform->GetPosition());
        float inverseLength;
        const Vector3f unit = NormalizeRobustWithInverseLength(normal, inverseLength);
        // A plane holds the points where Dot(unit, p) + distance is 0, so the dot product is
        // scaled by the same inverse length as the normal. An upward plane through y = 2 gets
        // distance -2, and a particle at y = 2.5 then lies 0.5 in front of it.
        planeList.push_back(Plane(unit, -Dot(normal, point) * inverseLength));
    }
}

CollisionParameters CollisionModule::MakeParameters(const ParticleSystemRuntimeState& state, size_t fromIndex,
                                                    size_t count)
{
    CollisionParameters parameters;
    // This is the share of the normal part that ApplyCollision takes away, not the share it keeps:
    // a bounce of 1 removes nothing, a bounce of 0 removes all of it.
    parameters.keepNormal = 1.0f - bounce;
    parameters.energyLossOnCollision = energyLossOnCollision;
    parameters.minKillSpeedSquared = minKillSpeed * minKillSpeed;
    parameters.particleRadius = particleRadius;
    parameters.keep = 1.0f - dampen;
    parameters.planeCache = UsesPlaneCache() ? &m_PlaneCache : nullptr;
    parameters.raycast = GetIRaycast();
    parameters.raycastBudget = std::max(state.raycastBudget, 0);
    const size_t next = size_t(std::max(state.nextRaycastWindow, 0));
    // Goes on where the last window ended, or back to fromIndex when that lies outside the present
    // range. With 100 particles and a budget of 40 the windows are 0 .. 39, 40 .. 79 and 80 .. 99;
    // the stored 120 then starts over at 0.
    parameters.windowStart = next < count && next >= fromIndex ? next : fromIndex;
    parameters.voxelSize = voxelSize;
    return parameters;
}

void CollisionModule::Update(ParticleSystem& system, ParticleArrays& particles, size_t fromIndex, float dt)
{
    const size_t count = particles.GetParticleCount();
    if (fromIndex >= count)
        return;
    particles.SetUsesCollisionEvents(collisionMessages);
    m_LastCounters = Counters();
    ParticleSystemRuntimeState& state = system.GetState();
    const CollisionParameters parameters = MakeParameters(state, fromIndex, count);

    // Sized for all particles so that a record has its particle's index. Entries below fromIndex
    // stay uninitialized and are not read.
    dynamic_array<ParticleCollisionRecord> records(MemoryLabel::TempAlloc);
    records.resize_uninitialized(count);
    int planeHits = 0;
    Detect(parameters, system, particles, fromIndex, dt, records, planeHits);
    state.nextRaycastWindow = int(parameters.windowStart) + parameters.raycastBudget;
    // The unused rest goes back into the state, so a further Update on it gets only what is left.
    // High quality ignores the budget and can test more rays than it allows, hence the floor of 0.
    state.raycastBudget = std::max(parameters.raycastBudget - m_LastCounters.rayTested, 0);

    // This also keeps Respond away from uninitialized records: in world mode without ray casts,
    // detection writes no record and all three counts are 0.
    if (m_LastCounters.rayTested + m_LastCounters.cacheServed + planeHits == 0)
        return;
    Respond(parameters, system, particles, fromIndex, dt, records);
    if (particles.UsesCollisionEvents())
        particles.SortCollisionEvents();
}

void CollisionModule::Detect(const CollisionParameters& parameters, const ParticleSystem& system,
                             const ParticleArrays& particles, size_t fromIndex, float dt,
                             dynamic_array<ParticleCollisionRecord>& records, int& planeHits)
{
    if (!UsesWorld())
        DetectPlanes(parameters, system.GetState().collisionPlanes, particles, fromIndex, records, planeHits);
    else if (parameters.raycast != nullptr)
        DetectWorld(parameters, system, particles, fromIndex, dt, records);
}

void CollisionModule::DetectPlanes(const CollisionParameters& parameters, const dynamic_array<Plane>& planes,
                                   const ParticleArrays& particles, size_t fromIndex,
                                   dynamic_array<ParticleCollisionRecord>& records, int& planeHits) const
{
    for (size_t i = fromIndex; i < particles.GetParticleCount(); ++i)
    {
        ParticleCollisionRecord& record = records[i];
        record = NoCollision(false);
        // The first plane in list order within the radius wins, even if a later one is nearer. A
        // particle behind a plane has a negative distance and so counts as well.
        for (const Plane& plane : planes)
            if (plane.GetDistanceToPoint(particles.position[i]) <= parameters.particleRadius)
            {
                // Planes have no collider: no collision event, no script message.
                record = ParticleCollisionRecord{plane.normal, plane.distance, false, 0, 0};
                ++planeHits;
                break;
            }
    }
}

// Casts rays for the window, stores the hits in the records and, when caching, in the plane cache,
// then serves the particles outside the window from that cache. The lookups come last, so they can
// already use planes found in this update, and they fill the records the window did not write.
void CollisionModule::DetectWorld(const CollisionParameters& parameters, const ParticleSystem& system,
                                  const ParticleArrays& particles, size_t fromIndex, float dt,
                                  dynamic_array<ParticleCollisionRecord>& records)
{
    const size_t count = particles.GetParticleCount();
    CollisionPlaneCache* const cache = parameters.planeCache;
    const bool cached = cache != nullptr;
    size_t windowStart = parameters.windowStart;
    size_t windowEnd = count;
    if (cached)
        windowEnd = std::min(windowStart + size_t(parameters.raycastBudget), count);
    else
        windowStart = fromIndex;
    // With fromIndex 0, 100 particles and the window 40 .. 79, this gives 40 tested and 60 served.
    // Without a cache the window is the whole range and nothing is left to serve.
    m_LastCounters.rayTested = int(windowEnd - windowStart);
    m_LastCounters.cacheServed = int(count - fromIndex) - m_LastCounters.rayTested;

    const ParticleSystemRuntimeState& state = system.GetState();
    const bool local = system.GetSettings().moveWithTransform;
    // A fixed reach, so that the plane found serves the whole cache cell.
    const float reach = std::max(parameters.voxelSize, 4.0f * parameters.voxelSize);
    dynamic_array<RaycastSegment> segments(MemoryLabel::TempAlloc);
    segments.resize_uninitialized(windowEnd - windowStart);
    for (size_t k = windowStart; k < windowEnd; ++k)
    {
        const Vector3f& position = particles.position[k];
        // Positions are already integrated, so the start of the step is found by going back along
        // the total velocity.
        const Vector3f from = position - (particles.velocity[k] + particles.animatedVelocity[k]) * dt;
        Vector3f to = position;
        if (cached)
        {
            const Vector3f motion = position - from;
            const float length = Magnitude(motion);
            // Only the direction of the motion is used; its length is replaced by the reach. A
            // particle that did not move gets a segment of zero length instead of a division by 0.
            to = from + (length > 0.0f ? motion / length : Vector3f::zero) * reach;
        }
        // With a cache, the ray may hit beyond what the particle covered in this step. Its record
        // is therefore not exact, and Respond must check the crossing itself.
        records[k] = NoCollision(!cached);
        RaycastSegment& segment = segments[k - windowStart];
        segment.userIndex = int32_t(k);
        // Rays are cast in world space. For a local system the hits are brought back into the
        // particles' space below, where Respond works.
        segment.from = local ? state.localToWorld.MultiplyPoint3(from) : from;
        segment.to = local ? state.localToWorld.MultiplyPoint3(to) : to;
    }
    if (!segments.empty())
    {
        dynamic_array<RaycastBatchHit> hits(MemoryLabel::TempAlloc);
        hits.resize_uninitialized(segments.size());
        // The count is capped at the buffer's size, so the loop cannot read past the end of hits.
        const size_t found =
            std::min(parameters.raycast->BatchIntersect(segments.data(), segments.size(), hits.data(),
                                                        collidesWith.bits, cached),
                     hits.size());
        for (size_t h = 0; h < found; ++h)
        {
            const RaycastBatchHit& hit = hits[h];
            if (hit.segmentIndex < 0 || size_t(hit.segmentIndex) >= segments.size())
                continue;
            const RaycastSegment& segment = segments[size_t(hit.segmentIndex)];
            const Vector3f point = local ? state.worldToLocal.MultiplyPoint3(hit.hit.point) : hit.hit.point;
            const Vector3f normal =
                local ? state.worldToLocal.MultiplyVector3(hit.hit.normal) : hit.hit.normal;
            // A hit names its segment and the segment names its particle, so the hits may come in
            // any order.
            ParticleCollisionRecord& record = records[size_t(segment.userIndex)];
            record.normal = normal;
            record.distance = -Dot(point, normal);
            record.colliderInstanceID = hit.hit.colliderInstanceID;
            record.bodyInstanceID = hit.hit.bodyInstanceID;
            if (cached)
            {
                // Cells are never forgotten one by one: a full cache starts afresh. Its keys and
                // planes are in world space, so a local system that moves still finds them true.
                if (cache->GetEntryCount() >= kMaxCachedPlanes)
                    cache->Clear();
                const Plane worldPlane(hit.hit.normal, -Dot(hit.hit.point, hit.hit.normal));
                // The key is made from the segment's start and direction in world space with
                // voxelSize. LookupCachedPlanes must pass Find the same kind of values, or stored
                // planes would not be found again.
                cache->Insert(segment.from, segment.to - segment.from, worldPlane, record.colliderInstanceID,
                              record.bodyInstanceID, parameters.voxelSize);
            }
        }
    }
    if (cached)
    {
        // These two ranges, before and after the window, complete the records: each one from
        // fromIndex to count has now been written, as Respond requires.
        LookupCachedPlanes(parameters, system, particles, fromIndex, windowStart, dt, records);
        LookupCachedPlanes(parameters, system, particles, windowEnd, count, dt, records);
    }
}

// Gives each particle in first .. end-1 the cached plane for its step, if there is one. No ray is
// cast, so the records are never exact and Respond still decides whether the particle really
// crosses the plane.
void CollisionModule::LookupCachedPlanes(const CollisionParameters& parameters, const ParticleSystem& system,
                                         const ParticleArrays& particles, size_t first, size_t end, float dt,
                                         dynamic_array<ParticleCollisionRecord>& records)
{
    const ParticleSystemRuntimeState& state = system.GetState();
    const bool local = system.GetSettings().moveWithTransform;
    for (size_t k = first; k < end; ++k)
    {
        ParticleCollisionRecord& record = records[k];
        record = NoCollision(false);
        Vector3f position = particles.position[k];
        Vector3f from = position - (particles.velocity[k] + particles.animatedVelocity[k]) * dt;
        if (local)
        {
            from = state.localToWorld.MultiplyPoint3(from);
            position = state.localToWorld.MultiplyPoint3(position);
        }
        Plane plane;
        // Find receives the record's own id fields, so a miss sets both back to -1. The distance
        // then still holds kNoPlane from NoCollision.
        if (parameters.planeCache->Find(from, position - from, plane, record.colliderInstanceID,
                                        record.bodyInstanceID, parameters.voxelSize))
        {
            record.normal = plane.normal;
            record.distance = plane.distance;
            if (local)
            {
                // The system's matrices are rigid: the plane's nearest point to the origin and
                // its normal carry it into the particles' space.
                record.normal = state.worldToLocal.MultiplyVector3(plane.normal);
                const Vector3f onPlane = state.worldToLocal.MultiplyPoint3(-plane.distance * plane.normal);
                record.distance = -Dot(onPlane, record.normal);
            }
            ++m_LastCounters.cacheHits;
        }
        else
            record.colliderInstanceID = record.bodyInstanceID = -1;
    }
}

// Walks records and particles side by side. A kill lowers count and leaves i where it is, because
// the slot now holds a particle not yet handled. The arrays are cut to the final count once, after
// the loop.
void CollisionModule::Respond(const CollisionParameters& parameters, ParticleSystem& system,
                              ParticleArrays& particles, size_t fromIndex, float dt,
                              dynamic_array<ParticleCollisionRecord>& records) const
{
    const bool world = UsesWorld();
    const float particleRadius = parameters.particleRadius;
    size_t count = particles.GetParticleCount();
    for (size_t i = fromIndex; i < count;)
    {
        const ParticleCollisionRecord& record = records[i];
        if (record.distance == kNoPlane)
        {
            ++i;
            continue;
        }
        const Vector3f& n = record.normal;
        const Vector3f u = particles.velocity[i] + particles.animatedVelocity[i];
        Vector3f contact;
        if (world)
        {
            const Vector3f v = u * dt;
            const Vector3f start = particles.position[i] - v;
            const float approach = Dot(n, v);
            // A cached plane acts only on a particle that crosses it during this step. A step
            // along the surface has no crossing to find, exact or not.
            if ((!record.exact && approach >= 0.0f) || approach == 0.0f)
            {
                ++i;
                continue;
            }
            // The fraction of the step at which the path meets the plane. With an upward normal,
            // distance 0, a start at height 0.3 and a step of -0.5, approach is -0.5 and t is 0.6.
            const float t = -(Dot(n, start) + record.distance) / approach;
            // An exact record skips this test, since its ray covered just this step. The negated
            // form also rejects a NaN.
            if (!record.exact && !(t >= 0.0f && t <= 1.0f))
            {
                ++i;
                continue;
            }
            contact = start + v * t + n * kWorldContactOffset;
        }
        else
        {
            const float e = Dot(n, particles.position[i]) + record.distance;
            const float approach = Dot(n, u);
            // A particle moving along the plane, or away from it (one that has just bounced), is
            // left alone: mirroring it would throw it back.
            if (e > particleRadius || !(approach < 0.0f))
            {
                ++i;
                continue;
            }
            // Follows the velocity back to where the centre is one radius from the plane. With
            // radius 0.5, e = 0.1 and approach -2 the time is -0.2, and 0.1 + 0.4 gives the 0.5
            // wanted.
            contact = particles.position[i] + u * (-(e - particleRadius) / approach);
        }
        ApplyCollision(parameters, system, particles, i, contact, n, u, record);
        const Vector3f after = particles.velocity[i] + particles.animatedVelocity[i];
        // Both values were just changed by ApplyCollision, so the test must follow it. With a
        // minKillSpeed of 0 no speed is low enough to kill, and a lifetime of exactly 0 survives
        // here.
        if (particles.lifetime[i] < 0.0f || SqrMagnitude(after) < parameters.minKillSpeedSquared)
        {
            ParticleSystemUpdates::KillParticle(system, particles, i, count);
            // The last particle took this slot; so does its record.
            records[i] = records[count];
        }
        else
            ++i;
    }
    particles.Resize(count);
}

// Treats the part of the step beyond the contact and the velocity alike: mirror at the surface,
// scale by keep, then remove the keepNormal share of the normal part. With u = (3, -4, 0), an
// upward normal and dampen and bounce both 0.5, the velocity becomes (3, 4, 0), then (1.5, 2, 0),
// then (1.5, 1, 0).
void CollisionModule::ApplyCollision(const CollisionParameters& parameters, ParticleSystem& system,
                                     ParticleArrays& particles, size_t i, const Vector3f& contact,
                                     const Vector3f& n, const Vector3f& u,
                                     const ParticleCollisionRecord& record) const
{
    const float keepNormal = parameters.keepNormal;
    const float keep = parameters.keep;
    Vector3f r = particles.position[i] - contact;
    r = r - n * (2.0f * Dot(r, n));
    r = r * keep;
    r = r - n * (keepNormal * Dot(r, n));
    particles.position[i] = contact + r;
    Vector3f w = u - n * (2.0f * Dot(u, n));
    w = w * keep;
    w = w - n * (keepNormal * Dot(w, n));
    // The result w is the total velocity, so the animated part is taken out before storing; adding
    // it again gives w.
    particles.velocity[i] = w - particles.animatedVelocity[i];
    const size_t collisionEmitters = system.GetSubEmitterTable(kSubEmitterCollision).size();
    for (size_t j = 0; j < collisionEmitters; ++j)
    {
        // Starts at 0 for each sub-emitter and is dropped afterwards, so nothing is carried from
        // one collision to the next.
        float accumulator = 0.0f;
        ParticleSystemUpdates::RecordSubEmission(system, particles, i, kSubEmitterCollision, int(j), 0.0f,
                                                 0.0001f, 1.0f, accumulator);
    }
    // The loss is a share of the starting lifetime, not of what remains: with 0.25 and a start of
    // 4, each hit costs 1. Respond kills the particle if this goes below 0.
    particles.lifetime[i] -= parameters.energyLossOnCollision * particles.startLifetime[i];
    if (!particles.UsesCollisionEvents() || record.colliderInstanceID == 0)
        return;
    // The event carries u, the velocity before the bounce, not the one just stored.
    ParticleCollisionEvent event{contact, n, u, record.colliderInstanceID, record.bodyInstanceID};
    // A local system's contact is converted so that events are in world space in either mode; the
    // point takes the translation, the two directions do not.
    if (system.GetSettings().moveWithTransform)
    {
        const Matrix4x4f& toWorld = system.GetState().localToWorld;
        event.intersection = toWorld.MultiplyPoint3(contact);
        event.normal = toWorld.MultiplyVector3(n);
        event.velocity = toWorld.MultiplyVector3(u);
    }
    particles.AddCollisionEvent(event);
}
