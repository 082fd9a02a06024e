/*
 * Turns Box2D's contact callbacks into enter, stay and exit messages. During a step, BeginContact,
 * PreSolve and EndContact only update the pair records in m_Contacts, because the world is locked
 * then and handlers could not change it. DispatchContacts later copies the records due for a
 * message into m_Queue and sends from there. Colliders and bodies that go away while handlers run
 * are erased from m_Contacts and marked as dropped in m_Queue, so both containers have to be kept
 * in step.
 */
#include "Runtime/Physics2D/CollisionListener2D.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace
{
// The pointer is the one Collider2D stores when it creates the fixture; callers ignore contacts
// where it is null.
Collider2D* FixtureCollider2D(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Lets EndContact tell a pair that came apart from one that lost a collider through deactivation
// or disabling.
bool ColliderLive2D(const Collider2D* collider)
{
    return collider->GetGameObject() != nullptr && collider->IsActiveInHierarchy() && collider->GetEnabled();
}

// The velocity of a point on a rotating body is its linear velocity plus the spin times the offset
// from the centre of mass, turned by 90 degrees. With velocity (1, 0), spin 2 and a point 3 above
// the centre, the result is (1 - 2 * 3, 0) = (-5, 0). A missing body counts as the ground.
b2Vec2 VelocityAt2D(const Rigidbody2D* body, const b2Vec2& point)
{
    const b2Body* b2 =
        body != nullptr && body->GetBody() != nullptr ? body->GetBody() : GetStaticGroundBody();
    if (b2 == nullptr)
        return b2Vec2(0.0f, 0.0f);
    const b2Vec2 velocity = b2->GetLinearVelocity();
    const float omega = b2->GetAngularVelocity();
    const b2Vec2 center = b2->GetWorldCenter();
    return b2Vec2(velocity.x - omega * (point.y - center.y), velocity.y + omega * (point.x - center.x));
}

void Deliver2D(Component* receiver, const EngineMessage& message, MessageData& data)
{
    GameObject* gameObject = receiver != nullptr ? receiver->GetGameObject() : nullptr;
    if (gameObject != nullptr)
        gameObject->SendEngineMessage(message, data);
}
} // namespace

// Sorting by instance ID gives a pair one key whichever way round Box2D reports it: IDs 12 and 7
// give (7, 12) in both orders. The key's order is independent of the record's A and B, which
// follow the contact that started the record.
CollisionListener2D::Key CollisionListener2D::MakeKey(const Collider2D* a, const Collider2D* b)
{
    return a->GetInstanceID() <= b->GetInstanceID() ? Key(a, b) : Key(b, a);
}

ContactRecord2D* CollisionListener2D::Find(b2Contact* contact)
{
    const Collider2D* a = FixtureCollider2D(contact->GetFixtureA());
    const Collider2D* b = FixtureCollider2D(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return nullptr;
    auto found = m_Contacts.find(MakeKey(a, b));
    return found != m_Contacts.end() ? &found->second : nullptr;
}

const ContactRecord2D* CollisionListener2D::FindRecord(const Collider2D* a, const Collider2D* b) const
{
    auto found = m_Contacts.find(MakeKey(a, b));
    return found != m_Contacts.end() ? &found->second : nullptr;
}

void CollisionListener2D::Clear()
{
    m_Contacts.clear();
    m_Queue.clear();
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    Collider2D* a = FixtureCollider2D(contact->GetFixtureA());
    Collider2D* b = FixtureCollider2D(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    // An unknown pair gets a fresh record here, whose default state is dropped, so it falls
    // through to the setup below.
    ContactRecord2D& record = m_Contacts[MakeKey(a, b)];
    if (record.state == kContact2DNew || record.state == kContact2DContinuing)
    {
        // Colliders with several fixtures can touch through several contacts at once. If two
        // fixture pairs touch, the count is 2, and only the second EndContact ends the pair.
        ++record.touchingCount;
        return;
    }
    // Both values are read before the record is reset below. A kept-alive pair comes from rebuilt
    // fixtures and resumes as continuing; its reported flag is carried over so that a later
    // separation still sends an exit.
    const bool continuing = record.state == kContact2DKeptAlive;
    const bool reported = continuing && record.reported;
    record = ContactRecord2D();
    record.rigidbodyA = a->GetAttachedRigidbody();
    record.rigidbodyB = b->GetAttachedRigidbody();
    record.colliderA = a;
    record.colliderB = b;
    record.touchingCount = 1;
    record.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record.state = continuing ? kContact2DContinuing : kContact2DNew;
    record.reported = reported;
}

// Box2D calls this for touching contacts that are not sensors, so trigger records keep their empty
// points and normal. When a pair has several contacts, the last one processed sets the geometry.
void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    ContactRecord2D* record = Find(contact);
    if (record == nullptr || (record->state != kContact2DNew && record->state != kContact2DContinuing &&
                              record->state != kContact2DKeptAlive))
        return;
    const b2Manifold* manifold = contact->GetManifold();
    // Only the first pointCount entries of points and separations are meaningful, though both
    // slots are copied.
    record->pointCount = manifold->pointCount;
    b2WorldManifold world;
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const b2Fixture* fixtureB = contact->GetFixtureB();
    world.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                     fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    record->normal = Vector2f(world.normal.x, world.normal.y);
    for (int i = 0; i < 2; ++i)
    {
        record->points[i] = Vector2f(world.points[i].x, world.points[i].y);
        record->separations[i] = world.separations[i];
    }
    // Velocities of the record's own sides: A and B are in the record's order, which need not be
    // the contact's.
    const b2Vec2 point = world.points[0];
    const b2Vec2 velocityA = VelocityAt2D(record->rigidbodyA, point);
    const b2Vec2 velocityB = VelocityAt2D(record->rigidbodyB, point);
    record->relativeVelocity = Vector2f(velocityB.x - velocityA.x, velocityB.y - velocityA.y);
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    Collider2D* a = FixtureCollider2D(contact->GetFixtureA());
    Collider2D* b = FixtureCollider2D(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    auto found = m_Contacts.find(MakeKey(a, b));
    if (found == m_Contacts.end())
        return;
    ContactRecord2D& record = found->second;
    if (--record.touchingCount > 0)
        return;
    // Both colliders are still live, so either the shapes separated or the fixtures are being
    // rebuilt. The dropped and kept-alive states set by DestroyFixtures mark the rebuild and must
    // survive until BeginContact or the next dispatch.
    if (ColliderLive2D(a) && ColliderLive2D(b))
    {
        if (record.state == kContact2DDropped || record.state == kContact2DKeptAlive)
            return;
        // A pair that touched and parted between two dispatches was never reported, so it
        // disappears without an enter or an exit.
        if (record.reported)
            record.state = kContact2DEnded;
        else
            m_Contacts.erase(found);
        return;
    }
    // One side is no longer live; the next dispatch discards the record without an exit message.
    record.state = kContact2DDropped;
}

// Dropped records are not revived. Queued copies become dropped whatever state is passed, since
// they describe fixtures that are about to go.
void CollisionListener2D::SetColliderContactsState(const Collider2D* collider, int state)
{
    for (auto& [key, record] : m_Contacts)
        if (record.state != kContact2DDropped &&
            (record.colliderA == collider || record.colliderB == collider))
            record.state = state;
    for (ContactRecord2D& queued : m_Queue)
        if (queued.colliderA == collider || queued.colliderB == collider)
            queued.state = kContact2DDropped;
}

void CollisionListener2D::RemoveColliderContacts(const Collider2D* collider)
{
    for (auto it = m_Contacts.begin(); it != m_Contacts.end();)
        it = it->second.colliderA == collider || it->second.colliderB == collider ? m_Contacts.erase(it)
                                                                                  : std::next(it);
    for (ContactRecord2D& queued : m_Queue)
        if (queued.colliderA == collider || queued.colliderB == collider)
            queued.state = kContact2DDropped;
}

// Records store the rigidbody pointers found at first touch, so they are erased by those pointers,
// not by the colliders' present bodies.
void CollisionListener2D::RemoveRigidbodyContacts(const Rigidbody2D* body)
{
    for (auto it = m_Contacts.begin(); it != m_Contacts.end();)
        it = it->second.rigidbodyA == body || it->second.rigidbodyB == body ? m_Contacts.erase(it)
                                                                            : std::next(it);
    for (ContactRecord2D& queued : m_Queue)
        if (queued.rigidbodyA == body || queued.rigidbodyB == body)
            queued.state = kContact2DDropped;
}

// Runs in two passes, because handlers may destroy colliders and so erase from m_Contacts, which
// must not happen while it is being iterated. A lasting pair is queued as new at the first
// dispatch and as continuing at later ones, then as ended once after separation.
void CollisionListener2D::DispatchContacts()
{
    m_Queue.clear();
    for (auto it = m_Contacts.begin(); it != m_Contacts.end();)
    {
        ContactRecord2D& record = it->second;
        switch (record.state)
        {
        case kContact2DDropped:
            it = m_Contacts.erase(it);
            continue;
        case kContact2DKeptAlive:
            // No BeginContact followed the rebuild, so the pair no longer touches and gets its
            // exit now. The state is changed before the copy so that the queue sees it as ended.
            record.state = kContact2DEnded;
            [[fallthrough]];
        case kContact2DEnded:
            m_Queue.push_back(record);
            it = m_Contacts.erase(it);
            continue;
        default:
        {
            record.reported = true;
            const bool bothAsleep =
                record.rigidbodyA != nullptr && record.rigidbodyB != nullptr &&
                record.rigidbodyA->GetBody() != nullptr && record.rigidbodyB->GetBody() != nullptr &&
                !record.rigidbodyA->GetBody()->IsAwake() && !record.rigidbodyB->GetBody()->IsAwake();
            // Stay messages pause while both bodies sleep, but an enter is sent regardless. A side
            // without a rigidbody never counts as asleep.
            if (record.state != kContact2DContinuing || !bothAsleep)
                m_Queue.push_back(record);
            // Set after the copy: the queued record must still say new, or the enter would go out
            // as a stay.
            record.state = kContact2DContinuing;
            ++it;
        }
        }
    }

    const Physics2DSettings* settings = GetPhysics2DSettings();
    const bool deleteStops = settings == nullptr || settings->GetDeleteStopsCallbacks();
    // Handlers may drop records from the queue's copies (their state becomes 0) but never add to
    // it: the queue is only filled above.
    for (size_t i = 0; i < m_Queue.size(); ++i)
    {
        const int state = m_Queue[i].state;
        const bool enter = state == kContact2DNew, exit = state == kContact2DEnded;
        const bool trigger = m_Queue[i].trigger;
        const EngineMessage& message = trigger ? (enter  ? kOnTriggerEnter2D
                                                  : exit ? kOnTriggerExit2D
                                                         : kOnTriggerStay2D)
                                               : (enter  ? kOnCollisionEnter2D
                                                  : exit ? kOnCollisionExit2D
                                                         : kOnCollisionStay2D);
        // The receivers are taken from a copy, while m_Queue[i] stays the live entry in which
        // handlers' drops show up.
        const ContactRecord2D snapshot = m_Queue[i];
        Component* receivers[4] = {snapshot.rigidbodyA, snapshot.colliderA, snapshot.rigidbodyB,
                                   snapshot.colliderB};
        // When the collider sits on its rigidbody's own game object, that object would get the
        // message twice. A collider on a child object keeps its own delivery.
        if (snapshot.rigidbodyA != nullptr &&
            snapshot.rigidbodyA->GetGameObject() == snapshot.colliderA->GetGameObject())
            receivers[1] = nullptr;
        if (snapshot.rigidbodyB != nullptr &&
            snapshot.rigidbodyB->GetGameObject() == snapshot.colliderB->GetGameObject())
            receivers[3] = nullptr;
        bool delivered = false;
        for (int r = 0; r < 4; ++r)
        {
            if (receivers[r] == nullptr)
                continue;
            // After at least one delivery, a handler may have dropped the pair; with the setting
            // on, or without settings, the remaining receivers are then skipped.
            if (delivered && deleteStops && m_Queue[i].state == kContact2DDropped)
                break;
            const bool sideA = r < 2;
            if (trigger)
            {
                // A trigger handler is given the collider on the opposite side.
                Collider2D* other = sideA ? snapshot.colliderB : snapshot.colliderA;
                MessageData data = MessageData::FromObject(other, Collider2D::kClassID);
                Deliver2D(receivers[r], message, data);
            }
            else
            {
                // The handler gets a pointer to this shared entry, so the side is set anew before
                // each delivery. The pointer is good only during dispatch, as the queue is cleared
                // at the end.
                m_Queue[i].perspectiveA = sideA;
                MessageData data;
                data.type = kCollision2DParameter;
                data.data = reinterpret_cast<intptr_t>(&m_Queue[i]);
                Deliver2D(receivers[r], message, data);
            }
            delivered = true;
        }
    }
    m_Queue.clear();
}
