/*
 * Turns recorded triggers, collisions and joint breaks into engine messages. Deliver moves the
 * three lists into locals and works through them in that order, with immediate destruction
 * forbidden while handlers run, because trigger and collision records hold plain pointers to
 * components. A collision message carries the address of its record; the receiver gets it back
 * through GetCollisionRecord and reads it from the side that Deliver set just before sending.
 */
#include "Runtime/Physics/PhysicsReports.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/Rigidbody.h"

#include <utility>

namespace
{
void PhysicsReportSendTrigger(Component* receiver, const EngineMessage& message, Collider* other)
{
    GameObject* gameObject = receiver != nullptr ? receiver->GetGameObject() : nullptr;
    if (gameObject == nullptr || other == nullptr)
        return;
    MessageData data = MessageData::FromObject(other, Collider::kClassID);
    gameObject->SendEngineMessage(message, data);
}

// Restores what immediate destruction was allowed to be on every way out.
class PhysicsReportDestroyGuard
{
  public:
    PhysicsReportDestroyGuard() : m_Previous(IsImmediateDestroyForbidden())
    {
        SetImmediateDestroyForbidden(true);
    }
    ~PhysicsReportDestroyGuard() { SetImmediateDestroyForbidden(m_Previous); }

  private:
    // The earlier value is kept rather than assumed false: if one delivery runs inside another,
    // the inner guard puts back true and the outer one stays protected.
    bool m_Previous;
};
} // namespace

const PhysicsCollisionRecord* GetCollisionRecord(const MessageData& data)
{
    if (data.type != kCollisionParameter)
        return nullptr;
    // The record lives in a local list of Deliver, so the pointer must not be kept after the
    // handler returns.
    return reinterpret_cast<const PhysicsCollisionRecord*>(data.data);
}

// Works on a copy, so the stored contact stays as side 0 sees it. For side 1 a stored normal of
// (0, 1, 0) is returned as (0, -1, 0), with the two colliders exchanged. The index must be below
// the number of contacts.
PhysicsContactPoint PhysicsCollisionRecord::GetContact(size_t i) const
{
    PhysicsContactPoint contact = contacts[i];
    if (side == 1)
    {
        std::swap(contact.colliders[0], contact.colliders[1]);
        contact.normal = -contact.normal;
    }
    return contact;
}

void PhysicsReports::Clear()
{
    m_Triggers.clear();
    m_Collisions.clear();
    m_JointBreaks.clear();
}

void PhysicsReports::Deliver()
{
    if (IsEmpty())
        return;
    PhysicsReportDestroyGuard guard;
    // Scripts may cause new reports (a zero step from a handler); deliver only what is here now.
    dynamic_array<PhysicsTriggerRecord> triggers(MemoryLabel::Physics);
    dynamic_array<PhysicsCollisionRecord> collisions(MemoryLabel::Physics);
    dynamic_array<PhysicsJointBreakRecord> jointBreaks(MemoryLabel::Physics);
    // The swap leaves the members empty for new reports. Appending to a list while it is being
    // walked could move its storage under the loop.
    std::swap(triggers, m_Triggers);
    std::swap(collisions, m_Collisions);
    std::swap(jointBreaks, m_JointBreaks);
    for (const PhysicsTriggerRecord& record : triggers)
    {
        const EngineMessage& message = record.status == kPkTriggerOnLeave   ? kOnTriggerExit
                                       : record.status == kPkTriggerOnEnter ? kOnTriggerEnter
                                                                            : kOnTriggerStay;
        Collider* a = record.trigger;
        Collider* b = record.other;
        Component* bodyA = a->GetAttachedRigidbody() != nullptr ? (Component*)a->GetAttachedRigidbody() : a;
        Component* bodyB = b->GetAttachedRigidbody() != nullptr ? (Component*)b->GetAttachedRigidbody() : b;
        // Example: a has no body and b is a solid collider on a child of a body's object. Then a's
        // object hears of b and the body's object hears of a, but b's own object hears nothing.
        // Were b a trigger too, its object would be told as well.
        PhysicsReportSendTrigger(a, message, b);
        PhysicsReportSendTrigger(bodyB, message, a);
        if (b->GetGameObject() != bodyB->GetGameObject() && b->GetIsTrigger())
            PhysicsReportSendTrigger(b, message, a);
        // Told only when the body sits on another object than a; otherwise the same object would
        // get the message twice.
        if (a->GetGameObject() != bodyA->GetGameObject())
            PhysicsReportSendTrigger(bodyA, message, b);
    }
    // One record can have several event bits set; the order of this table then decides the order
    // of its messages: enter, exit, stay.
    static const struct
    {
        uint32_t event;
        const EngineMessage* message;
    } kPhysicsReportEvents[] = {{kPkNotifyOnStartTouch, &kOnCollisionEnter},
                                {kPkNotifyOnEndTouch, &kOnCollisionExit},
                                {kPkNotifyOnTouch, &kOnCollisionStay}};
    for (PhysicsCollisionRecord& record : collisions)
        for (const auto& event : kPhysicsReportEvents)
        {
            if ((record.events & event.event) == 0)
                continue;
            for (uint8_t side = 0; side < 2; ++side)
            {
                // Must be set before sending, since the receiver's view of the other body, the
                // velocity and the contacts depends on it. Both sides get the same record, one
                // after the other.
                record.side = side;
                // The body's object is preferred; a collider's own object is told only when that
                // side has no body.
                Component* receiver = record.bodies[side] != nullptr ? (Component*)record.bodies[side]
                                                                     : (Component*)record.colliders[side];
                GameObject* gameObject = receiver != nullptr ? receiver->GetGameObject() : nullptr;
                if (gameObject == nullptr)
                    continue;
                MessageData data;
                data.type = kCollisionParameter;
                data.data = reinterpret_cast<intptr_t>(&record);
                gameObject->SendEngineMessage(*event.message, data);
            }
        }
    // A broken joint's game object hears of it, then the joint component goes.
    for (const PhysicsJointBreakRecord& record : jointBreaks)
    {
        // Looked up by ID because a handler run earlier in this delivery may have removed the
        // joint.
        Object* found = record.jointInstanceID != 0 ? Object::IDToPointer(record.jointInstanceID) : nullptr;
        Joint* joint =
            found != nullptr && found->IsDerivedFrom(Joint::kClassID) ? static_cast<Joint*>(found) : nullptr;
        if (joint == nullptr)
            continue;
        // An inactive object is not told, but its broken joint is still removed below.
        if (GameObject* gameObject = joint->GetGameObject();
            gameObject != nullptr && gameObject->IsActiveInHierarchy())
        {
            MessageData data = MessageData::FromFloat(record.impulse);
            gameObject->SendEngineMessage(kOnJointBreak, data);
        }
        // The handler just called may itself have destroyed or detached the joint, so the ID is
        // resolved again before the pointer is used.
        if (Object::IDToPointer(record.jointInstanceID) == joint && joint->GetGameObject() != nullptr)
        {
            // The ban is lifted for this one call only and returns before the next record's
            // handler runs.
            SetImmediateDestroyForbidden(false);
            DestroyObjectImmediate(joint);
            SetImmediateDestroyForbidden(true);
        }
    }
}
