/*
 * Swaps hooks in one constant-initialised array that starts out all null; the old hook goes back
 * to the caller, who can pass it in again to restore the slot.
 */
#include "Runtime/Modules/PlayerLoopModuleHooks.h"

#include "Runtime/Core/Log/LogAssert.h"

namespace
{
constinit PlayerLoopModuleHooks s_PlayerLoopModuleHooks = {};
}

PlayerLoopModuleHooks& GetPlayerLoopModuleHooks()
{
    return s_PlayerLoopModuleHooks;
}

PlayerLoopModuleHook SetPlayerLoopModuleHook(int slot, PlayerLoopModuleHook hook)
{
    Assert(slot >= 0 && slot < PlayerLoopModuleHooks::kSlotCount);
    // Slot 18 or -1 writes nothing.
    if (slot < 0 || slot >= PlayerLoopModuleHooks::kSlotCount)
        return nullptr;
    const PlayerLoopModuleHook previous = s_PlayerLoopModuleHooks.slots[slot];
    s_PlayerLoopModuleHooks.slots[slot] = hook;
    return previous;
}
