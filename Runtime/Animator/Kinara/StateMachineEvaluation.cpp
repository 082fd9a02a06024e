/*
 * Advances a state machine by one frame and fills its output with clip lists, times and a blend
 * factor. The current state is evaluated first, because the transition search tests its exit times
 * against the time that state has just covered; a goto request or a found transition then decides
 * whether a next state is evaluated too. Both states go through the same blend tree inputs and
 * outputs in the workspace, so each copies its leaves into its own slot before the other runs.
 * What carries over between frames, such as state indices, normalized times and transition
 * progress, lives in StateMachineMemory. A transition passes its start offset to the next state
 * through GotoStateInfo, where a state ID of 0 tells it from an outside request.
 */
#include "Runtime/Animator/Kinara/StateMachineEvaluation.h"

#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/BlendTreeEvaluation.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace statemachine
{
namespace
{
// Only the counts go to 0; the arrays behind the lists stay and are refilled from index 0. A slot
// without lists is left alone.
void ClearClipLists(StateSlotOutput& slot, uint32_t motionSets)
{
    for (uint32_t k = 0; slot.m_ClipLists != nullptr && k < motionSets; ++k)
        slot.m_ClipLists[k].m_Count = 0;
}

bool HasClips(const StateSlotOutput& slot, uint32_t k)
{
    return slot.m_ClipLists != nullptr && slot.m_ClipLists[k].m_Count != 0;
}

// A duration that time can be divided by: 1 for none. A paused state's infinite one gives 1
// as well, so transitions out of it still run.
float Divisor(float duration)
{
    // A zero duration therefore makes normalized time advance by plain seconds: a delta of 0.02
    // moves the state by 0.02.
    return duration == 0.0f || !std::isfinite(duration) ? 1.0f : duration;
}

// Triggers are stored among the bools, so both types read the same array. On a wrong type or an
// index out of range the result is false and value stays as it was, which fails the If and the
// IfNot condition alike.
bool ReadBool(const ValueArray& values, const ValueConstant& entry, bool& value)
{
    if ((entry.m_Type != kBoolType && entry.m_Type != kTriggerType) || entry.m_Index >= values.m_BoolCount)
        return false;
    value = values.m_BoolValues[entry.m_Index];
    return true;
}

// Greater and Less accept floats and ints; an int is widened to float so that one threshold field
// serves both.
bool ReadNumber(const ValueArray& values, const ValueConstant& entry, float& value)
{
    if (entry.m_Type == kFloatType && entry.m_Index < values.m_FloatCount)
        value = values.m_FloatValues[entry.m_Index];
    else if (entry.m_Type == kIntType && entry.m_Index < values.m_IntCount)
        value = float(values.m_IntValues[entry.m_Index]);
    else
        return false;
    return true;
}

// Equals and NotEqual go through here rather than ReadNumber, so a float parameter fails both of
// them whatever its value.
bool ReadInt(const ValueArray& values, const ValueConstant& entry, float& value)
{
    if (entry.m_Type != kIntType || entry.m_Index >= values.m_IntCount)
        return false;
    value = float(values.m_IntValues[entry.m_Index]);
    return true;
}

// Tests whether the step from previous to current crossed exitTime, with the start excluded and
// the end included so that two adjoining steps cannot both report the same crossing. The overshoot
// is how far past the exit time the step ended, in normalized time.
bool ExitTimePasses(float exitTime, float previous, float current, float& overshoot)
{
    // Above 1 the exit time counts whole loops and is compared with the unwrapped time, so it
    // passes once as the state plays on: 2.5 passes on the step from 2.4 to 2.6. Up to 1 it is
    // compared within the loop and can pass again in every loop.
    if (exitTime > 1.0f)
    {
        overshoot = current - exitTime;
        return previous < exitTime && exitTime <= current;
    }
    const float pf = std::fmod(previous, 1.0f);
    const float cf = std::fmod(current, 1.0f);
    // A smaller fraction at the end means the step wrapped. It is then tested twice, once shifted
    // to end in the new loop and once to start in the old one. From 0.9 to 1.1, cf is 0.1, p2 is
    // -0.1 and c2 is 1.1: an exit time of 0.05 passes the first test with overshoot 0.05, one of
    // 0.95 the second with overshoot 0.15.
    const bool looped = pf > cf;
    const float c2 = looped ? cf + 1.0f : cf;
    const float p2 = looped ? pf - 1.0f : pf;
    if (p2 < exitTime && exitTime <= cf)
    {
        overshoot = cf - exitTime;
        return true;
    }
    if (pf < exitTime && exitTime <= c2)
    {
        overshoot = c2 - exitTime;
        return true;
    }
    return false;
}

// Writes overshoot for exit-time conditions only. An unknown mode, a parameter ID that is not
// found, missing values or a type that does not suit the mode all count as a failed condition.
bool ConditionPasses(const ConditionConstant& condition, const TransitionEvaluationInput& input,
                     const ValueArrayConstant* values, float& overshoot)
{
    if (condition.m_ConditionMode == kConditionExitTime)
        return ExitTimePasses(condition.m_ExitTime, input.m_StatePreviousTime, input.m_StateTime, overshoot);
    if (condition.m_ConditionMode < kConditionIf || condition.m_ConditionMode > kConditionNotEqual)
        return false;
    const int32_t index = FindValueIndex(values, condition.m_EventID);
    if (index < 0 || input.m_Values == nullptr)
        return false;
    const ValueConstant& entry = values->m_ValueArray[index];
    bool flag = false;
    float number = 0.0f;
    switch (condition.m_ConditionMode)
    {
    case kConditionIf:
        return ReadBool(*input.m_Values, entry, flag) && flag;
    case kConditionIfNot:
        return ReadBool(*input.m_Values, entry, flag) && !flag;
    case kConditionGreater:
        return ReadNumber(*input.m_Values, entry, number) && number > condition.m_EventThreshold;
    case kConditionLess:
        return ReadNumber(*input.m_Values, entry, number) && number < condition.m_EventThreshold;
    case kConditionEquals:
        return ReadInt(*input.m_Values, entry, number) && number == condition.m_EventThreshold;
    case kConditionNotEqual:
        return ReadInt(*input.m_Values, entry, number) && number != condition.m_EventThreshold;
    default:
        return false;
    }
}

// The triggers a completed transition used (mode 1 on a trigger parameter) go back to false.
void ResetTriggers(const TransitionConstant& transition, const ValueArrayConstant* values,
                   ValueArray* parameters)
{
    if (parameters == nullptr)
        return;
    for (uint32_t c = 0; c < transition.m_ConditionConstantCount; ++c)
    {
        const ConditionConstant& condition = *transition.m_ConditionConstantArray[c];
        if (condition.m_ConditionMode != kConditionIf)
            continue;
        const int32_t index = FindValueIndex(values, condition.m_EventID);
        if (index < 0)
            continue;
        const ValueConstant& entry = values->m_ValueArray[index];
        if (entry.m_Type == kTriggerType && entry.m_Index < parameters->m_BoolCount)
            parameters->m_BoolValues[entry.m_Index] = false;
    }
}

const TransitionConstant& Transition(const OffsetPtr<OffsetPtr<TransitionConstant>>& array, uint32_t i)
{
    return *array[i];
}

// Records the transition in memory and leaves the start offset for the next state in gotoInfo. The
// interrupted flag has to be copied from m_InTransition before that is set, or every transition
// would look like an interruption.
void StartTransition(StateMachineMemory& memory, const TransitionConstant& transition, uint32_t id,
                     float overshoot, GotoStateInfo* gotoInfo)
{
    memory.m_InInterruptedTransition = memory.m_InTransition;
    memory.m_InTransition = true;
    memory.m_NextStateIndex = transition.m_DestinationState;
    memory.m_TransitionId = id;
    memory.m_TransitionDuration = transition.m_TransitionDuration;
    memory.m_TransitionOffset = transition.m_TransitionOffset;
    memory.m_TransitionTime = 0.0f;
    memory.m_ActiveGotoState = true;
    if (gotoInfo != nullptr)
    {
        // ID 0 makes EvaluateState read the offsets, whereas a nonzero ID would be looked up as a
        // requested state. The overshoot becomes seconds here because the next state may have
        // another duration: 0.1 of a 2 second state is 0.2 seconds, which is 0.05 of a 4 second
        // one.
        gotoInfo->m_StateID = 0;
        gotoInfo->m_NormalizedTime = memory.m_TransitionOffset;
        // No overshoot adds nothing, even after a paused state of endless duration.
        gotoInfo->m_TimeOffset = overshoot != 0.0f ? memory.m_CurrentStateDuration * overshoot : 0.0f;
    }
}

// Tests the first `count` transitions of the list; takes the first that passes.
bool SearchList(const OffsetPtr<OffsetPtr<TransitionConstant>>& list, uint32_t count, uint32_t firstID,
                const TransitionEvaluationInput& transitionInput, const ValueArrayConstant* values,
                StateMachineMemory& memory, GotoStateInfo* gotoInfo, float& overshoot)
{
    for (uint32_t j = 0; j < count; ++j)
    {
        const TransitionConstant& transition = Transition(list, j);
        const TransitionResult result = EvaluateTransitionConditions(transition, transitionInput, values);
        if (!result.m_Pass)
            continue;
        // A barred transition to the current state is passed over without ending the search, so a
        // later one in the list can still be taken.
        if (!transition.m_CanTransitionToSelf && transition.m_DestinationState == memory.m_CurrentStateIndex)
            continue;
        overshoot = result.m_Overshoot;
        StartTransition(memory, transition, firstID + j, overshoot, gotoInfo);
        return true;
    }
    return false;
}
} // namespace
} // namespace statemachine
using namespace statemachine;

// Linear search; with duplicate IDs the first entry wins. The index is that of the constant's
// entry, whose own m_Index then leads into the typed value array.
int32_t FindValueIndex(const ValueArrayConstant* values, uint32_t id)
{
    if (values == nullptr)
        return -1;
    for (uint32_t i = 0; i < values->m_Count; ++i)
        if (values->m_ValueArray[i].m_ID == id)
            return int32_t(i);
    return -1;
}

int32_t FindStateIndexByID(const StateMachineConstant& constant, uint32_t id)
{
    for (uint32_t s = 0; s < constant.m_StateConstantCount; ++s)
    {
        const StateConstant& state = constant.State(s);
        if (state.m_PathID == id || state.m_NameID == id)
            return int32_t(s);
    }
    return -1;
}

// Undoes the numbering that SearchList gives through firstID. An ID beyond its list gives null,
// and so does a goto, which has no constant behind it; callers have to handle both.
const TransitionConstant* GetTransitionByID(const StateMachineConstant& constant, const StateConstant& state,
                                            uint32_t id)
{
    if (id < kAnyStateTransitionID)
        return id < state.m_TransitionConstantCount ? &Transition(state.m_TransitionConstantArray, id)
                                                    : nullptr;
    if (id < kGotoTransitionID)
    {
        const uint32_t index = id - kAnyStateTransitionID;
        return index < constant.m_AnyStateTransitionConstantCount
                   ? &Transition(constant.m_AnyStateTransitionConstantArray, index)
                   : nullptr;
    }
    return nullptr;
}

TransitionResult EvaluateTransitionConditions(const TransitionConstant& transition,
                                              const TransitionEvaluationInput& input,
                                              const ValueArrayConstant* values)
{
    TransitionResult result;
    // Without conditions a transition does not pass at all, rather than passing at once.
    if (transition.m_ConditionConstantCount == 0)
        return result;
    float overshoot = 0.0f;
    // All conditions must hold; the first failure ends the test and returns the default result,
    // without any overshoot.
    for (uint32_t c = 0; c < transition.m_ConditionConstantCount; ++c)
    {
        const ConditionConstant& condition = *transition.m_ConditionConstantArray[c];
        float conditionOvershoot = 0.0f;
        if (!ConditionPasses(condition, input, values, conditionOvershoot))
            return result;
        if (condition.m_ConditionMode == kConditionExitTime)
            overshoot = conditionOvershoot;
    }
    result.m_Pass = true;
    result.m_Overshoot = overshoot;
    return result;
}

// Evaluates the tree of each motion set and copies its leaves into the slot's lists, turning clip
// IDs into indices of the clip set. It appends to the lists, so EvaluateState clears them first.
float EvaluateStateBlendTrees(const StateConstant& state, StateSlotOutput& slot,
                              StateMachineWorkspace& workspace, const ValueArrayConstant* values,
                              const StateMachineInput& input, const ClipSet& clips)
{
    BlendTreeClipSlots clipSlots;
    // The trees see only the m_Clip member of each slot; the stride of a whole ClipSlot lets them
    // step from one to the next.
    if (clips.m_Slots != nullptr)
    {
        clipSlots.m_Clips = &clips.m_Slots[0].m_Clip;
        clipSlots.m_Count = clips.m_ClipCount;
        clipSlots.m_Stride = sizeof(ClipSlot);
    }
    const uint32_t sets = std::min(state.m_MotionSetCount, workspace.m_MotionSetCount);
    float duration = 0.0f;
    // Walked from the last set down: every later set with a tree scales the earlier ones by
    // (1 - its weight), so a synchronised layer at full weight sets the timing alone.
    float later = 1.0f;
    for (uint32_t k = sets; k-- > 0;)
    {
        const BlendTreeConstant* tree = state.BlendTree(k);
        if (tree == nullptr)
            continue;
        BlendTreeInput& treeInput = *workspace.m_Inputs[k];
        treeInput.m_ValuesConstant = values;
        treeInput.m_Values = input.m_Values;
        BlendTreeOutput& treeOutput = *workspace.m_Outputs[k];
        const LeafInfoConstant& leafInfo = state.m_LeafInfoArray[k];
        const uint32_t leaves = EvaluateBlendTree(*tree, treeInput, treeOutput, *workspace.m_Workspaces[k],
                                                  clipSlots, leafInfo.m_IndexOffset);
        MotionSetClipList& list = slot.m_ClipLists[k];
        for (uint32_t l = 0; l < leaves; ++l)
        {
            const BlendTreeLeafOutput& leaf = treeOutput.m_Leaves[l];
            // The first leaf without a clip ends the list; the entries after it are not looked at.
            if (leaf.m_ClipID == kNoIndex)
                break;
            uint32_t position = 0;
            while (position < leafInfo.m_Count && leafInfo.m_IDArray[position] != leaf.m_ClipID)
                ++position;
            // A clip that the state's leaf table does not name, or one beyond the list's capacity,
            // is dropped; the remaining weights are not rescaled.
            if (position == leafInfo.m_Count || list.m_Count == list.m_Capacity)
                continue;
            const uint32_t n = list.m_Count++;
            // The state's clips lie together in the clip set from m_IndexOffset on: with offset 4,
            // the clip at position 2 of the table is slot 6.
            list.m_ClipSlots[n] = leafInfo.m_IndexOffset + position;
            list.m_Weights[n] = leaf.m_Weight;
            // The leaf's flag and the state's cancel each other: a reversed leaf in a state of
            // negative speed plays forwards. Mirroring combines the same way.
            list.m_Reverse[n] = uint8_t((leaf.m_Reverse != 0) != (state.m_Speed < 0.0f));
            list.m_Mirror[n] = uint8_t((leaf.m_Mirror != 0) != state.m_Mirror);
            list.m_CycleOffsets[n] = leaf.m_CycleOffset + state.m_CycleOffset;
        }
        const float w = input.m_MotionSetWeights != nullptr ? input.m_MotionSetWeights[k] : 1.0f;
        // With durations 2 and 3 and weights 1 and 0.5, set 1 adds 0.5 * 3 = 1.5 and leaves later
        // at 0.5, then set 0 adds 1 * 2 * 0.5 = 1, giving 2.5 seconds. Without a weight array each
        // set counts as 1, so the last one with a tree decides.
        duration += w * treeOutput.m_Duration * later;
        later *= 1.0f - w;
    }
    return duration;
}

float EvaluateState(const ValueArrayConstant* values, const StateConstant& state,
                    const StateMachineInput& input, StateMachineMemory& memory, StateSlotOutput& slot,
                    StateMachineWorkspace& workspace, bool current, const ClipSet& clips)
{
    ClearClipLists(slot, workspace.m_MotionSetCount);
    slot.m_IKOnFeet = state.m_IKOnFeet;
    const float treeDuration = EvaluateStateBlendTrees(state, slot, workspace, values, input, clips);
    // Only the size of the speed affects time; its sign has already gone into the reverse flags of
    // the clips, so normalized time runs forwards for a negative speed too.
    const float speed = std::fabs(state.m_Speed);
    // Speed 0 stands still: an endless duration, or none when the trees have none (not 0 / 0).
    float duration;
    float increment;
    if (speed == 0.0f)
    {
        duration = treeDuration == 0.0f ? 0.0f : INFINITY;
        increment = 0.0f;
    }
    else
    {
        // A 2 second tree at speed 2 lasts 1 second, so a delta of 0.1 advances the state by 0.1
        // of its length.
        duration = treeDuration / speed;
        increment = input.m_DeltaTime / Divisor(duration);
    }

    float previous;
    float time;
    GotoStateInfo* gotoInfo = input.m_GotoStateInfo;
    // StartTransition raises the flag after the current state has been evaluated, so within a step
    // it is the next state that takes the offsets. A request with a nonzero ID is left for
    // EvaluateStateMachine.
    if (memory.m_ActiveGotoState && gotoInfo != nullptr && gotoInfo->m_StateID == 0)
    {
        const float offset =
            gotoInfo->m_TimeOffset == 0.0f ? 0.0f : gotoInfo->m_TimeOffset / Divisor(duration);
        time = offset + gotoInfo->m_NormalizedTime;
        // Placing the previous time one increment back gives the entered state a normal step
        // behind it, instead of one that starts at an unrelated time.
        previous = time - increment;
        // The offset applies to the first evaluation only; later frames go on from the time stored
        // in memory.
        memory.m_ActiveGotoState = false;
        gotoInfo->m_TimeOffset = 0.0f;
    }
    else
    {
        previous = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        time = previous + increment;
    }
    if (current)
    {
        memory.m_CurrentStatePreviousTime = time;
        memory.m_CurrentStateDuration = duration;
    }
    else
    {
        memory.m_NextStatePreviousTime = time;
        memory.m_NextStateDuration = duration;
    }
    slot.m_Time = time;
    slot.m_PreviousTime = previous;
    return time;
}

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory,
                          StateMachineWorkspace& workspace, const ClipSet& clips)
{
    const uint32_t sets = std::min(output.m_MotionSetCount, memory.m_MotionSetCount);
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    output.m_BlendFactor = 0.0f;
    ClearClipLists(output.m_Current, output.m_MotionSetCount);
    ClearClipLists(output.m_Next, output.m_MotionSetCount);
    output.m_Next.m_IKOnFeet = false;
    // With no valid current state the output stays empty and the weights of all motion sets in
    // memory go to 0, so none keeps its value from the last frame.
    if (constant.m_StateConstantCount == 0 || memory.m_CurrentStateIndex >= constant.m_StateConstantCount)
    {
        for (uint32_t k = 0; k < memory.m_MotionSetCount; ++k)
            autoWeights[k] = 0.0f;
        return;
    }
    const ValueArrayConstant* values = workspace.m_ValuesConstant;
    const StateConstant& currentState = constant.State(memory.m_CurrentStateIndex);
    // This refreshes m_CurrentStateDuration and the slot's times, which the transition input, the
    // overshoot in StartTransition and the transition's increment below all read.
    EvaluateState(values, currentState, input, memory, output.m_Current, workspace, true, clips);

    TransitionEvaluationInput transitionInput;
    transitionInput.m_Values = input.m_Values;
    transitionInput.m_StateDuration = memory.m_CurrentStateDuration;
    transitionInput.m_StateTime = output.m_Current.m_Time;
    transitionInput.m_StatePreviousTime = output.m_Current.m_PreviousTime;
    // Looked up before a goto can overwrite m_TransitionId, and needed below for the atomic flag.
    const TransitionConstant* running =
        memory.m_InTransition ? GetTransitionByID(constant, currentState, memory.m_TransitionId) : nullptr;

    // A set weighs 1 when the current state has clips for it and 0 otherwise; a running transition
    // changes this further down where only one of the two states has clips.
    for (uint32_t k = 0; k < sets; ++k)
        autoWeights[k] = HasClips(output.m_Current, k) ? 1.0f : 0.0f;

    float overshoot = 0.0f;
    bool served = false;
    GotoStateInfo* gotoInfo = input.m_GotoStateInfo;
    if (memory.m_ActiveGotoState && gotoInfo != nullptr && gotoInfo->m_StateID != 0)
    {
        const int32_t found = FindStateIndexByID(constant, gotoInfo->m_StateID);
        // An ID that matches no state leaves the request pending, and the ordinary transition
        // search still runs in this step.
        if (found >= 0)
        {
            memory.m_ActiveGotoState = false;
            memory.m_InInterruptedTransition = memory.m_InTransition;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = uint32_t(found);
            memory.m_TransitionId = kGotoTransitionID;
            memory.m_TransitionDuration = gotoInfo->m_TransitionDuration;
            memory.m_TransitionOffset = gotoInfo->m_NormalizedTime;
            memory.m_TransitionTime = gotoInfo->m_TransitionTime;
            // The flag is already cleared, so EvaluateState takes its ordinary path for the next
            // state and steps on from the time set here.
            memory.m_NextStatePreviousTime = gotoInfo->m_TransitionTime + gotoInfo->m_NormalizedTime;
            served = true;
        }
    }
    // While a goto transition runs, nothing from the lists can interrupt it; only another goto
    // request can.
    if (!served && memory.m_TransitionId != kGotoTransitionID)
    {
        uint32_t anyCount = constant.m_AnyStateTransitionConstantCount;
        uint32_t ownCount = currentState.m_TransitionConstantCount;
        if (memory.m_InTransition)
        {
            const uint32_t id = memory.m_TransitionId;
            // The counts limit the search to what ranks above the running transition. With own
            // transition 2 running, every any-state transition and own transitions 0 and 1 are
            // tested; with any-state transition 3, only any-state 0 to 2. The limit leaves out the
            // running one itself, so it cannot restart on conditions that still hold.
            if (running == nullptr || running->m_Atomic)
                anyCount = ownCount = 0;
            else if (id < kAnyStateTransitionID)
                ownCount = std::min(ownCount, id);
            else
            {
                anyCount = std::min(anyCount, id - kAnyStateTransitionID);
                ownCount = 0;
            }
        }
        // The own list is searched only if no any-state transition was taken. Its first ID of 0
        // keeps the IDs in the range that GetTransitionByID resolves against the state.
        if (!SearchList(constant.m_AnyStateTransitionConstantArray, anyCount, kAnyStateTransitionID,
                        transitionInput, values, memory, gotoInfo, overshoot))
            SearchList(currentState.m_TransitionConstantArray, ownCount, 0, transitionInput, values, memory,
                       gotoInfo, overshoot);
    }
    if (!memory.m_InTransition || memory.m_NextStateIndex >= constant.m_StateConstantCount)
        return;

    // The overshoot of an exit time is taken off the first step (normalized units).
    const float increment = memory.m_TransitionDuration == 0.0f
                                ? 1.0f
                                : (input.m_DeltaTime / Divisor(memory.m_CurrentStateDuration) - overshoot) /
                                      memory.m_TransitionDuration;
    // The transition's duration is a fraction of the current state's: a delta of 0.1 in a 2 second
    // state is 0.05, and over a transition of 0.25 that is a step of 0.2. A duration of 0 finishes
    // within this step.
    memory.m_TransitionTime += increment;
    const float blend = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);
    output.m_BlendFactor = blend;
    EvaluateState(values, constant.State(memory.m_NextStateIndex), input, memory, output.m_Next, workspace,
                  false, clips);
    // Where both states have clips the weight stays 1 and the blend factor alone mixes them. Where
    // one has none, the set fades in or out with the transition instead of jumping.
    for (uint32_t k = 0; k < sets; ++k)
    {
        const bool currentClips = HasClips(output.m_Current, k);
        const bool nextClips = HasClips(output.m_Next, k);
        if (nextClips && !currentClips)
            autoWeights[k] = blend;
        else if (currentClips && !nextClips)
            autoWeights[k] = 1.0f - blend;
    }
    if (memory.m_TransitionTime >= 1.0f)
    {
        // This has to come before m_TransitionId is cleared, since the ID finds the transition
        // whose triggers were used; currentState still refers to the state being left. A goto
        // gives null and resets nothing.
        if (const TransitionConstant* done = GetTransitionByID(constant, currentState, memory.m_TransitionId))
            ResetTriggers(*done, values, input.m_Values);
        memory.m_InTransition = false;
        memory.m_InInterruptedTransition = false;
        memory.m_TransitionTime = 0.0f;
        // Clearing the ID also lifts the block on the search that a goto's ID puts up.
        memory.m_TransitionId = 0;
        memory.m_TransitionDuration = 0.0f;
        memory.m_TransitionOffset = 0.0f;
        // The next state becomes the current one with its time and duration, so it plays on
        // without a jump. The output still holds the old pair for this frame, with the blend fully
        // on the next state.
        memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
        memory.m_CurrentStateDuration = memory.m_NextStateDuration;
        output.m_BlendFactor = 1.0f;
    }
}
} // namespace kinara
