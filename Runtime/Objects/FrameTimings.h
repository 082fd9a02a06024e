#pragma once

#include <cstdint>

// The player loop's time accumulators for one frame, in host absolute-time ticks; each adds
// (time after - time before) around its step, and all are zeroed when a frame is presented.
// The record is the first part of the frame statistics handed to the shell.
struct FrameTimings
{
    uint64_t fixedBehaviourUpdate;      // FixedUpdate passes
    uint64_t fixedPhysics;              // physics in the fixed steps
    uint64_t behaviourUpdate;           // Update plus LateUpdate
    uint64_t delayedCallsAndCoroutines; // all four delayed-call passes
    uint64_t skinning;
    uint64_t animation;
    uint64_t rendering;
    uint32_t fixedStepCount; // fixed steps of the frame

    void Zero() { *this = FrameTimings{}; }
};

// The process-wide record (main thread).
FrameTimings* GetFrameTimings();
