/*
 * Turns one contact pair of the kit into one record appended to m_List. The actors' user data
 * gives the rigid bodies and the shapes' user data the colliders, while the nested ranges of shape
 * pairs, patches and points are flattened into one contact list. Index 0 and index 1 mean the same
 * side throughout.
 */
#include "Runtime/Physics/ContactMessage.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
Collider* ContactReportCollider(const PkShape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->getUserData()) : nullptr;
}

Collider* ContactReportFirstCollider(const PkActor* actor)
{
    // Stands for the whole actor by its first shape; the shapes that really touch are named in
    // each contact point.
    if (actor == nullptr || actor->getNbShapes() == 0)
        return nullptr;
    return ContactReportCollider(actor->getShapes()[0]);
}
} // namespace

void ContactMessage::onContactNotify(const PkContactPair& pair, uint32_t events)
{
    // Added first and filled in place; the reference holds only as long as nothing else is added
    // to m_List.
    m_List.push_back(PhysicsCollisionRecord());
    PhysicsCollisionRecord& record = m_List.back();
    record.events = events;
    Vector3f velocities[2];
    for (int i = 0; i < 2; ++i)
    {
        const PkActor* actor = pair.actors[i];
        record.bodies[i] = actor != nullptr ? static_cast<Rigidbody*>(actor->getUserData()) : nullptr;
        record.colliders[i] = ContactReportFirstCollider(actor);
        if (actor != nullptr && actor->isDynamic())
            velocities[i] = actor->getLinearVelocity();
    }
    record.sumNormalForce = pair.sumNormalForce;
    record.sumFrictionForce = pair.sumFrictionForce;
    // Motion of side 0 as seen from side 1: (3, 0, 0) and (1, 0, 0) give (2, 0, 0).
    record.relativeVelocity = velocities[0] - velocities[1];
    for (uint32_t s = 0; s < pair.shapePairCount; ++s)
    {
        const PkContactStreamShapePair& shapes = pair.shapePairs[s];
        // Ranges are a start and a count: firstPatch 2 with patchCount 3 visits patches 2, 3 and
        // 4.
        for (uint32_t p = shapes.firstPatch; p < shapes.firstPatch + shapes.patchCount; ++p)
        {
            const PkContactStreamPatch& patch = pair.patches[p];
            for (uint32_t q = patch.firstPoint; q < patch.firstPoint + patch.pointCount; ++q)
            {
                PhysicsContactPoint contact;
                contact.colliders[0] = ContactReportCollider(shapes.shapes[0]);
                contact.colliders[1] = ContactReportCollider(shapes.shapes[1]);
                contact.point = pair.points[q].point;
                contact.normal = patch.normal;
                record.contacts.push_back(contact);
            }
        }
    }
}
