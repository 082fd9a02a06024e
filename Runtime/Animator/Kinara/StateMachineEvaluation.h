#pragma once
// One step of a state machine per frame: a pending goto request, the transition search (any
// state first, then the current state's own, the lower index first; a running transition only
// gives way to one of higher priority unless it is atomic), the times of the current and the
// next state, their blend trees into clip lists per motion set, and the end of a transition.

#include <cstdint>

namespace kinara
{
struct ClipSet;
struct GotoStateInfo;
struct StateConstant;
struct StateMachineConstant;
struct StateMachineMemory;
struct StateMachineOutput;
struct StateMachineWorkspace;
struct StateSlotOutput;
struct TransitionConstant;
struct ValueArray;
struct ValueArrayConstant;

// Transition IDs: below 20000 a transition of the current state, 20000 + i any-state
// transition i, 30000 a goto request (no transition constant).
constexpr uint32_t kAnyStateTransitionID = 20000;
constexpr uint32_t kGotoTransitionID = 30000;

struct StateMachineInput
{
    float m_DeltaTime = 0.0f;
    // The controller's parameters; completed transitions reset their triggers here.
    ValueArray* m_Values = nullptr;
    // One per motion set.
    const float* m_MotionSetWeights = nullptr;
    // Read for a pending request, written with the start of every transition taken.
    GotoStateInfo* m_GotoStateInfo = nullptr;
};

struct TransitionEvaluationInput
{
    const ValueArray* m_Values = nullptr;
    float m_StateDuration = 0.0f;
    float m_StateTime = 0.0f;
    float m_StatePreviousTime = 0.0f;
};

struct TransitionResult
{
    bool m_Pass = false;
    // Of the last exit-time condition, in normalized time.
    float m_Overshoot = 0.0f;
};

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory,
                          StateMachineWorkspace& workspace, const ClipSet& clips);
// Fills the slot (current or next) and advances that state's time; returns the new time.
float EvaluateState(const ValueArrayConstant* values, const StateConstant& state,
                    const StateMachineInput& input, StateMachineMemory& memory, StateSlotOutput& slot,
                    StateMachineWorkspace& workspace, bool current, const ClipSet& clips);
// The slot's clip lists; returns the state's blended duration in seconds before its speed.
float EvaluateStateBlendTrees(const StateConstant& state, StateSlotOutput& slot,
                              StateMachineWorkspace& workspace, const ValueArrayConstant* values,
                              const StateMachineInput& input, const ClipSet& clips);
TransitionResult EvaluateTransitionConditions(const TransitionConstant& transition,
                                              const TransitionEvaluationInput& input,
                                              const ValueArrayConstant* values);
// The first state whose path ID, then name ID, is the ID; -1 when none.
int32_t FindStateIndexByID(const StateMachineConstant& constant, uint32_t id);
const TransitionConstant* GetTransitionByID(const StateMachineConstant& constant, const StateConstant& state,
                                            uint32_t id);
// The entry of the ID among the values, -1 when none (or no values).
int32_t FindValueIndex(const ValueArrayConstant* values, uint32_t id);
} // namespace kinara
