/*
 * Advances the legacy Animation components kept in two lists. The loop hook picks the list that
 * fits the current step and passes the global time to Update, which visits the components one by
 * one. The installed manager is a plain global pointer that the setter swaps without deleting the
 * previous one.
 */
#include "Runtime/Animation/LegacyAnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Services/TimeManager.h"

namespace
{
LegacyAnimationManager* s_Manager = nullptr;
} // namespace

LegacyAnimationManager* GetLegacyAnimationManager()
{
    return s_Manager;
}

LegacyAnimationManager* SetLegacyAnimationManager(LegacyAnimationManager* manager)
{
    LegacyAnimationManager* previous = s_Manager;
    s_Manager = manager;
    return previous;
}

LegacyAnimationManager::~LegacyAnimationManager()
{
    m_Lists[kFrameList].Clear();
    m_Lists[kFixedStepList].Clear();
}

void LegacyAnimationManager::Link(Animation& animation, ListKind list)
{
    m_Lists[list].PushBack(animation.GetManagerNode());
}

void LegacyAnimationManager::Update(ListKind list, double globalTime)
{
    UpdateListHead<Animation>& target = m_Lists[list];
    UpdateListHead<Animation> pending;
    pending.SpliceBack(target);
    while (UpdateListNode<Animation>* node = pending.GetFirst())
    {
        // The node returns to its list before its component runs, and is not touched after that
        // call, so a component may unlink itself there. One linked meanwhile joins target, not
        // pending, and waits for the next Update.
        target.PushBack(*node);
        node->GetOwner()->AdvanceAndApply(globalTime);
    }
}

void LegacyAnimationUpdateHook()
{
    LegacyAnimationManager* manager = GetLegacyAnimationManager();
    if (manager == nullptr)
        return;
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the frame list is taken.
    const bool fixedStep = time != nullptr && time->IsInFixedStep();
    manager->Update(fixedStep ? LegacyAnimationManager::kFixedStepList : LegacyAnimationManager::kFrameList,
                    GetAnimationGlobalTime());
}
