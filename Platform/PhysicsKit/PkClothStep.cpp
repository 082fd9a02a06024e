// A cloth's step (see PkClothImpl.h): motion and contacts through Bullet, then what the kit adds
// (the bodies' response, skinned constraints, self-collision, tearing, sleep) and the receive
// buffers.
#include "Platform/PhysicsKit/Internal/PkClothImpl.h"

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace
{
// The simulated actors' bodies whose boxes overlap a box.
class PkSimulatedBodies final : public btBroadphaseAabbCallback
{
  public:
    // Keeps a reference to the caller's list, which must outlive the query. Bodies are only
    // appended, so sorting out duplicates is left to RememberTouchedBodies.
    explicit PkSimulatedBodies(PkVector<btRigidBody*>& bodies) : m_Bodies(bodies) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        if (PkActorImpl* actor =
                PkActorOfObject(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            if (actor->IsSimulated())
                m_Bodies.push_back(&actor->GetBody());
        return true;
    }

  private:
    PkVector<btRigidBody*>& m_Bodies;
};

// A cell of a grid of the given size, packed for sorting (cells far apart may share a key; the
// distances decide).
uint64_t PkCellKey(int64_t x, int64_t y, int64_t z)
{
    // Each axis keeps its low 21 bits: x in bits 42 to 62, y in 21 to 41, z in 0 to 20. Negative
    // cells wrap, so -1 becomes 2097151, and cells 2097152 apart on an axis share a key.
    const uint64_t mask = (1u << 21) - 1;
    return (((uint64_t)x & mask) << 42) | (((uint64_t)y & mask) << 21) | ((uint64_t)z & mask);
}

// The closest point of the triangles near a point, and the face there.
class PkClosestTriangle final : public btTriangleCallback
{
  public:
    explicit PkClosestTriangle(const btVector3& point) : m_Point(point) {}
    void processTriangle(btVector3* triangle, int, int) override
    {
        btSubSimplexClosestResult result;
        m_Simplex.closestPtPointTriangle(m_Point, triangle[0], triangle[1], triangle[2], result);
        const btScalar distance2 = (m_Point - result.m_closestPointOnSimplex).length2();
        // The cross product's length is twice the triangle's area. A triangle with next to no area
        // has no usable normal, so it is passed over even when it is the nearest.
        const btVector3 face = btCross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
        if (distance2 >= m_Distance2 || face.length2() < 1e-24f)
            return;
        m_Distance2 = distance2;
        m_Closest = result.m_closestPointOnSimplex;
        m_Face = face.normalized();
        m_Found = true;
    }

    btVector3 m_Point;
    btScalar m_Distance2 = SIMD_INFINITY;
    // Meaningful only once m_Found is true. m_Face has unit length and points to the side given by
    // the triangle's winding, which need not be the side the particle is on.
    btVector3 m_Closest, m_Face;
    bool m_Found = false;

  private:
    btVoronoiSimplexSolver m_Simplex;
};

// The exact distance of a particle at x (at previous at the step's start) from a shape, and the
// outward normal there, for shapes the cloth may meet (reach: how far from x to look). Convex
// parts are solid; the triangles of meshes and height fields are thin, and a particle that
// crossed one this step is behind it. False for a shape of another kind, whose distance-field
// contact stays; an infinite distance when no part is in reach.
bool PkShapeDistance(const btCollisionShape* shape, const btTransform& world, const btVector3& x,
                     const btVector3& previous, btScalar reach, uint16_t clothGroup, btScalar& distance,
                     btVector3& normal)
{
    // A filtered shape counts as handled but leaves the distance alone. Inside a compound the
    // other children still decide; on its own the distance stays infinite and RefineContacts drops
    // the contact.
    if (const PkShapeImpl* kit = PkShapeOfBtShape(shape))
        if (!kit->GetActorImpl().GetSceneImpl().LayersCollide(clothGroup, kit->getGroup()))
            return true;
    if (shape->isConvex())
    {
        btGjkEpaSolver2::sResults result;
        const btScalar d =
            btGjkEpaSolver2::SignedDistance(x, 0.0f, static_cast<const btConvexShape*>(shape), world, result);
        // Written as negated comparisons so that NaN fails as well. The normal test tells a unit
        // vector from an empty one.
        if (!(d < SIMD_INFINITY) || !(result.normal.length2() > 0.5f))
            return false;
        // The distance is both input and output and only ever shrinks, so the nearest or deepest
        // part of a compound wins. The caller has to start it at SIMD_INFINITY.
        if (d < distance)
        {
            distance = d;
            // Outward from the shape, also for a point inside it.
            normal = result.normal;
        }
        return true;
    }
    if (shape->isConcave())
    {
        // The triangles are given in the shape's own space, so the particle is brought there. The
        // transform is rigid, so distances measured there hold in the world too.
        const btTransform local = world.inverse();
        const btVector3 at = local * x, from = local * previous;
        // The box spans the particle's whole path this step, not just its end. A triangle crossed
        // early in a fast move would otherwise lie outside the query and go unnoticed.
        btVector3 low = at, high = at;
        low.setMin(from);
        high.setMax(from);
        const btVector3 margin(reach, reach, reach);
        PkClosestTriangle closest(at);
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&closest, low - margin, high + margin);
        if (!closest.m_Found)
            return true;
        // Signed heights over the closest triangle's plane, now and at the step's start. Opposite
        // signs make the product negative and mean a crossing: 0.02 before and -0.01 now give the
        // normal m_Face and a distance of -0.01.
        const btScalar side = btDot(at - closest.m_Closest, closest.m_Face);
        const btScalar before = btDot(from - closest.m_Closest, closest.m_Face);
        btScalar d = btSqrt(closest.m_Distance2);
        // A particle right on the surface gives no direction to divide out, so the face normal is
        // used, turned to the side the particle started on.
        btVector3 n =
            d > 1e-6f ? (at - closest.m_Closest) / d : closest.m_Face * (before < 0.0f ? -1.0f : 1.0f);
        if (side * before < 0.0f)
        {
            // Through the surface this step: pushed back to the side it came from.
            n = closest.m_Face * (before < 0.0f ? -1.0f : 1.0f);
            d = -btFabs(side);
        }
        if (d < distance)
        {
            distance = d;
            normal = world.getBasis() * n;
        }
        return true;
    }
    if (!shape->isCompound())
        return false;
    const btCompoundShape* compound = static_cast<const btCompoundShape*>(shape);
    // The children share one distance and normal, so the result is the closest over the whole
    // tree. One child that can't be measured fails the compound, and the contact then falls back
    // to the distance field.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!PkShapeDistance(compound->getChildShape(i), world * compound->getChildTransform(i), x, previous,
                             reach, clothGroup, distance, normal))
            return false;
    return true;
}

// Rounds down rather than towards zero, so cells keep one size across the origin: -0.03 with size
// 0.02 is -1.5 and lands in cell -2. The clamp keeps huge coordinates within what the integer
// conversion can represent.
int64_t PkCellOf(btScalar coordinate, btScalar size)
{
    const double cell = std::floor((double)coordinate / (double)size);
    return (int64_t)std::clamp(cell, -1e15, 1e15);
}
} // namespace

// Opens the step: sets velocities, lets Bullet move the particles and records the bodies the cloth
// may disturb. A cloth that isn't simulated moves nothing and only empties its contact list, so
// Solve sees just the contacts gathered since.
void PkClothImpl::Predict(float dt, const Vector3f& gravity)
{
    if (IsSimulated())
    {
        btVector3 acceleration = PkToBt(m_ExternalAcceleration);
        if ((m_Flags & kPkClothGravity) != 0)
            acceleration += PkToBt(gravity);
        m_Body->addVelocity(acceleration * dt);
        // Held particles move with their holders.
        for (const Attachment& attachment : m_Attachments)
        {
            const btRigidBody& body = attachment.shape->GetActorImpl().GetBody();
            btSoftBody::Node& node = m_Body->m_nodes[(int)attachment.node];
            // The holder's velocity at the particle, spin included, replaces the particle's own,
            // so the prediction carries it along. Hold puts it exactly in place at the end of the
            // step.
            node.m_v = body.getVelocityInLocalPoint(node.m_x - body.getCenterOfMassPosition());
        }
        m_Body->predictMotion(dt);
    }
    else
        m_Body->m_rcontacts.resize(0);
    // Comes after predictMotion, which refreshes the bounds used for the broadphase query.
    RememberTouchedBodies();
}

// Snapshots the velocity and rest state of simulated bodies near the cloth or holding it.
// RestoreTouchedBodies later measures the cloth's effect against these values.
void PkClothImpl::RememberTouchedBodies()
{
    m_Touched.clear();
    if (IsCollisionDisabled() && m_Attachments.empty())
        return;
    PkVector<btRigidBody*> bodies;
    if (!IsCollisionDisabled())
    {
        PkSimulatedBodies collector(bodies);
        m_Body->m_worldInfo->m_broadphase->aabbTest(m_Body->m_bounds[0], m_Body->m_bounds[1], collector);
    }
    for (const Attachment& attachment : m_Attachments)
        if (attachment.shape->GetActorImpl().IsSimulated())
            bodies.push_back(&attachment.shape->GetActorImpl().GetBody());
    // A body can be found by the box query and hold several particles as well. Listed twice, it
    // would have its reaction scaled twice: a response of 0.5 would leave only 0.25 of it.
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    for (btRigidBody* body : bodies)
        m_Touched.push_back(TouchedBody{body, body->getLinearVelocity(), body->getAngularVelocity(),
                                        body->getActivationState(), body->getDeactivationTime()});
}

// The share of the cloth's contact push that bodies keep: none for a cloth that is one-way or not
// simulated, and never more than all of it.
float PkClothImpl::ContactResponse() const
{
    if (!IsSimulated())
        return 0.0f;
    return (m_Flags & kPkClothTwoWay) != 0 ? std::min(m_CollisionResponse, 1.0f) : 0.0f;
}

void PkClothImpl::RestoreTouchedBodies()
{
    for (const TouchedBody& touched : m_Touched)
    {
        const float response = ContactResponse();
        if (response >= 1.0f)
            continue;
        btRigidBody& body = *touched.body;
        // Keeps only a share of the change since the snapshot. A body at speed 2 that the contacts
        // brought to 5 ends at 2.75 with a response of 0.25; a response of 0 gives back the 2.
        body.setLinearVelocity(touched.linear + (body.getLinearVelocity() - touched.linear) * response);
        body.setAngularVelocity(touched.angular + (body.getAngularVelocity() - touched.angular) * response);
        if (response > 0.0f)
            continue;
        // Bullet's contacts woke the body; one that rested before rests on (a body that moves
        // by itself this step is left awake).
        const btScalar resting = body.getDeactivationTime();
        if (!(resting > 0.0f))
            continue;
        // The body goes straight back to sleep with no velocity and its old rest time. The state
        // is forced because setActivationState declines to leave some states.
        if (touched.activation == ISLAND_SLEEPING)
        {
            body.forceActivationState(ISLAND_SLEEPING);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setDeactivationTime(touched.deactivationTime);
            continue;
        }
        // Rest goes on from where it stood: 1.5 s before the contact and 0.02 s since make 1.52 s.
        // Without the sum, a cloth lying on a body would restart its count over and over and keep
        // it awake.
        body.setDeactivationTime(touched.deactivationTime + resting);
        // Only a plainly active body is nominated for sleep, so one set to DISABLE_DEACTIVATION
        // keeps that state.
        if (body.getActivationState() == ACTIVE_TAG && body.getDeactivationTime() > gDeactivationTime)
            body.setActivationState(WANTS_DEACTIVATION);
    }
}

// Closes the step. The later a correction runs, the more it decides: attached particles end on
// their holders whatever contacts or self-collision did. Tear follows everything that uses the
// node pointers in m_Contacts, because adding a particle can move Bullet's node array.
void PkClothImpl::Solve(float dt)
{
    if (!IsSimulated())
    {
        RestoreTouchedBodies();
        // A body moving into a sleeping cloth wakes it.
        if (m_Sleeping && (m_Flags & kPkClothStatic) == 0)
            for (int i = 0; i < m_Body->m_rcontacts.size(); ++i)
            {
                const PkActorImpl* actor = PkActorOfObject(m_Body->m_rcontacts[i].m_cti.m_colObj);
                if (actor != nullptr && actor->IsSimulated() &&
                    actor->GetBody().getLinearVelocity().length2() > m_SleepVelocity * m_SleepVelocity)
                {
                    wakeUp(m_WakeUpCounter);
                    break;
                }
            }
        m_Body->m_rcontacts.resize(0);
        return;
    }
    // What the rigid solver left: the cloth's reaction is measured from here.
    for (TouchedBody& touched : m_Touched)
    {
        // Only the velocities are taken again. The activation state and rest time stay as recorded
        // in Predict, before contacts could wake the body.
        touched.linear = touched.body->getLinearVelocity();
        touched.angular = touched.body->getAngularVelocity();
    }
    RefineContacts(dt);
    m_Body->solveConstraints();
    RestoreTouchedBodies();
    ProjectContacts();
    ApplyConstraints(dt);
    if ((m_Flags & kPkClothSelfCollision) != 0)
        SolveSelfCollision();
    Hold(dt);
    m_Body->integrateMotion();
    Tear();
    UpdateSleep(dt);
    m_Written = true;
}

// Rewrites each contact as a plane where dot(normal, p) + offset is the height of p above it,
// negative once p is past it. m_Contacts receives all contacts that remain, for ProjectContacts;
// m_rcontacts is cut down to those Bullet has to solve.
void PkClothImpl::RefineContacts(float dt)
{
    // Bullet finds contacts within the detection margin on a coarse distance field whose normals
    // lean across each voxel, and holds particles at that margin. The exact distance at the
    // body's new pose gives the contact's plane instead; every plane is moved to a thickness off
    // the shape. Bullet solves the contacts already past their plane; those still
    // short of it are only kept from crossing it once Bullet is done (PkClothImpl::ProjectContacts).
    const btScalar margin = m_Body->getCollisionShape()->getMargin();
    const btScalar thickness = std::max(m_Thickness, kPkClothMinMargin);
    m_Contacts.clear();
    int kept = 0;
    for (int i = 0; i < m_Body->m_rcontacts.size(); ++i)
    {
        btSoftBody::RContact& contact = m_Body->m_rcontacts[i];
        const btCollisionObject* object = contact.m_cti.m_colObj;
        const btVector3& x = contact.m_node->m_x;
        // PkShapeDistance only lowers this value, so it must start infinite for every contact.
        btScalar distance = SIMD_INFINITY;
        btVector3 normal;
        // Starts from the field's normal, which stays in use if the shape can't be measured. The
        // body remains null unless that fallback is taken.
        Contact found{contact.m_node, contact.m_cti.m_normal, 0.0f, nullptr, btVector3(0, 0, 0)};
        if (PkShapeDistance(object->getCollisionShape(), object->getWorldTransform(), x, contact.m_node->m_q,
                            margin, m_Group, distance, normal))
        {
            if (!(distance < SIMD_INFINITY))
                continue; // no part of the shape meets this cloth
            found.normal = normal;
            // The surface lies at dot(normal, x) - distance, and the plane a thickness further
            // out. With the normal up, x at height 1.00, distance 0.03 and thickness 0.01, the
            // surface is at 0.97, the plane at 0.98 and the offset -0.98.
            found.offset = -(btDot(normal, x) - distance + thickness);
        }
        else
        {
            // The field's plane, found at the body's pose before its step.
            found.offset = contact.m_cti.m_offset + margin - thickness;
            found.body = btRigidBody::upcast(object);
            found.arm = contact.m_c1;
        }
        contact.m_cti.m_normal = found.normal;
        contact.m_cti.m_offset = found.offset;
        // Carries the fallback plane along with the body's motion over the step: 2 units per
        // second along the normal for 0.01 s lowers the offset by 0.02, which moves the plane out
        // by that much. Bullet's own copy was stored above without this shift.
        if (found.body != nullptr)
            found.offset -= btDot(found.body->getVelocityInLocalPoint(found.arm), found.normal) * dt;
        m_Contacts.push_back(found);
        // Compacts the array in place. kept never exceeds i, so no contact is overwritten before
        // it has been read.
        if (btDot(found.normal, x) + found.offset < 0.0f)
            m_Body->m_rcontacts[kept++] = contact;
    }
    m_Body->m_rcontacts.resize(kept);
}

void PkClothImpl::ProjectContacts()
{
    // Bullet's contact solve leaves particles inside shapes where the links pull harder: each
    // contact ends the step on its plane.
    for (const Contact& contact : m_Contacts)
    {
        btSoftBody::Node& node = *contact.node;
        // Negative when the particle is past the plane. With the normal up, offset -0.98 and
        // height 0.97 the depth is -0.01, and subtracting the normal times that lifts the particle
        // to 0.98.
        const btScalar depth = btDot(node.m_x, contact.normal) + contact.offset;
        if (depth >= 0.0f)
            continue;
        node.m_x -= contact.normal * depth;
        // Only the part of the velocity heading into the plane is removed; sliding along it and
        // moving away from it are left as they are.
        const btScalar approach = btDot(node.m_v, contact.normal);
        if (approach < 0.0f)
            node.m_v -= contact.normal * approach;
    }
}

// Keeps each particle within reach of its skinned target and out of a sphere behind it. The
// distance limit comes second, so it wins where the two disagree.
void PkClothImpl::ApplyConstraints(float dt)
{
    // Particles without a constrain position, such as copies added by tearing beyond the end of
    // that array, are left free.
    const size_t count = std::min((size_t)m_Body->m_nodes.size(), m_ConstrainPositions.size());
    if (count == 0 || m_Coefficients.size() < count || !(dt > 0.0f))
        return;
    // Normals are optional. Without a usable one the collision sphere is skipped and the distance
    // limit is centred on the target itself.
    const bool withNormals = m_ConstrainNormals.size() >= count;
    for (size_t i = 0; i < count; ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[(int)i];
        const Coefficients& k = m_Coefficients[i];
        const btVector3& target = m_ConstrainPositions[i];
        btVector3 normal(0, 0, 0);
        if (withNormals && m_ConstrainNormals[i].length2() > 1e-12f)
            normal = m_ConstrainNormals[i].normalized();
        btVector3 x = node.m_x;
        if (k.collisionSphereRadius > 0.0f && !normal.isZero())
        {
            // Behind the surface: the particle stays out of the sphere there.
            const btVector3 centre = target - normal * (k.collisionSphereDistance + k.collisionSphereRadius);
            const btVector3 offset = x - centre;
            const btScalar length = offset.length();
            if (length < k.collisionSphereRadius)
                x = centre + (length > 1e-6f ? offset / length : normal) * k.collisionSphereRadius;
        }
        // A maximum distance of zero or less pins the particle to its target, overriding the
        // sphere.
        if (k.maxDistance <= 0.0f)
            x = target;
        else
        {
            // The bias shifts the allowed sphere along the normal in units of its radius: -1 with
            // a maximum distance of 0.2 puts the centre 0.2 behind the target, so the particle
            // can't rise above it.
            const btVector3 centre = target + normal * (k.maxDistanceBias * k.maxDistance);
            const btVector3 offset = x - centre;
            const btScalar length = offset.length();
            if (length > k.maxDistance)
                x = centre + offset * (k.maxDistance / length);
        }
        if (x != node.m_x)
        {
            node.m_x = x;
            // The velocity is rebuilt from the whole move since the step's start, so the next
            // prediction doesn't carry on with the motion just corrected. Particles that weren't
            // moved keep theirs.
            node.m_v = (x - node.m_q) / dt;
        }
    }
}

// Sorts particles into cells as wide as the thickness, so a pair closer than that lies in the same
// or adjoining cells and 27 lookups per particle cover it. Only positions are corrected here, not
// velocities.
void PkClothImpl::SolveSelfCollision()
{
    const btScalar thickness = m_SelfCollisionThickness;
    if (!(thickness > 0.0f))
        return;
    const int count = m_Body->m_nodes.size();
    PkVector<std::pair<uint64_t, int>> cells((size_t)count);
    for (int i = 0; i < count; ++i)
    {
        const btVector3& x = m_Body->m_nodes[i].m_x;
        cells[(size_t)i] = {
            PkCellKey(PkCellOf(x.x(), thickness), PkCellOf(x.y(), thickness), PkCellOf(x.z(), thickness)), i};
    }
    std::sort(cells.begin(), cells.end());
    const btScalar squared = thickness * thickness;
    for (int i = 0; i < count; ++i)
    {
        btSoftBody::Node& a = m_Body->m_nodes[i];
        const int64_t cx = PkCellOf(a.m_x.x(), thickness), cy = PkCellOf(a.m_x.y(), thickness),
                      cz = PkCellOf(a.m_x.z(), thickness);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz)
                {
                    const uint64_t key = PkCellKey(cx + dx, cy + dy, cz + dz);
                    // Index 0 sorts before the other entries with this key, so the search lands on
                    // the first particle of the cell.
                    auto it = std::lower_bound(cells.begin(), cells.end(), std::pair<uint64_t, int>(key, 0));
                    for (; it != cells.end() && it->first == key; ++it)
                    {
                        const int j = it->second;
                        // A pair is met from both ends; handling it only from the lower index
                        // pushes it once and also skips the particle itself.
                        if (j <= i)
                            continue;
                        btSoftBody::Node& b = m_Body->m_nodes[j];
                        const btVector3 offset = b.m_x - a.m_x;
                        const btScalar length2 = offset.length2();
                        // Particles that lie this close in the rest shape are neighbours, not a fold.
                        if (length2 >= squared || length2 < 1e-18f ||
                            (m_RestPositions[(size_t)i] - m_RestPositions[(size_t)j]).length2() < squared)
                            continue;
                        const btScalar weights = a.m_im + b.m_im;
                        if (!(weights > 0.0f))
                            continue;
                        const btScalar length = std::sqrt(length2);
                        // Shares the missing gap by inverse mass. With thickness 0.02, a gap of
                        // 0.01 and inverse masses of 1, the push is 0.005 long and each particle
                        // moves that far, opening the gap to 0.02. A fixed particle has inverse
                        // mass 0 and stays, leaving the other to move the full way.
                        const btVector3 push = offset * ((thickness - length) / (length * weights));
                        a.m_x -= push * a.m_im;
                        b.m_x += push * b.m_im;
                    }
                }
    }
}

void PkClothImpl::Hold(float dt)
{
    if (m_Attachments.empty())
        return;
    const size_t before = m_Attachments.size();
    // The predicate does the holding as well as choosing what to drop. remove_if calls it exactly
    // once per attachment, so each holder is pulled once per attachment and step.
    m_Attachments.erase(
        std::remove_if(
            m_Attachments.begin(), m_Attachments.end(),
            [&](const Attachment& attachment)
            {
                btSoftBody::Node& node = m_Body->m_nodes[(int)attachment.node];
                const btVector3 held = ShapeWorld(*attachment.shape) * attachment.local;
                // Tested before the particle is moved back or the holder pulled, so an attachment
                // that tears in this step has no further effect on either.
                if ((attachment.flags & kPkClothAttachmentTearable) != 0 && IsOverstretched(attachment.node))
                    return true;
                PkActorImpl& holder = attachment.shape->GetActorImpl();
                if ((attachment.flags & kPkClothAttachmentTwoWay) != 0 && m_AttachmentResponse > 0.0f &&
                    holder.IsSimulated() && node.m_im > 0.0f)
                {
                    // The heavy particle's shift times its mass: the cloth's pull.
                    btRigidBody& body = holder.GetBody();
                    // Mass times shift over time, scaled by the response: inverse mass 0.5, a
                    // shift of 0.01, dt 0.02 and response 1 give an impulse of 1. Applied at the
                    // held point, it can also turn the holder.
                    body.applyImpulse((node.m_x - held) * (m_AttachmentResponse / (node.m_im * dt)),
                                      held - body.getCenterOfMassPosition());
                    // An impulse alone doesn't wake a sleeping body.
                    body.activate();
                }
                node.m_x = held;
                node.m_v = (held - node.m_q) / dt;
                return false;
            }),
        m_Attachments.end());
    if (m_Attachments.size() != before)
    {
        MarkAttached();
        UpdateMasses();
    }
}

// Compares the edges around one particle with their rest lengths. m_EdgesOfParticle holds the
// start of each particle's run in m_ParticleEdges, and the next entry ends it. A tear factor of 1
// or less turns the test off.
bool PkClothImpl::IsOverstretched(uint32_t particle) const
{
    if (!(m_AttachmentTearFactor > 1.0f) || particle + 1 >= m_EdgesOfParticle.size())
        return false;
    for (uint32_t k = m_EdgesOfParticle[particle]; k < m_EdgesOfParticle[particle + 1]; ++k)
    {
        const Edge& edge = m_Edges[m_ParticleEdges[k]];
        const btScalar rest = (m_RestPositions[edge.a] - m_RestPositions[edge.b]).length();
        const btScalar length =
            (m_Body->m_nodes[(int)edge.a].m_x - m_Body->m_nodes[(int)edge.b].m_x).length();
        if (rest > 0.0f && length > m_AttachmentTearFactor * rest)
            return true;
    }
    return false;
}

// Splits particles at edges stretched beyond the tear factor. At a factor of 1.5, an edge 0.1 long
// at rest tears at 0.16 but not at 0.14.
void PkClothImpl::Tear()
{
    if ((m_Flags & kPkClothTearable) == 0 || !m_Mesh->isTearable() || !(m_TearFactor > 1.0f))
        return;
    // One tear per particle and step: a split particle is free on one side before it may split
    // again.
    PkVector<uint8_t> torn((size_t)m_Body->m_nodes.size(), 0);
    bool any = false;
    for (const Edge& edge : m_Edges)
    {
        // A split adds one particle, so stopping here keeps the total within m_MaxParticles.
        if ((uint32_t)m_Body->m_nodes.size() >= m_MaxParticles)
            break;
        if (torn[edge.a] != 0 || torn[edge.b] != 0)
            continue;
        const btScalar rest = (m_RestPositions[edge.a] - m_RestPositions[edge.b]).length();
        const btScalar length =
            (m_Body->m_nodes[(int)edge.a].m_x - m_Body->m_nodes[(int)edge.b].m_x).length();
        if (!(rest > 0.0f) || length <= m_TearFactor * rest)
            continue;
        // The other end is tried only if the first can't split because its triangles all lie on
        // one side.
        if (SplitParticle(edge.a, edge.b) || SplitParticle(edge.b, edge.a))
        {
            torn[edge.a] = torn[edge.b] = 1;
            any = true;
        }
    }
    if (any)
    {
        // One rebuild covers all splits of this step, and UpdateMasses then replaces the
        // provisional mass that SplitParticle gave each copy.
        BuildLinks();
        UpdateMasses();
    }
}

// Cuts at a plane through the node, square to the edge. Triangles centred towards the other end go
// to a new copy of the node and the rest keep the old one. If either side would be empty, it
// returns false before changing anything.
bool PkClothImpl::SplitParticle(uint32_t node, uint32_t other)
{
    const btVector3 origin = m_Body->m_nodes[(int)node].m_x;
    const btVector3 across = m_Body->m_nodes[(int)other].m_x - origin;
    PkVector<uint32_t> far, near;
    for (uint32_t t = 0; t < (uint32_t)m_FaceOfTriangle.size(); ++t)
    {
        const uint32_t* corners = &m_Triangles[(size_t)t * 3];
        // A negative entry means the triangle has no Bullet face to rewire.
        if (m_FaceOfTriangle[t] < 0 || (corners[0] != node && corners[1] != node && corners[2] != node))
            continue;
        const btVector3 centre =
            (m_Body->m_nodes[(int)corners[0]].m_x + m_Body->m_nodes[(int)corners[1]].m_x +
             m_Body->m_nodes[(int)corners[2]].m_x) /
            3.0f;
        (btDot(centre - origin, across) > 0.0f ? far : near).push_back(t);
    }
    if (far.empty() || near.empty())
        return false;
    const int index = m_Body->m_nodes.size();
    m_Body->appendNode(origin, 1.0f);
    // Both references are taken after appendNode, which may reallocate the nodes and leave earlier
    // ones dangling.
    btSoftBody::Node& copy = m_Body->m_nodes[index];
    const btSoftBody::Node& source = m_Body->m_nodes[(int)node];
    copy.m_q = source.m_q;
    copy.m_v = source.m_v;
    copy.m_n = source.m_n;
    copy.m_material = source.m_material;
    // These arrays run parallel to the nodes and must grow with them. The copy takes over its
    // source's parent entry, so a copy of a copy still carries the same one.
    m_RestPositions.push_back(m_RestPositions[node]);
    m_Parents.push_back(m_Parents[node]);
    for (uint32_t t : far)
        for (int k = 0; k < 3; ++k)
            if (m_Triangles[(size_t)t * 3 + k] == node)
            {
                // The kit's index and Bullet's face pointer describe the same corner and have to
                // change together.
                m_Triangles[(size_t)t * 3 + k] = (uint32_t)index;
                m_Body->m_faces[m_FaceOfTriangle[t]].m_n[k] = &copy;
            }
    return true;
}

// Counts down while all free particles are slow and puts the cloth to sleep at zero. With 0.4 s
// left and steps of 0.02 s, that takes about 20 slow steps in a row.
void PkClothImpl::UpdateSleep(float dt)
{
    // Cloth that follows constrain positions follows them always: its shape may move at any time.
    if (!m_ConstrainPositions.empty())
        return;
    btScalar fastest = 0.0f;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        if (m_Body->m_nodes[i].m_im > 0.0f)
            fastest = std::max(fastest, m_Body->m_nodes[i].m_v.length2());
    if (fastest > m_SleepVelocity * m_SleepVelocity)
    {
        // Motion refills the counter to at least m_WakeUpCounter, while a longer time already set
        // is kept.
        m_WakeCounter = std::max(m_WakeCounter, m_WakeUpCounter);
        return;
    }
    m_WakeCounter -= dt;
    if (m_WakeCounter <= 0.0f)
        putToSleep();
}

// Copies the latest solved step to the receive buffers, once per Solve. Null outputs are skipped,
// and each count reports the entries that fit the buffer's limit, not the cloth's full number.
void PkClothImpl::WriteResults()
{
    if (!m_Written)
        return;
    m_Written = false;
    const uint32_t particles = (uint32_t)m_Body->m_nodes.size();
    const uint32_t vertices = std::min(particles, m_Receive.maxVertices);
    for (uint32_t i = 0; i < vertices; ++i)
    {
        const btSoftBody::Node& node = m_Body->m_nodes[(int)i];
        if (m_Receive.positions != nullptr)
            m_Receive.positions[i] = PkFromBt(node.m_x);
        // A particle whose normal has almost no length gets a default vector instead of a division
        // by nearly zero.
        if (m_Receive.normals != nullptr)
            m_Receive.normals[i] = node.m_n.length2() > 1e-12f ? PkFromBt(node.m_n.normalized()) : Vector3f();
    }
    if (m_Receive.numVertices != nullptr)
        *m_Receive.numVertices = vertices;
    const uint32_t indices = std::min((uint32_t)m_Triangles.size(), m_Receive.maxIndices);
    if (m_Receive.indices != nullptr)
        for (uint32_t i = 0; i < indices; ++i)
            m_Receive.indices[i] = (uint16_t)m_Triangles[i];
    if (m_Receive.numIndices != nullptr)
        *m_Receive.numIndices = indices;
    const uint32_t parents = std::min(particles, m_Receive.maxParentIndices);
    if (m_Receive.parentIndices != nullptr)
        for (uint32_t i = 0; i < parents; ++i)
            m_Receive.parentIndices[i] = (uint16_t)m_Parents[i];
    if (m_Receive.numParentIndices != nullptr)
        *m_Receive.numParentIndices = parents;
}
