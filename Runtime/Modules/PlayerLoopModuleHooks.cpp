#include "Runtime/Player/PlayerLoopModuleHooks.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"

namespace
{
constinit PlayerLoopModuleHooks s_PlayerLoopModuleHooks = {};
}

PlayerLoopModuleHooks& GetPlayerLoopModuleHooks()
{
    return s_PlayerLoopModuleHooks;
}

void SetPlayerLoopModuleHook(int slot, PlayerLoopModuleHook hook)
{
    Assert(slot >= 0 && slot < PlayerLoopModuleHooks::kSlotCount);
    if (slot >= 0 && slot < PlayerLoopModuleHooks::kSlotCount)
        s_PlayerLoopModuleHooks.slots[slot] = hook;
}
