#pragma once
// Slots through which optional modules join the frame: a module's record fills its slots when it
// is installed (ModuleInstaller::FillHook); the player loop calls a slot only when it is filled.
typedef void (*PlayerLoopModuleHook)();

// The slots, named after their module and where the frame calls them (PlayerLoop.cpp).
enum PlayerLoopModuleHookSlot : int
{
    kAnimatorFixedStepEndHook = 0,   // in each fixed step, its last hook
    kAnimatorLateAnimationHook = 1,  // after Update, the third animation hook
    kAnimatorAnimationHook = 2,      // after Update, the first animation hook
    kAnimatorFixedUpdateHook = 3,    // in each fixed step, after FixedUpdate
    kPhysicsSimulationHook = 4,      // in each fixed step
    kPhysicsInterpolationHook = 5,   // after the fixed steps
    kPhysicsTimeStoppedHook = 6,     // while the time scale is (nearly) zero
    kPhysicsLateHook = 7,            // after the legacy particle emitters, when rendering
    kPhysicsFirstFixedStepHook = 8,  // before the first fixed step of a frame
    kPhysics2DInterpolationHook = 9, // after the fixed steps
    kPhysics2DSimulationHook = 10,   // in each fixed step, after the physics simulation
    kNavigationHook = 11,            // before Update
    kLegacyAnimationUnusedHook = 12, // the same update as slot 13; the loop never calls it
    kLegacyAnimationHook = 13,       // in each fixed step and after Update
    kCanvasBeforeRenderingHook = 14, // after audio, before rendering
    kCanvasAfterCamerasHook = 15,    // in RenderFrame, after the cameras
    kCanvasEarlyHook = 16,           // early in the frame, after the text cache purge
    kAfterTimeUpdateHook = 17,       // right after the time update; filled by no module
};

struct PlayerLoopModuleHooks
{
    static constexpr int kSlotCount = 18;
    PlayerLoopModuleHook slots[kSlotCount];
};

PlayerLoopModuleHooks& GetPlayerLoopModuleHooks();
// Returns the hook it replaces. Out-of-range slots are our own bug: asserted and ignored.
PlayerLoopModuleHook SetPlayerLoopModuleHook(int slot, PlayerLoopModuleHook hook);
