/*
 * Turns the 2D physics messages a component receives into text that tests can compare.
 * InitializeClass ties the trigger messages to one handler and the collision messages to another,
 * and both append to static lists. The lists are shared by all recorders, so they show the order
 * of messages across objects, and their entries stay until a test clears them.
 */
#include "tests/Physics2D/Physics2DMessageRecorder.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Physics2DMessageRecorder, kConcreteClass,
                                            &Physics2DMessageRecorder::InitializeClass, nullptr, nullptr)

std::vector<std::string> Physics2DMessageRecorder::s_Log;
// Grows with collision messages only, so its indices differ from those of s_Log once a trigger
// message is logged.
std::vector<Physics2DMessageRecorder::CollisionView> Physics2DMessageRecorder::s_Collisions;
Collider2D* Physics2DMessageRecorder::s_DisableOnEnter = nullptr;

namespace
{
// Gives "(none)" for a null component and for one without a game object, so a log line keeps its
// three parts.
std::string Recorder2DName(const Component* component)
{
    const GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr ? gameObject->GetName() : "(none)";
}

void Recorder2DLogTrigger(Object* receiver, int messageID, MessageData& data)
{
    Physics2DMessageRecorder::s_Log.push_back(
        std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
        Recorder2DName(static_cast<Component*>(receiver)) + " " +
        Recorder2DName(static_cast<Collider2D*>(data.GetObject())));
}

void Recorder2DLogCollision(Object* receiver, int messageID, MessageData& data)
{
    // The payload is a raw pointer to a contact record, as the registration with
    // kCollision2DParameter promises.
    const ContactRecord2D& record = *reinterpret_cast<const ContactRecord2D*>(data.data);
    // A record names both colliders, and perspectiveA tells which side is being told. When it is
    // true the receiver is on side A, so the other collider is B.
    const Collider2D* other = record.perspectiveA ? record.colliderB : record.colliderA;
    const std::string name = GetMessageDispatchTable()->GetMessageName(messageID);
    Physics2DMessageRecorder::s_Log.push_back(name + " " + Recorder2DName(static_cast<Component*>(receiver)) +
                                              " " + Recorder2DName(other));
    // Copies the values out, so nothing here holds on to the record after the call.
    Physics2DMessageRecorder::s_Collisions.push_back({record.pointCount, record.relativeVelocity});
    if (Collider2D* collider = Physics2DMessageRecorder::s_DisableOnEnter;
        collider != nullptr && name == "OnCollisionEnter2D")
    {
        // Cleared before the collider is disabled, because disabling may send messages that come
        // back into this handler; it would then act a second time.
        Physics2DMessageRecorder::s_DisableOnEnter = nullptr;
        collider->SetEnabled(false);
    }
}
} // namespace

Physics2DMessageRecorder::Physics2DMessageRecorder(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode)
{
}

void Physics2DMessageRecorder::InitializeClass()
{
    // The last argument names the payload kind, and it must agree with the cast inside the handler
    // registered beside it.
    for (const EngineMessage* message : {&kOnTriggerEnter2D, &kOnTriggerStay2D, &kOnTriggerExit2D})
        RegisterEngineMessageHandler(kClassID, *message, &Recorder2DLogTrigger, Collider2D::kClassID);
    for (const EngineMessage* message : {&kOnCollisionEnter2D, &kOnCollisionStay2D, &kOnCollisionExit2D})
        RegisterEngineMessageHandler(kClassID, *message, &Recorder2DLogCollision, kCollision2DParameter);
}
