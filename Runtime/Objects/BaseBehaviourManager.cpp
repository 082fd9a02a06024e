/*
 * Queues behaviours in a pending list per order key and moves them to the active lists when a pass
 * begins.
 */
#include "Runtime/Objects/BaseBehaviourManager.h"

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
    {
        entry.second.active.Clear();
        entry.second.pending.Clear();
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int order)
{
    // Indexing creates the key's lists on first use.
    m_Lists[order].pending.PushBack(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
        entry.second.active.SpliceBack(entry.second.pending);
}
