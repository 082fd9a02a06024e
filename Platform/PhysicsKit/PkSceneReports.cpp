// Trigger and contact reports: the step's manifolds compared with the previous step's pairs.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace
{
// Totals for one pair of actors, which may share several manifolds. Shape pairs refer to patches,
// and patches to points, by index, because the vectors can move their data as they grow.
struct PkContactAccumulator
{
    PkActorImpl* actors[2] = {nullptr, nullptr};
    PkVector<PkContactStreamShapePair> shapePairs;
    PkVector<PkContactStreamPatch> patches;
    PkVector<PkContactStreamPoint> points;
    Vector3f normalForce;
    Vector3f frictionForce;
};

struct PkManifoldPoint
{
    PkShapeImpl* shapes[2];
    Vector3f point;
    Vector3f normal;
    float separation;
};
} // namespace

void PkSceneImpl::ReportTriggers()
{
    // Keyed by the two shape IDs, so several contact points of a pair make one entry and one
    // callback.
    std::map<PairKey, TriggerPair> current;
    const int manifoldCount = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i)
    {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        PkShapeImpl* t0 = PkTriggerOfObject(manifold->getBody0());
        PkShapeImpl* t1 = PkTriggerOfObject(manifold->getBody1());
        // Exactly one side must be a trigger; two triggers, or none, produce no report.
        if ((t0 == nullptr) == (t1 == nullptr))
            continue;
        const bool triggerFirst = t0 != nullptr;
        PkShapeImpl* trigger = triggerFirst ? t0 : t1;
        PkActorImpl* other = PkActorOfObject(triggerFirst ? manifold->getBody1() : manifold->getBody0());
        if (other == nullptr)
            continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > 0.0f)
                continue;
            // The index comes from the other actor's side of the point and selects which of its
            // shapes was touched.
            PkShapeImpl* otherShape =
                other->ShapeForContactIndex(triggerFirst ? point.m_index1 : point.m_index0);
            if (otherShape != nullptr)
                current[PairKey(trigger->GetID(), otherShape->GetID())] = TriggerPair{trigger, otherShape};
        }
    }
    if (m_TriggerReport != nullptr)
    {
        for (const auto& [key, pair] : current)
        {
            const uint32_t status = m_PreviousTriggers.count(key) != 0 ? kPkTriggerOnStay : kPkTriggerOnEnter;
            if (pair.trigger->getFlag(status))
                m_TriggerReport->onTrigger(*pair.trigger, *pair.other, status);
        }
        for (const auto& [key, pair] : m_PreviousTriggers)
            if (current.count(key) == 0 && pair.trigger->getFlag(kPkTriggerOnLeave))
                m_TriggerReport->onTrigger(*pair.trigger, *pair.other, kPkTriggerOnLeave);
    }
    // Runs even without a listener, so one attached later gets stay, not enter, for overlaps that
    // already existed. It must follow the callbacks, which still compare against the previous
    // step.
    m_PreviousTriggers.swap(current);
}

void PkSceneImpl::ReportContacts()
{
    // Points within the skin width count as touching: with 0.025, a gap of 0.02 does and 0.03 does
    // not.
    const float touching = m_Sdk->getParameter(kPkSkinWidth);
    // Turns impulses into forces: an impulse of 0.5 over 0.02 is a force of 25. The fallback
    // avoids dividing by a step time of zero.
    const float dt = m_StepTime > 0.0f ? m_StepTime : m_MaxTimestep;
    std::map<PairKey, PkContactAccumulator> current;
    PkVector<PkManifoldPoint> points;
    const int manifoldCount = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i)
    {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        PkActorImpl* a = PkActorOfObject(manifold->getBody0());
        PkActorImpl* b = PkActorOfObject(manifold->getBody1());
        if (a == nullptr || b == nullptr || a == b)
            continue;
        // Actor 0 is the one made first, so a pair keeps its sides from step to step.
        const bool swap = a->GetID() > b->GetID();
        PkActorImpl* actor0 = swap ? b : a;
        PkActorImpl* actor1 = swap ? a : b;
        points.clear();
        Vector3f normalForce, frictionForce;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > touching)
                continue;
            PkShapeImpl* shapeA = a->ShapeForContactIndex(point.m_index0);
            PkShapeImpl* shapeB = b->ShapeForContactIndex(point.m_index1);
            // Bullet's normal points from body B to body A; ours from actor 1 to actor 0.
            const float sign = swap ? -1.0f : 1.0f;
            const Vector3f normal = PkFromBt(point.m_normalWorldOnB) * sign;
            normalForce += normal * (point.m_appliedImpulse / dt);
            // Friction impulses are stored along two tangent directions. They take the same sign
            // as the normal, so both sums describe the same side of the pair.
            frictionForce += (PkFromBt(point.m_lateralFrictionDir1) * point.m_appliedImpulseLateral1 +
                              PkFromBt(point.m_lateralFrictionDir2) * point.m_appliedImpulseLateral2) *
                             (sign / dt);
            PkManifoldPoint entry;
            entry.shapes[0] = swap ? shapeB : shapeA;
            entry.shapes[1] = swap ? shapeA : shapeB;
            entry.point =
                0.5f * (PkFromBt(point.getPositionWorldOnA()) + PkFromBt(point.getPositionWorldOnB()));
            entry.normal = normal;
            entry.separation = point.getDistance();
            points.push_back(entry);
        }
        // A manifold can outlive the touch it recorded. Without this test its pair would still
        // count as current and the end of the touch would be held back.
        if (points.empty())
            continue;
        PkContactAccumulator& accumulator = current[PairKey(actor0->GetID(), actor1->GetID())];
        accumulator.actors[0] = actor0;
        accumulator.actors[1] = actor1;
        accumulator.normalForce += normalForce;
        accumulator.frictionForce += frictionForce;
        // One patch per shape pair of this manifold, its points together.
        for (size_t first = 0; first < points.size(); ++first)
        {
            // Two null shapes mark a point already taken by an earlier patch. Points with shapes
            // (A, X), (B, X), (A, X) become two patches: the first takes points 0 and 2, the
            // second point 1.
            if (points[first].shapes[0] == nullptr && points[first].shapes[1] == nullptr)
                continue;
            PkContactStreamShapePair shapePair;
            // Copied before the loop below, which clears the shapes of the very point it would
            // otherwise compare against.
            shapePair.shapes[0] = points[first].shapes[0];
            shapePair.shapes[1] = points[first].shapes[1];
            shapePair.firstPatch = (uint32_t)accumulator.patches.size();
            shapePair.patchCount = 1;
            PkContactStreamPatch patch;
            // The normal of the first point stands for the whole patch.
            patch.normal = points[first].normal;
            patch.firstPoint = (uint32_t)accumulator.points.size();
            for (size_t p = first; p < points.size(); ++p)
                if (points[p].shapes[0] == shapePair.shapes[0] && points[p].shapes[1] == shapePair.shapes[1])
                {
                    accumulator.points.push_back(PkContactStreamPoint{points[p].point, points[p].separation});
                    ++patch.pointCount;
                    points[p].shapes[0] = points[p].shapes[1] = nullptr;
                }
            accumulator.patches.push_back(patch);
            accumulator.shapePairs.push_back(shapePair);
        }
    }
    if (m_ContactReport != nullptr)
    {
        for (const auto& [key, accumulator] : current)
        {
            const uint32_t flags =
                m_PairFlags[accumulator.actors[0]->getGroup() & 31][accumulator.actors[1]->getGroup() & 31];
            // A pair seen for the first time carries both the touch and the start flag; the flags
            // set for the two actors' groups then mask out the unwanted ones.
            uint32_t events = kPkNotifyOnTouch;
            if (m_PreviousContacts.count(key) == 0)
                events |= kPkNotifyOnStartTouch;
            events &= flags;
            if (events == 0)
                continue;
            PkContactPair pair;
            pair.actors[0] = accumulator.actors[0];
            pair.actors[1] = accumulator.actors[1];
            pair.sumNormalForce = accumulator.normalForce;
            pair.sumFrictionForce = accumulator.frictionForce;
            // These pointers lead into the local map, so a listener must copy whatever it wants to
            // keep beyond the call.
            pair.shapePairs = accumulator.shapePairs.data();
            pair.shapePairCount = (uint32_t)accumulator.shapePairs.size();
            pair.patches = accumulator.patches.data();
            pair.points = accumulator.points.data();
            m_ContactReport->onContactNotify(pair, events);
        }
        for (const auto& [key, record] : m_PreviousContacts)
        {
            if (current.count(key) != 0)
                continue;
            const uint32_t flags =
                m_PairFlags[record.actors[0]->getGroup() & 31][record.actors[1]->getGroup() & 31];
            if ((flags & kPkNotifyOnEndTouch) == 0)
                continue;
            // An ended pair has no contact data left, so only its actors are filled in.
            PkContactPair pair;
            pair.actors[0] = record.actors[0];
            pair.actors[1] = record.actors[1];
            m_ContactReport->onContactNotify(pair, kPkNotifyOnEndTouch);
        }
    }
    // Every touching pair is recorded, whatever its flags and even with no listener, so a later
    // change of flags does not make an old contact look new.
    m_PreviousContacts.clear();
    for (const auto& [key, accumulator] : current)
        m_PreviousContacts[key] = ContactPairRecord{{accumulator.actors[0], accumulator.actors[1]}};
}
