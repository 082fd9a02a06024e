#pragma once

// The per-pass lists of behaviours to call, by order key (ascending). Each key has an active
// list and a pending list; behaviours join the pending list and are first called in the next
// pass. A pass walks each key's active list through a temporary head, so a behaviour that
// leaves during the pass (disabled, deactivated, destroyed) is simply unlinked and, if not
// reached yet, not called. Main thread only.

#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Objects/BehaviourListNode.h"

#include <functional>
#include <map>

class BaseBehaviourManager
{
  public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // Unlinks every entry; behaviours still alive keep valid, unlinked entries.
    virtual ~BaseBehaviourManager();

    // Calls each active behaviour's operation for this manager.
    virtual void RunPass() = 0;

    // Links the entry at the end of the key's pending list (out of any list it was in).
    void AddBehaviour(BehaviourListNode& node, int order);
    // Appends every key's pending entries to the end of its active list.
    void IntegrateLists();

  protected:
    template <void (Behaviour::*Operation)()> void CommonUpdate();

  private:
    struct Lists
    {
        UpdateListHead<Behaviour> active;
        UpdateListHead<Behaviour> pending;
    };
    typedef std::map<int, Lists, std::less<int>,
                     StlLabelledAllocator<std::pair<const int, Lists>, MemoryLabel::BaseObject>>
        ListsByOrder;

    ListsByOrder m_Lists;
};

// The pass itself; instantiated by each manager with its behaviour operation.
template <void (Behaviour::*Operation)()> void BaseBehaviourManager::CommonUpdate()
{
    IntegrateLists();
    // Keys added during the pass are visited when they sort after the current one; their
    // entries are pending and wait for the next pass.
    for (auto& entry : m_Lists)
    {
        Lists& lists = entry.second;
        UpdateListHead<Behaviour> toVisit;
        toVisit.SpliceBack(lists.active);
        while (BehaviourListNode* node = toVisit.GetFirst())
        {
            lists.active.PushBack(*node);
            (node->GetOwner()->*Operation)();
        }
    }
}
