// Trigger and contact reports: the step's manifolds compared with the previous step's pairs.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

void PkSceneImpl::ReportTriggers()
{
    std::map<PairKey, TriggerPair> current;
    const int manifoldCount = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i)
    {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        PkShapeImpl* t0 = PkTriggerOfObject(manifold->getBody0());
        PkShapeImpl* t1 = PkTriggerOfObject(manifold->getBody1());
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
    m_PreviousTriggers.swap(current);
}

bool PkContactPairs::Holds(const Vector<Record>& records, const Key& key)
{
    const auto found = std::lower_bound(records.begin(), records.end(), key,
                                        [](const Record& record, const Key& k) { return record.key < k; });
    return found != records.end() && found->key == key;
}

namespace
{
// Appends the points, patches and shape pairs of one pair's manifolds to the step's buffers.
void PkGatherContacts(btDispatcher& dispatcher, float touching, float dt,
                      const PkContactPairs::Manifold* entries, size_t count, PkContactPairs& pairs,
                      PkContactPairs::Span& span)
{
    PkContactPairs::Vector<PkContactPairs::Point>& points = pairs.manifoldPoints;
    for (size_t m = 0; m < count; ++m)
    {
        const bool swap = entries[m].swap;
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(entries[m].manifold);
        PkActorImpl* a = PkActorOfObject(manifold->getBody0());
        PkActorImpl* b = PkActorOfObject(manifold->getBody1());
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
            frictionForce += (PkFromBt(point.m_lateralFrictionDir1) * point.m_appliedImpulseLateral1 +
                              PkFromBt(point.m_lateralFrictionDir2) * point.m_appliedImpulseLateral2) *
                             (sign / dt);
            PkContactPairs::Point entry;
            entry.shapes[0] = swap ? shapeB : shapeA;
            entry.shapes[1] = swap ? shapeA : shapeB;
            entry.point =
                0.5f * (PkFromBt(point.getPositionWorldOnA()) + PkFromBt(point.getPositionWorldOnB()));
            entry.normal = normal;
            entry.separation = point.getDistance();
            points.push_back(entry);
        }
        if (points.empty())
            continue;
        span.normalForce += normalForce;
        span.frictionForce += frictionForce;
        // One patch per shape pair of this manifold, its points together.
        for (size_t first = 0; first < points.size(); ++first)
        {
            if (points[first].shapes[0] == nullptr && points[first].shapes[1] == nullptr)
                continue;
            PkContactStreamShapePair shapePair;
            shapePair.shapes[0] = points[first].shapes[0];
            shapePair.shapes[1] = points[first].shapes[1];
            shapePair.firstPatch = (uint32_t)pairs.patches.size() - span.firstPatch;
            shapePair.patchCount = 1;
            PkContactStreamPatch patch;
            patch.normal = points[first].normal;
            patch.firstPoint = (uint32_t)pairs.points.size() - span.firstPoint;
            for (size_t p = first; p < points.size(); ++p)
                if (points[p].shapes[0] == shapePair.shapes[0] && points[p].shapes[1] == shapePair.shapes[1])
                {
                    pairs.points.push_back(PkContactStreamPoint{points[p].point, points[p].separation});
                    ++patch.pointCount;
                    points[p].shapes[0] = points[p].shapes[1] = nullptr;
                }
            pairs.patches.push_back(patch);
            pairs.shapePairs.push_back(shapePair);
        }
    }
    span.shapePairCount = (uint32_t)pairs.shapePairs.size() - span.firstShapePair;
}
} // namespace

void PkSceneImpl::ReportContacts()
{
    // The step's touching manifolds, by pair and in manifold order within a pair. The buffers are
    // the scene's, kept from step to step.
    const float touching = m_Sdk->getParameter(kPkSkinWidth);
    m_Contacts.manifolds.clear();
    const int manifoldCount = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i)
    {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        PkActorImpl* a = PkActorOfObject(manifold->getBody0());
        PkActorImpl* b = PkActorOfObject(manifold->getBody1());
        if (a == nullptr || b == nullptr || a == b)
            continue;
        bool touches = false;
        for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
            touches = !(manifold->getContactPoint(p).getDistance() > touching);
        if (!touches)
            continue;
        // Actor 0 is the one made first, so a pair keeps its sides from step to step.
        const bool swap = a->GetID() > b->GetID();
        m_Contacts.manifolds.push_back(PkContactPairs::Manifold{
            swap ? PkContactPairs::Key(b->GetID(), a->GetID()) : PkContactPairs::Key(a->GetID(), b->GetID()),
            i, swap});
    }
    std::sort(m_Contacts.manifolds.begin(), m_Contacts.manifolds.end(),
              [](const PkContactPairs::Manifold& x, const PkContactPairs::Manifold& y)
              { return x.key != y.key ? x.key < y.key : x.manifold < y.manifold; });
    m_Contacts.current.clear();
    m_Contacts.spans.clear();
    m_Contacts.shapePairs.clear();
    m_Contacts.patches.clear();
    m_Contacts.points.clear();
    for (size_t first = 0, end = 0; first < m_Contacts.manifolds.size(); first = end)
    {
        const PkContactPairs::Manifold& entry = m_Contacts.manifolds[first];
        for (end = first + 1; end < m_Contacts.manifolds.size() && m_Contacts.manifolds[end].key == entry.key;
             ++end)
        {
        }
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(entry.manifold);
        PkActorImpl* a = PkActorOfObject(manifold->getBody0());
        PkActorImpl* b = PkActorOfObject(manifold->getBody1());
        const PkContactPairs::Record record{entry.key, {entry.swap ? b : a, entry.swap ? a : b}};
        m_Contacts.current.push_back(record);
        // Only the pairs whose groups hear touches gather their points.
        const uint32_t flags =
            m_PairFlags[record.actors[0]->getGroup() & 31][record.actors[1]->getGroup() & 31];
        if (m_ContactReport == nullptr || (flags & (kPkNotifyOnTouch | kPkNotifyOnStartTouch)) == 0)
            continue;
        PkContactPairs::Span span;
        span.key = entry.key;
        span.actors[0] = record.actors[0];
        span.actors[1] = record.actors[1];
        span.firstShapePair = (uint32_t)m_Contacts.shapePairs.size();
        span.firstPatch = (uint32_t)m_Contacts.patches.size();
        span.firstPoint = (uint32_t)m_Contacts.points.size();
        PkGatherContacts(*m_Dispatcher, touching, m_StepTime > 0.0f ? m_StepTime : m_MaxTimestep,
                         &m_Contacts.manifolds[first], end - first, m_Contacts, span);
        m_Contacts.spans.push_back(span);
    }
    if (m_ContactReport != nullptr)
    {
        for (const PkContactPairs::Span& span : m_Contacts.spans)
        {
            const uint32_t flags =
                m_PairFlags[span.actors[0]->getGroup() & 31][span.actors[1]->getGroup() & 31];
            uint32_t events = kPkNotifyOnTouch;
            if (!PkContactPairs::Holds(m_Contacts.previous, span.key))
                events |= kPkNotifyOnStartTouch;
            events &= flags;
            if (events == 0)
                continue;
            PkContactPair pair;
            pair.actors[0] = span.actors[0];
            pair.actors[1] = span.actors[1];
            pair.sumNormalForce = span.normalForce;
            pair.sumFrictionForce = span.frictionForce;
            if (span.shapePairCount != 0)
            {
                pair.shapePairs = &m_Contacts.shapePairs[span.firstShapePair];
                pair.shapePairCount = span.shapePairCount;
                pair.patches = &m_Contacts.patches[span.firstPatch];
                pair.points = &m_Contacts.points[span.firstPoint];
            }
            m_ContactReport->onContactNotify(pair, events);
        }
        for (size_t i = 0; i < m_Contacts.previous.size(); ++i)
        {
            const PkContactPairs::Record record = m_Contacts.previous[i];
            if (PkContactPairs::Holds(m_Contacts.current, record.key))
                continue;
            const uint32_t flags =
                m_PairFlags[record.actors[0]->getGroup() & 31][record.actors[1]->getGroup() & 31];
            if ((flags & kPkNotifyOnEndTouch) == 0)
                continue;
            PkContactPair pair;
            pair.actors[0] = record.actors[0];
            pair.actors[1] = record.actors[1];
            m_ContactReport->onContactNotify(pair, kPkNotifyOnEndTouch);
        }
    }
    m_Contacts.previous.swap(m_Contacts.current);
}
