#pragma once
// Target matching of a humanoid: over a window of a state's normalized time, the frame's root
// delta is steered so that the body part the avatar input names (its target index) reaches a
// world position and rotation at the window's end (the input's target normalized time). The
// clip's own expectation of that part at the window's end (the motion output's target, relative
// to this frame's motion) is the reference: the aim is the weighted blend between that
// expectation without the steering made so far and the request, and each frame removes the
// share of the remaining error that its progress through the window is of what was left of it,
// so the last frame of the window puts the part on the aim.

#include "Runtime/Animator/Kinara/Float4.h"

#include <cstdint>

namespace kinara
{
struct AvatarInput;
struct AvatarMemory;
struct ControllerConstant;
struct MotionOutput;

struct MatchTargetRequest
{
    // Normalized state time at which the window opens; below 0 no request.
    float m_StartTime = -1.0f;
    // Name or path ID of the state the match runs in.
    int32_t m_StateID = -1;
    float4 m_Position{0.0f, 0.0f, 0.0f, 0.0f};
    float4 m_Rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // Per world axis; w unused.
    float4 m_PositionWeight{1.0f, 1.0f, 1.0f, 0.0f};
    float m_RotationWeight = 0.0f;
    // The steering made so far in this window: a world offset and a world turn of the part.
    float4 m_Offset{0.0f, 0.0f, 0.0f, 0.0f};
    float4 m_Turn{0.0f, 0.0f, 0.0f, 1.0f};

    bool IsActive() const { return m_StartTime >= 0.0f; }
    void End() { *this = MatchTargetRequest(); }
};

// A request that exists while layer 0's state machine is in a transition, or in a state whose
// name ID and path ID both differ from the request's.
bool MatchTargetNotReady(const MatchTargetRequest& request, const ControllerConstant* controller,
                         const AvatarMemory& memory);

// Steers motion.m_DX (translation and rotation) before it is committed to the avatar root, for a
// request that is ready and whose window has opened; humanScale scales the delta's translation
// as the commit does (the target's translation is already scaled). Ends the request once the
// window is complete. Nothing without a controller memory or a request.
void MatchTarget(MatchTargetRequest& request, const ControllerConstant* controller, const AvatarInput& input,
                 const AvatarMemory& memory, MotionOutput& motion, float humanScale);
} // namespace kinara
