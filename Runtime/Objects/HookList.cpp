/*
 * Runs callbacks from fixed slots, where null means free; gaps left by Unregister are refilled by
 * later registrations.
 */
#include "Runtime/Objects/HookList.h"

void HookList::Register(Callback callback)
{
    for (Callback& slot : m_Slots)
    {
        // Duplicates are not checked: a callback registered twice takes two slots and runs twice
        // per Invoke.
        if (slot == nullptr)
        {
            slot = callback;
            return;
        }
    }
}

void HookList::Unregister(Callback callback)
{
    for (Callback& slot : m_Slots)
    {
        if (slot == callback)
            slot = nullptr;
    }
}

void HookList::Invoke() const
{
    for (Callback slot : m_Slots)
    {
        if (slot != nullptr)
            slot();
    }
}

HookList* GetGlobalHookTable()
{
    // Constant-initialised: usable from any static initialiser.
    static constinit HookList table[kGlobalHookListCount];
    return table;
}
