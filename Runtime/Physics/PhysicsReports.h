#pragma once

// What the kit reports from fetchResults is only recorded here (TriggerMessage, ContactMessage and
// BrokenJointMessage append to the lists); after the step the records are delivered as script
// messages, so no script runs inside the kit.

#include "Platform/PhysicsKit/PkReports.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Physics/BrokenJointMessage.h"
#include "Runtime/Physics/ContactMessage.h"
#include "Runtime/Physics/TriggerMessage.h"

#include <cstdint>

class Collider;
class Rigidbody;
struct MessageData;

struct PhysicsContactPoint
{
    Collider* colliders[2] = {nullptr, nullptr}; // null for a shape the kit reports deleted
    Vector3f point;
    Vector3f normal; // from side 1 towards side 0
};

// One reported actor pair. The message's receiver reads it through the side being told.
struct PhysicsCollisionRecord
{
    uint32_t events = 0; // PkContactPairFlag bits
    uint8_t side = 0;
    Rigidbody* bodies[2] = {nullptr, nullptr};
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f sumNormalForce;
    Vector3f sumFrictionForce;
    Vector3f relativeVelocity; // of actor 0 minus actor 1
    dynamic_array<PhysicsContactPoint> contacts{MemoryLabel::Physics};

    // The other side as the side being told sees it.
    Rigidbody* GetOtherRigidbody() const { return bodies[1 - side]; }
    Collider* GetOtherCollider() const { return colliders[1 - side]; }
    Vector3f GetRelativeVelocity() const { return side == 0 ? -relativeVelocity : relativeVelocity; }
    // Contact i with this side's collider first and the normal pointing at this side.
    PhysicsContactPoint GetContact(size_t i) const;
};

// The record a collision message carries (kCollisionParameter).
const PhysicsCollisionRecord* GetCollisionRecord(const MessageData& data);

struct PhysicsTriggerRecord
{
    uint32_t status = 0; // PkTriggerStatus
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

// A joint the kit broke: the breaking impulse and the joint component (0 without one).
struct PhysicsJointBreakRecord
{
    float impulse = 0.0f;
    int32_t jointInstanceID = 0;
};

// The records the three kit reports append to, and their delivery.
class PhysicsReports final
{
  public:
    TriggerMessage& GetTriggerMessage() { return m_TriggerMessage; }
    ContactMessage& GetContactMessage() { return m_ContactMessage; }
    BrokenJointMessage& GetBrokenJointMessage() { return m_BrokenJointMessage; }

    // Sends the recorded messages in order of arrival, then forgets them.
    void Deliver();
    void Clear();
    bool IsEmpty() const { return m_Triggers.empty() && m_Collisions.empty() && m_JointBreaks.empty(); }

  private:
    dynamic_array<PhysicsTriggerRecord> m_Triggers{MemoryLabel::Physics};
    dynamic_array<PhysicsCollisionRecord> m_Collisions{MemoryLabel::Physics};
    dynamic_array<PhysicsJointBreakRecord> m_JointBreaks{MemoryLabel::Physics};
    TriggerMessage m_TriggerMessage{m_Triggers};
    ContactMessage m_ContactMessage{m_Collisions};
    BrokenJointMessage m_BrokenJointMessage{m_JointBreaks};
};
