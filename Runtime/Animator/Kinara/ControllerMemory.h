#pragma once
// What an animator keeps of its controller between frames: per state machine its states and
// transition, per layer its weight and the frozen blend of an interrupted transition, and the
// parameter values. Memory records link with OffsetPtrs only, so the tree can be copied into
// one block whole.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"

#include <cstdint>

namespace kinara
{
struct AvatarConstant;
struct ControllerConstant;
struct HumanPose;
struct MotionOutput;
struct StateMachineConstant;
struct ValueArray;
struct ValueArrayConstant;
struct ValueArrayMask;

struct StateMachineMemory
{
    // Shared by the auto weights: one per motion set.
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    // Below 20000 a transition of the current state, 20000 + i an any-state transition, 30000
    // a goto request.
    uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

// The blend a layer had when its transition was interrupted.
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    // With root motion or a human.
    OffsetPtr<MotionOutput> m_MotionBlending;
    // Human avatars.
    OffsetPtr<HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0.0f;
};

struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    // Shared by the blending states and the layer weights.
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    // The parameters, laid out by the controller's value constant; the defaults at first.
    OffsetPtr<ValueArray> m_Values;

    StateMachineMemory& StateMachine(uint32_t index) const { return *m_StateMachineMemory[index]; }
};

// Starts in the default state with one auto weight per motion set.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant,
                                             memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);

// animatedValues: every value the controller's clips animate (the blending states' layout).
// The avatar decides what the blending states keep of motion and human pose.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant& animatedValues,
                                         memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
} // namespace kinara
