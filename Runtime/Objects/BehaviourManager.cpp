/*
 * Keeps one pointer per behaviour manager, creates and destroys the objects behind them, and ties
 * each RunPass to the Behaviour method that CommonUpdate is instantiated with. The getters
 * dereference their pointer unchecked, so they may be called only between CreateBehaviourManagers
 * and DestroyBehaviourManagers.
 */
#include "Runtime/Objects/BehaviourManager.h"

#include "Runtime/Objects/Behaviour.h"

#include <new>

namespace
{
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;

template <class T> void Create(T*& manager)
{
    if (manager)
        return;
    void* memory = AllocateWithLabel(sizeof(T), 16, MemoryLabel::BaseObject);
    if (!memory)
        throw std::bad_alloc();
    manager = new (memory) T();
}

template <class T> void Destroy(T*& manager)
{
    if (!manager)
        return;
    // The object was built with placement new, so its destructor is called by hand before the
    // storage goes back under the label it was allocated with.
    manager->~T();
    FreeWithLabel(manager, MemoryLabel::BaseObject);
    // Null makes a second Destroy do nothing and lets a later Create build a new manager.
    manager = nullptr;
}
} // namespace

void BehaviourManager::RunPass()
{
    CommonUpdate<&Behaviour::Update>();
}

void FixedBehaviourManager::RunPass()
{
    CommonUpdate<&Behaviour::FixedUpdate>();
}

void LateBehaviourManager::RunPass()
{
    CommonUpdate<&Behaviour::LateUpdate>();
}

void UpdateManager::RunPass()
{
    CommonUpdate<&Behaviour::Update>();
}

BehaviourManager& GetBehaviourManager()
{
    return *s_BehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_FixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *s_LateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *s_UpdateManager;
}

void CreateBehaviourManagers()
{
    Create(s_BehaviourManager);
    Create(s_FixedBehaviourManager);
    Create(s_LateBehaviourManager);
    Create(s_UpdateManager);
}

void DestroyBehaviourManagers()
{
    Destroy(s_BehaviourManager);
    Destroy(s_FixedBehaviourManager);
    Destroy(s_LateBehaviourManager);
    Destroy(s_UpdateManager);
}
