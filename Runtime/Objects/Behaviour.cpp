/*
 * Keeps a behaviour's manager registration in step with its enabled flag and its game object's
 * active state. Enabling, loading and deactivating all end in the two virtual register calls,
 * guarded by one added flag.
 */
#include "Runtime/Objects/Behaviour.h"

#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Behaviour, kAbstractClass, &Behaviour::InitializeClass, nullptr,
                                            &Behaviour::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(Behaviour)

Behaviour::Behaviour(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Behaviour::~Behaviour() = default;

void Behaviour::InitializeClass()
{
    CreateBehaviourManagers();
}

void Behaviour::CleanupClass()
{
    DestroyBehaviourManagers();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    m_Enabled = enabled ? 1 : 0;
    GameObject* gameObject = GetGameObject();
    // Without a game object the behaviour counts as inactive.
    SyncManagerRegistration(gameObject != nullptr && gameObject->IsActiveInHierarchy());
}

void Behaviour::SyncManagerRegistration(bool active)
{
    if (active)
    {
        // Compared as flags: a stored byte other than 0 or 1 must not register twice.
        if (IsAddedToManager() == GetEnabled())
            return;
        if (GetEnabled())
        {
            // Set before the virtual call, so a nested sync sees the new state and doesn't
            // register twice.
            m_IsAddedToManager = 1;
            RegisterWithManager();
        }
        else
        {
            m_IsAddedToManager = 0;
            UnregisterFromManager();
        }
    }
    else if (IsAddedToManager())
    {
        // Leaves whatever the enabled flag says, since an inactive game object rules out
        // registration.
        m_IsAddedToManager = 0;
        UnregisterFromManager();
    }
}

void Behaviour::FinishLoading(int mode)
{
    Component::FinishLoading(mode);
    GameObject* gameObject = GetGameObject();
    SyncManagerRegistration(gameObject != nullptr && gameObject->IsActiveInHierarchy());
}

void Behaviour::Deactivate(DeactivateOperation operation)
{
    Component::Deactivate(operation);
    // The guard makes repeated deactivation harmless: the second call finds the flag at 0.
    if (IsAddedToManager())
    {
        m_IsAddedToManager = 0;
        UnregisterFromManager();
    }
}
