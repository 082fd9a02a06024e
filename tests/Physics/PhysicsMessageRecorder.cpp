/*
 * Turns physics messages into plain text and numbers that tests can compare. InitializeClass
 * registers the handlers for this class; when a message reaches a recorder, its handler adds a
 * line to s_Log and, except for triggers, may add the details to a second list. All of these lists
 * are static, so recorders on different objects share them and their entries stand in order of
 * arrival. Nothing here empties them between tests.
 */
#include "tests/Physics/PhysicsMessageRecorder.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ManagedPhysicsRecords.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/Rigidbody.h"

// The class registration is given InitializeClass as a callback, so a test does not have to
// register the handlers itself.
VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(PhysicsMessageRecorder, kConcreteClass,
                                            &PhysicsMessageRecorder::InitializeClass, nullptr, nullptr)

uint32_t PhysicsMessageRecorder::s_HandledMask = kCollisionStayMessageMask | kCollisionEnterExitMessageMask;
// An entry holds the message name, the receiver's name and, where there is one, the other object's
// name, separated by spaces.
std::vector<std::string> PhysicsMessageRecorder::s_Log;
std::vector<PhysicsMessageRecorder::CollisionView> PhysicsMessageRecorder::s_Collisions;
std::vector<PhysicsMessageRecorder::ControllerHitView> PhysicsMessageRecorder::s_ControllerHits;
// Not owned. A test sets it to have a collider disabled from inside the next controller hit.
Collider* PhysicsMessageRecorder::s_DisableOnControllerHit = nullptr;
std::vector<float> PhysicsMessageRecorder::s_JointBreakImpulses;
std::vector<Vector3f> PhysicsMessageRecorder::s_Velocities;

namespace
{
// Accepts a null component and one without a game object, so the handlers can pass on what they
// get without checking it.
std::string PhysicsRecorderName(const Component* component)
{
    const GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr ? gameObject->GetName() : "(none)";
}

// The casts are unchecked. They hold because the handler is registered for this component class
// and with Collider as the parameter type.
void PhysicsRecorderLogTrigger(Object* receiver, int messageID, MessageData& data)
{
    PhysicsMessageRecorder::s_Log.push_back(
        std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
        PhysicsRecorderName(static_cast<Component*>(receiver)) + " " +
        PhysicsRecorderName(static_cast<Collider*>(data.GetObject())));
}

void PhysicsRecorderLogCollision(Object* receiver, int messageID, MessageData& data)
{
    // A missing record is still logged, as "(no record)", so it shows up as a wrong entry and not
    // as a crash.
    const PhysicsCollisionRecord* record = GetCollisionRecord(data);
    PhysicsMessageRecorder::CollisionView view;
    view.entry = std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
                 PhysicsRecorderName(static_cast<Component*>(receiver)) + " " +
                 (record != nullptr ? PhysicsRecorderName(record->GetOtherCollider()) : "(no record)");
    if (record != nullptr)
    {
        view.relativeVelocity = record->GetRelativeVelocity();
        view.contactCount = record->contacts.size();
        // A record may come without contacts. The normal then keeps its initial value, and
        // contactCount tells the two cases apart.
        if (!record->contacts.empty())
            view.firstNormal = record->GetContact(0).normal;
    }
    // The same text goes to both lists: s_Log keeps the order among all messages, s_Collisions
    // ties the numbers to their message.
    PhysicsMessageRecorder::s_Log.push_back(view.entry);
    PhysicsMessageRecorder::s_Collisions.push_back(view);
}

void PhysicsRecorderLogControllerHit(Object* receiver, int messageID, MessageData& data)
{
    const ControllerHitRecord* hit = reinterpret_cast<const ControllerHitRecord*>(data.data);
    PhysicsMessageRecorder::s_Log.push_back(
        std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
        PhysicsRecorderName(static_cast<Component*>(receiver)) + " " +
        PhysicsRecorderName(hit != nullptr ? hit->collider : nullptr));
    // Copies the values and not the pointer, so the view does not depend on how long the record
    // lives.
    if (hit != nullptr)
        PhysicsMessageRecorder::s_ControllerHits.push_back({hit->point, hit->normal, hit->moveLength});
    // Runs after the hit is logged, so the entry shows the collider as it was when it was hit.
    if (Collider* collider = PhysicsMessageRecorder::s_DisableOnControllerHit)
    {
        // Cleared before the call, so it works once: a further hit, even one sent while the
        // collider is being disabled, finds null.
        PhysicsMessageRecorder::s_DisableOnControllerHit = nullptr;
        collider->SetEnabled(false);
    }
}

void PhysicsRecorderLogJointBreak(Object* receiver, int messageID, MessageData& data)
{
    PhysicsMessageRecorder::s_Log.push_back(
        std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
        PhysicsRecorderName(static_cast<Component*>(receiver)));
    // Read as a float, to match the parameter type this handler is registered with.
    PhysicsMessageRecorder::s_JointBreakImpulses.push_back(data.GetFloat());
}
void PhysicsRecorderLogVelocity(Object* receiver, int messageID, MessageData& data)
{
    PhysicsMessageRecorder::s_Log.push_back(
        std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
        PhysicsRecorderName(static_cast<Component*>(receiver)));
    // Without a velocity the message still has its log line, so s_Velocities can be shorter than
    // the number of such lines.
    if (const Vector3f* velocity = reinterpret_cast<const Vector3f*>(data.data))
        PhysicsMessageRecorder::s_Velocities.push_back(*velocity);
}
} // namespace

PhysicsMessageRecorder::PhysicsMessageRecorder(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode)
{
}

void PhysicsMessageRecorder::InitializeClass()
{
    // The last argument names the type of the message's data and has to agree with how the handler
    // reads it, here as a Collider. Enter, stay and exit share one handler because the message
    // name in the entry tells them apart.
    RegisterEngineMessageHandler(kClassID, kOnTriggerEnter, &PhysicsRecorderLogTrigger, Collider::kClassID);
    RegisterEngineMessageHandler(kClassID, kOnTriggerStay, &PhysicsRecorderLogTrigger, Collider::kClassID);
    RegisterEngineMessageHandler(kClassID, kOnTriggerExit, &PhysicsRecorderLogTrigger, Collider::kClassID);
    RegisterEngineMessageHandler(kClassID, kOnCollisionEnter, &PhysicsRecorderLogCollision,
                                 kCollisionParameter);
    RegisterEngineMessageHandler(kClassID, kOnCollisionStay, &PhysicsRecorderLogCollision,
                                 kCollisionParameter);
    RegisterEngineMessageHandler(kClassID, kOnCollisionExit, &PhysicsRecorderLogCollision,
                                 kCollisionParameter);
    RegisterEngineMessageHandler(kClassID, kOnControllerColliderHit, &PhysicsRecorderLogControllerHit,
                                 kControllerHitParameter);
    RegisterEngineMessageHandler(kClassID, kOnJointBreak, &PhysicsRecorderLogJointBreak, kFloatParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidVelocityChange, &PhysicsRecorderLogVelocity,
                                 kVelocityChangeParameter);
}
