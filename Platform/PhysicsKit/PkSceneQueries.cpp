// Scene queries: rays, capsule sweeps, box overlaps and capsule penetrations.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include "Runtime/Core/Math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace
{
// Wraps any callable as Bullet's virtual ray callback: the constructor keeps an untyped pointer
// and a captureless lambda that casts it back. The visitor is borrowed, so it must outlive the
// rayTest call.
class PkRayCandidates final : public btBroadphaseRayCallback
{
  public:
    template <class Visitor>
    PkRayCandidates(const btVector3& from, const btVector3& to, Visitor* visitor)
        : m_Visitor(visitor),
          m_Visit([](void* v, const btCollisionObject* o) { (*static_cast<Visitor*>(v))(o); })
    {
        btVector3 direction = to - from;
        const btScalar length = direction.length();
        direction = length > 0.0f ? direction / length : btVector3(1, 0, 0);
        for (int i = 0; i < 3; ++i)
        {
            // Bullet's tree walk reads these base-class fields, which the base class does not fill
            // in itself. A zero component gets a huge finite inverse in place of a division by
            // zero.
            m_rayDirectionInverse[i] =
                direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        m_Visit(m_Visitor, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

  private:
    void* m_Visitor;
    void (*m_Visit)(void*, const btCollisionObject*);
};

class PkBoxCandidates final : public btBroadphaseAabbCallback
{
  public:
    explicit PkBoxCandidates(PkVector<const btCollisionObject*>& out) : m_Out(out) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        m_Out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

  private:
    PkVector<const btCollisionObject*>& m_Out;
};

// The part of the ray inside the box, or false.
bool PkClipRayToBox(const Vector3f& origin, const Vector3f& direction, const Vector3f& lo, const Vector3f& hi,
                    float& enter, float& leave)
{
    // enter and leave are input as well as output: the caller supplies a range and each axis
    // narrows it. Origin 0, direction 1, a box from 2 to 5 and a range of 0 to 10 give 2 to 5.
    // Direction -1 gives -5 to -2, so leave falls below enter and the ray misses.
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to these two faces misses if it starts outside them; otherwise this axis
        // does not limit the range.
        if (std::fabs(direction[axis]) < 1e-12f)
        {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis],
              t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

// Calls visit(shape) for every shape of the object a query may consider.
template <class Visit> void PkForEachShapeOf(const btCollisionObject* object, Visit&& visit)
{
    // A trigger's object stands for one shape, passed on without the solid test. An actor's object
    // stands for all its shapes, of which only the solid ones are visited.
    if (PkShapeImpl* trigger = PkTriggerOfObject(object))
    {
        visit(*trigger);
        return;
    }
    if (PkActorImpl* actor = PkActorOfObject(object))
        for (PkShapeImpl* shape : actor->GetShapeImpls())
            if (shape->IsSolid())
                visit(*shape);
}

// Bullet's capsule of a kit capsule, and its transform (Bullet's capsules lie along local Y).
btTransform PkCapsuleTransform(const PkCapsule& capsule, float& height)
{
    const Vector3f axis = capsule.p1 - capsule.p0;
    // The distance between the segment's ends, without the round caps, as btCapsuleShape expects.
    // Ends at y 0 and 2 with radius 0.5 give height 2, centre y 1 and a total length of 3.
    height = Magnitude(axis);
    const Quaternionf rotation =
        height > 1e-6f ? FromToRotation(Vector3f(0.0f, 1.0f, 0.0f), axis / height) : Quaternionf::identity;
    return PkToBt(PkPose(rotation, 0.5f * (capsule.p0 + capsule.p1)));
}
} // namespace

bool PkSceneImpl::QueryAccepts(const PkShapeImpl& shape, uint32_t shapesType, uint32_t groups, bool ray) const
{
    if (shape.getType() == kPkShapeWheel)
        return false;
    const bool dynamicActor = shape.GetActorImpl().isDynamic();
    if ((shapesType & (dynamicActor ? kPkDynamicShapes : kPkStaticShapes)) == 0)
        return false;
    // Each bit admits one group: a mask of 8 admits only group 3. The & 31 keeps the shift below
    // the mask's 32 bits.
    if (((groups >> (shape.getGroup() & 31)) & 1) == 0)
        return false;
    return !(ray && shape.getFlag(kPkShapeDisableRaycasting));
}

// Clips the ray to the world's bounds first, so that a huge or infinite maxDistance still becomes
// a segment with finite ends. That segment only selects candidates; the visitors test shapes with
// the original ray, so their distances count from its origin.
template <class Visitor>
void PkSceneImpl::VisitRayCandidates(const PkRay& ray, float maxDistance, Visitor&& visitor) const
{
    btVector3 lo, hi;
    m_Broadphase->getBroadphaseAabb(lo, hi);
    float enter = 0.0f, leave = maxDistance;
    const Vector3f margin(1.0f, 1.0f, 1.0f);
    // The negated comparison rejects NaN bounds along with inverted ones. The margin of 1 keeps
    // shapes at the very edge from being lost to rounding.
    if (!(lo.x() <= hi.x()) || !PkClipRayToBox(ray.origin, ray.direction, PkFromBt(lo) - margin,
                                               PkFromBt(hi) + margin, enter, leave))
        return;
    const btVector3 from = PkToBt(ray.origin + ray.direction * enter);
    const btVector3 to = PkToBt(ray.origin + ray.direction * leave);
    PkRayCandidates candidates(from, to, &visitor);
    m_Broadphase->rayTest(from, to, candidates);
}

PkShape* PkSceneImpl::raycastClosestShape(const PkRay& ray, uint32_t shapesType, PkRaycastHit& hit,
                                          uint32_t groups, float maxDistance) const
{
    if (!(maxDistance >= 0.0f))
        return nullptr;
    bool found = false;
    PkRaycastHit best;
    // best.distance doubles as the search limit: after a hit at 6 within a limit of 10, later
    // shapes are tested only up to 6. Objects do not arrive nearest first, so the walk cannot end
    // there.
    best.distance = maxDistance;
    auto visitor = [&](const btCollisionObject* object)
    {
        PkForEachShapeOf(object,
                         [&](const PkShapeImpl& shape)
                         {
                             if (!QueryAccepts(shape, shapesType, groups, true))
                                 return;
                             PkRaycastHit candidate;
                             // The found test lets a first hit exactly at maxDistance count, which
                             // the strict comparison alone would refuse. Among equal distances the
                             // first one visited stays.
                             if (shape.raycast(ray, best.distance, candidate) &&
                                 (!found || candidate.distance < best.distance))
                             {
                                 best = candidate;
                                 found = true;
                             }
                         });
    };
    VisitRayCandidates(ray, maxDistance, visitor);
    if (!found)
        return nullptr;
    hit = best;
    return hit.shape;
}

bool PkSceneImpl::RaycastSkipping(const PkRay& ray, float maxDistance, const PkActorImpl* skip,
                                  uint32_t groups, PkRaycastHit& hit) const
{
    bool found = false;
    PkRaycastHit best;
    best.distance = maxDistance;
    auto visitor = [&](const btCollisionObject* object)
    {
        PkActorImpl* actor = PkActorOfObject(object);
        if (actor == nullptr || actor == skip)
            return;
        for (PkShapeImpl* shape : actor->GetShapeImpls())
        {
            PkRaycastHit candidate;
            if (shape->IsSolid() && QueryAccepts(*shape, kPkAllShapes, groups, true) &&
                shape->raycast(ray, best.distance, candidate) &&
                (!found || candidate.distance < best.distance))
            {
                best = candidate;
                found = true;
            }
        }
    };
    VisitRayCandidates(ray, maxDistance, visitor);
    if (found)
        hit = best;
    return found;
}

bool PkSceneImpl::raycastAnyShape(const PkRay& ray, uint32_t shapesType, uint32_t groups,
                                  float maxDistance) const
{
    if (!(maxDistance >= 0.0f))
        return false;
    bool found = false;
    auto visitor = [&](const btCollisionObject* object)
    {
        // process never asks Bullet to stop, so after a hit the remaining callbacks simply return
        // at once.
        if (found)
            return;
        PkForEachShapeOf(object,
                         [&](const PkShapeImpl& shape)
                         {
                             PkRaycastHit candidate;
                             if (!found && QueryAccepts(shape, shapesType, groups, true) &&
                                 shape.raycast(ray, maxDistance, candidate))
                                 found = true;
                         });
    };
    VisitRayCandidates(ray, maxDistance, visitor);
    return found;
}

uint32_t PkSceneImpl::overlapAABBShapes(const PkBounds& bounds, uint32_t shapesType, uint32_t maxShapes,
                                        PkShape** shapes, uint32_t groups) const
{
    if (bounds.IsEmpty() || shapes == nullptr)
        return 0;
    PkVector<const btCollisionObject*> objects;
    PkBoxCandidates candidates(objects);
    // This compares the box of a whole object, which may span many shapes, so each shape's own
    // bounds are checked below. Exact geometry is not tested: touching bounds are enough.
    m_Broadphase->aabbTest(PkToBt(bounds.min), PkToBt(bounds.max), candidates);
    uint32_t count = 0;
    for (const btCollisionObject* object : objects)
        PkForEachShapeOf(object,
                         [&](PkShapeImpl& shape)
                         {
                             if (count < maxShapes && QueryAccepts(shape, shapesType, groups, false) &&
                                 shape.getWorldBounds().Overlaps(bounds))
                                 shapes[count++] = &shape;
                         });
    return count;
}

uint32_t PkSceneImpl::SweepCapsule(const PkCapsule& capsule, const Vector3f& motion,
                                   const SweepFilter& filter, uint32_t maxHits, PkSweepHit* hits) const
{
    // A motion shorter than 1e-9 gives no hits, even where the capsule already overlaps something.
    if (maxHits == 0 || hits == nullptr || !(capsule.radius > 0.0f) || SqrMagnitude(motion) < 1e-18f)
        return 0;
    float height = 0.0f;
    const btTransform from = PkCapsuleTransform(capsule, height);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + PkToBt(motion));
    btCapsuleShape cast(capsule.radius, height);
    btVector3 lo0, hi0, lo1, hi1;
    cast.getAabb(from, lo0, hi0);
    cast.getAabb(to, lo1, hi1);
    // The capsule moves without turning, so the union of its start and end boxes contains the
    // whole path.
    lo0.setMin(lo1);
    hi0.setMax(hi1);
    PkVector<const btCollisionObject*> objects;
    PkBoxCandidates candidates(objects);
    m_Broadphase->aabbTest(lo0, hi0, candidates);
    PkVector<PkSweepHit> found;
    for (const btCollisionObject* object : objects)
    {
        // Triggers never stop a sweep.
        PkActorImpl* actor = PkActorOfObject(object);
        if (actor == nullptr || actor == filter.skipActor)
            continue;
        for (PkShapeImpl* shape : actor->GetShapeImpls())
        {
            if (!shape->IsSolid() || shape->GetBtShape() == nullptr ||
                !QueryAccepts(*shape, filter.shapesType, filter.groups, false))
                continue;
            // A fresh callback for each shape yields that shape's own first hit; a shared one
            // would keep only the nearest shape of all.
            btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
            btCollisionWorld::objectQuerySingle(&cast, from, to, const_cast<btCollisionObject*>(object),
                                                shape->GetBtShape(), shape->GetBtWorldTransform(), result,
                                                0.0f);
            if (!result.hasHit())
                continue;
            PkSweepHit hit;
            // A fraction of motion, not a distance: 0.25 on a motion of 4 units means contact
            // after 1 unit.
            hit.t = result.m_closestHitFraction;
            hit.hitShape = shape;
            hit.point = PkFromBt(result.m_hitPointWorld);
            hit.normal = PkFromBt(result.m_hitNormalWorld);
            if (SqrMagnitude(hit.normal) > 0.0f)
                hit.normal = Normalize(hit.normal);
            found.push_back(hit);
        }
    }
    // Sorting before the cut makes maxHits keep the earliest hits: 0.7, 0.2 and 0.5 with room for
    // two give 0.2 and 0.5.
    std::sort(found.begin(), found.end(), [](const PkSweepHit& a, const PkSweepHit& b) { return a.t < b.t; });
    const uint32_t count = std::min<uint32_t>(maxHits, (uint32_t)found.size());
    std::copy(found.begin(), found.begin() + count, hits);
    return count;
}

uint32_t PkSceneImpl::linearCapsuleSweep(const PkCapsule& capsule, const Vector3f& motion,
                                         uint32_t shapesType, uint32_t maxHits, PkSweepHit* hits,
                                         uint32_t groups) const
{
    SweepFilter filter;
    filter.shapesType = shapesType;
    filter.groups = groups;
    return SweepCapsule(capsule, motion, filter, maxHits, hits);
}

// Runs a contact test with a temporary capsule object and keeps one entry per shape, the deepest.
// Entries are appended, and those already in out take part in the merge, so pass it empty for a
// fresh result.
void PkSceneImpl::FindCapsulePenetrations(const PkCapsule& capsule, const SweepFilter& filter,
                                          PkVector<Penetration>& out) const
{
    struct Collector final : btCollisionWorld::ContactResultCallback
    {
        const PkSceneImpl* scene;
        const SweepFilter* filter;
        const btCollisionObject* probe;
        PkVector<Penetration>* out;

        // Replaces Bullet's default check of filter groups and masks; the per-shape rules are
        // applied later, in addSingleResult.
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const PkActorImpl* actor =
                PkActorOfObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return actor != nullptr && actor != filter->skipActor;
        }

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                                 const btCollisionObjectWrapper* wrapper1, int, int) override
        {
            // Bullet also reports near points that do not touch yet. Only a negative distance is
            // an overlap: -0.02 becomes depth 0.02.
            if (point.getDistance() >= 0.0f)
                return 0.0f;
            // The probe can be on either side, and both the shape lookup and the sign of the
            // normal depend on which.
            const bool probeFirst = wrapper0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = probeFirst ? wrapper1 : wrapper0;
            PkShapeImpl* shape = nullptr;
            // The contact may be on a part with no kit shape of its own, such as a triangle of a
            // mesh, so the search climbs the parents until it finds one.
            for (const btCollisionObjectWrapper* w = other; w != nullptr && shape == nullptr; w = w->m_parent)
                shape = PkShapeOfBtShape(w->getCollisionShape());
            if (shape == nullptr || !shape->IsSolid() ||
                !scene->QueryAccepts(*shape, filter->shapesType, filter->groups, false))
                return 0.0f;
            // Bullet's normal points from body B to body A; we want it towards the probe.
            const Vector3f normal = PkFromBt(point.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
            const float depth = -point.getDistance();
            for (Penetration& entry : *out)
                if (entry.shape == shape)
                {
                    if (depth > entry.depth)
                        entry = Penetration{shape, normal, depth};
                    return 0.0f;
                }
            out->push_back(Penetration{shape, normal, depth});
            return 0.0f;
        }
    };
    float height = 0.0f;
    const btTransform transform = PkCapsuleTransform(capsule, height);
    // The probe only points at this shape, so the shape must stay alive until contactTest returns.
    // Neither is added to the world, so both can live on the stack.
    btCapsuleShape sized(capsule.radius, height);
    btCollisionObject probe;
    probe.setCollisionShape(&sized);
    probe.setWorldTransform(transform);
    Collector collector;
    collector.scene = this;
    collector.filter = &filter;
    collector.probe = &probe;
    collector.out = &out;
    m_World->contactTest(&probe, collector);
}
