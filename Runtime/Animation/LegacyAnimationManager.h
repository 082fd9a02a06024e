#pragma once
// Every Animation component that is due for updating, in one of two lists: list 0 advances once
// per frame after the scripts' Update, list 1 (components that animate physics) in every fixed
// step. The animation module makes the one manager and calls it from its loop hook. A component
// may link and unlink itself and others while the manager walks a list: the walk takes the
// list's entries aside first and visits each at most once. Main thread only.

#include "Runtime/Objects/BehaviourListNode.h"

class Animation;

class LegacyAnimationManager
{
  public:
    enum ListKind : int
    {
        kFrameList = 0,
        kFixedStepList = 1,
    };

    LegacyAnimationManager() = default;
    // Unlinks every component.
    ~LegacyAnimationManager();
    LegacyAnimationManager(const LegacyAnimationManager&) = delete;
    LegacyAnimationManager& operator=(const LegacyAnimationManager&) = delete;

    void Link(Animation& animation, ListKind list);
    // Advances and applies every component of the list to the global time.
    void Update(ListKind list, double globalTime);
    bool IsEmpty(ListKind list) const { return m_Lists[list].IsEmpty(); }

  private:
    UpdateListHead<Animation> m_Lists[2];
};

// The installed manager, or null outside the player (no animation module installed).
LegacyAnimationManager* GetLegacyAnimationManager();
LegacyAnimationManager* SetLegacyAnimationManager(LegacyAnimationManager* manager);

// The loop hook: the fixed-step list inside a fixed step (the time manager says so), else the
// frame list, at the time manager's current time.
void LegacyAnimationUpdateHook();
