/*
 * Ties a component to its owner: its name, active state and engine messages come from or go to the
 * game object that m_GameObject resolves to. Without an owner the component counts as inactive,
 * answers with its class name, and drops messages and renames. CheckConsistency mends a link that
 * runs one way, from the component to an owner that does not list it.
 */
#include "Runtime/Objects/Component.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(Component, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Component)

Component::Component(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Component::~Component() = default;

GameObject* Component::GetGameObject() const
{
    return m_GameObject.Get();
}

void Component::SetGameObjectInternal(GameObject* gameObject)
{
    m_GameObject.Set(gameObject);
}

bool Component::IsActiveInHierarchy() const
{
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Component::SendEngineMessage(const EngineMessage& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendEngineMessage(message, data);
}

const char* Component::GetName() const
{
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : GetClassName().c_str();
}

// Renames the whole game object, so its other components that use this GetName report the new name
// too.
void Component::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* gameObject = GetGameObject();
    // An index of 0 or above means the owner already lists this component, so there is nothing to
    // mend.
    if (gameObject == nullptr || gameObject->GetComponentIndex(this) >= 0)
        return;
    ErrorStringObject(FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.",
                                   GetClassName().c_str()),
                      gameObject->GetInstanceID());
    gameObject->AddComponentInternal(this);
}
