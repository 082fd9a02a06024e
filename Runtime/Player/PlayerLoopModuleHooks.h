#pragma once
// Slots through which optional modules join the frame: each module stores its functions once
// during its start-up registration; the player loop calls a slot only when it is filled.
//
//   0-3 animator   4-8 physics   9-10 2D physics   11 navigation   12-13 legacy animation
//   14-16 canvas UI   17 called right after the time update, filled by no module
typedef void (*PlayerLoopModuleHook)();

struct PlayerLoopModuleHooks
{
    static constexpr int kSlotCount = 18;
    PlayerLoopModuleHook slots[kSlotCount];
};

PlayerLoopModuleHooks& GetPlayerLoopModuleHooks();
// Out-of-range slots are our own bug: asserted and ignored.
void SetPlayerLoopModuleHook(int slot, PlayerLoopModuleHook hook);
