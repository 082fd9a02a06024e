/*
 * Turns recorded collision pairs into engine messages between game objects. Pairs hold instance
 * IDs rather than pointers, and each ID is looked up only when its message is about to be sent.
 */
#include "Runtime/Particles/Internal/ParticleCollisionMessages.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"

GameObject* GameObjectOfInstance(int32_t instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        return nullptr;
    if (object->IsDerivedFrom(GameObject::kClassID))
        return static_cast<GameObject*>(object);
    // The class is checked before the cast because static_cast checks nothing itself.
    return object->IsDerivedFrom(Component::kClassID) ? static_cast<Component*>(object)->GetGameObject()
                                                      : nullptr;
}

void AddParticleCollisionMessages(dynamic_array<ParticleCollisionMessage>& messages, int32_t first,
                                  int32_t second)
{
    messages.push_back(ParticleCollisionMessage{first, second});
    messages.push_back(ParticleCollisionMessage{second, first});
}

void SendParticleCollisionMessages(const dynamic_array<ParticleCollisionMessage>& messages)
{
    // Nothing may append to messages during this loop, as a reallocation would invalidate its
    // iterators.
    for (const ParticleCollisionMessage& message : messages)
    {
        // Looked up anew for each message: a handler run by an earlier one may have destroyed
        // either object.
        GameObject* receiver = GameObjectOfInstance(message.receiver);
        GameObject* other = GameObjectOfInstance(message.other);
        if (receiver == nullptr || other == nullptr)
            continue;
        MessageData data = MessageData::FromObject(other, GameObject::kClassID);
        receiver->SendEngineMessage(kOnParticleCollision, data);
    }
}
