#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/Objects/EngineMessages.h"

VORNA_IMPLEMENT_OBJECT_CLASS(RuntimeAnimatorController, kAbstractClass)

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_UserList(this), m_DependencyList(this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    NotifyUsersOfDestruction();
    m_DependencyList.Clear();
    m_UserList.Clear();
}

void RuntimeAnimatorController::NotifyUsersOfDestruction()
{
    if (m_DestructionNotified)
        return;
    m_DestructionNotified = true;
    NotifyUsers(kOnDidModifyAnimatorController);
}

void RuntimeAnimatorController::UpdateDependencies()
{
    m_DependencyList.Clear();
    const ClipList clips = GetDependencyClips();
    m_DependencyList.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Dereference())
            clip->AddObjectUser(m_DependencyList);
}
