/*
 * Allocates the scratch memory that evaluating a controller needs, sized up front from its largest
 * blend trees, motion set counts and blend slot capacity. The controller workspace owns one
 * workspace and one output per state machine, the blend slots, and the value arrays and masks
 * shared by all layers. Failed arrays show up as a count or capacity of 0 rather than as an error,
 * and the destroy functions rely on those counts. Each destroy function needs the allocator used
 * for creation.
 */
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"

#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/BlendTreeClips.h"
#include "Runtime/Animator/Kinara/BlendTreeEvaluation.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

#include <algorithm>

namespace kinara
{
namespace
{
// Over every tree of every state and motion set: the most nodes and the most clip leaves.
void MeasureMachineTrees(const StateMachineConstant& constant, uint32_t& nodes, uint32_t& leaves)
{
    // The two maxima are independent and may come from different trees: one with 5 nodes and 4
    // leaves and one with 7 nodes and 3 leaves give 7 and 4.
    nodes = 0;
    leaves = 0;
    for (uint32_t s = 0; s < constant.m_StateConstantCount; ++s)
    {
        const StateConstant& state = constant.State(s);
        // A tree entry may be null and then adds nothing to either maximum.
        for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
            if (const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get())
            {
                nodes = std::max(nodes, tree->m_NodeCount);
                leaves = std::max(leaves, CountBlendTreeClips(*tree));
            }
    }
}

// The five arrays are parallel, one entry per clip in each, so a list missing any of them is
// unusable as a whole.
bool CreateMotionSetClipList(MotionSetClipList& list, uint32_t capacity, memory::Allocator& allocator)
{
    list.m_ClipSlots = memory::ConstructArray<uint32_t>(allocator, capacity);
    list.m_Weights = memory::ConstructArray<float>(allocator, capacity);
    list.m_Reverse = memory::ConstructArray<uint8_t>(allocator, capacity);
    list.m_Mirror = memory::ConstructArray<uint8_t>(allocator, capacity);
    list.m_CycleOffsets = memory::ConstructArray<float>(allocator, capacity);
    const bool complete = list.m_ClipSlots != nullptr && list.m_Weights != nullptr &&
                          list.m_Reverse != nullptr && list.m_Mirror != nullptr &&
                          list.m_CycleOffsets != nullptr;
    // Capacity 0 marks an incomplete list. The arrays that did succeed stay attached, and
    // DestroyMotionSetClipList frees them by pointer without looking at the capacity.
    list.m_Capacity = complete ? capacity : 0;
    return complete;
}

void DestroyMotionSetClipList(MotionSetClipList& list, memory::Allocator& allocator)
{
    memory::Free(allocator, list.m_ClipSlots);
    memory::Free(allocator, list.m_Weights);
    memory::Free(allocator, list.m_Reverse);
    memory::Free(allocator, list.m_Mirror);
    memory::Free(allocator, list.m_CycleOffsets);
    // Resets the pointers too, so nothing in the list refers to freed blocks.
    list = MotionSetClipList();
}

void CreateStateSlot(StateSlotOutput& slot, uint32_t motionSets, uint32_t capacity,
                     memory::Allocator& allocator)
{
    slot.m_ClipLists = memory::ConstructArray<MotionSetClipList>(allocator, motionSets);
    // The result is not needed here, since a list that failed shows it through its capacity of 0.
    // The null test in the condition skips the loop when the list array itself is missing.
    for (uint32_t m = 0; slot.m_ClipLists != nullptr && m < motionSets; ++m)
        CreateMotionSetClipList(slot.m_ClipLists[m], capacity, allocator);
}

// The slot doesn't store how many lists it has, so motionSets must be the number it was created
// with.
void DestroyStateSlot(StateSlotOutput& slot, uint32_t motionSets, memory::Allocator& allocator)
{
    for (uint32_t m = 0; slot.m_ClipLists != nullptr && m < motionSets; ++m)
        DestroyMotionSetClipList(slot.m_ClipLists[m], allocator);
    memory::Free(allocator, slot.m_ClipLists);
    slot.m_ClipLists = nullptr;
}
} // namespace

// Node capacity is measured here, but leafCapacity comes from the caller, which passes the same
// number to CreateStateMachineOutput. Tree outputs and clip lists therefore have equal room.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant,
                                                   uint32_t leafCapacity, memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = memory::Construct<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    uint32_t leaves = 0;
    MeasureMachineTrees(constant, workspace->m_NodeCapacity, leaves);
    const uint32_t sets = constant.m_MotionSetCount;
    workspace->m_Inputs = memory::ConstructArray<BlendTreeInput*>(allocator, sets);
    workspace->m_Outputs = memory::ConstructArray<BlendTreeOutput*>(allocator, sets);
    workspace->m_Workspaces = memory::ConstructArray<BlendTreeWorkspace*>(allocator, sets);
    // Returns the record with m_MotionSetCount still 0, so destroying it skips the entries and
    // frees just the arrays that exist. With no sets, null arrays are not a failure.
    if (sets > 0 && (workspace->m_Inputs == nullptr || workspace->m_Outputs == nullptr ||
                     workspace->m_Workspaces == nullptr))
        return workspace;
    // Set before the loop fills the entries, so destruction visits each of them.
    workspace->m_MotionSetCount = sets;
    for (uint32_t m = 0; m < sets; ++m)
    {
        workspace->m_Inputs[m] = memory::Construct<BlendTreeInput>(allocator);
        workspace->m_Outputs[m] = CreateBlendTreeOutput(leafCapacity, allocator);
        workspace->m_Workspaces[m] = CreateBlendTreeWorkspace(workspace->m_NodeCapacity, allocator);
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (uint32_t m = 0; m < workspace->m_MotionSetCount; ++m)
    {
        memory::Free(allocator, workspace->m_Inputs[m]);
        DestroyBlendTreeOutput(workspace->m_Outputs[m], allocator);
        DestroyBlendTreeWorkspace(workspace->m_Workspaces[m], allocator);
    }
    // The pointer arrays can go only after the loop has freed what their entries point to.
    memory::Free(allocator, workspace->m_Inputs);
    memory::Free(allocator, workspace->m_Outputs);
    memory::Free(allocator, workspace->m_Workspaces);
    allocator.Deallocate(workspace);
}

// Current and next state get lists of the same size. The controller passes the machine's largest
// leaf count, so either slot has room for any of its states.
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t clipCapacity,
                                             memory::Allocator& allocator)
{
    StateMachineOutput* output = memory::Construct<StateMachineOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    // Stored even if a slot's lists fail; the slot helpers test the list array for null before
    // they use this count.
    output->m_MotionSetCount = constant.m_MotionSetCount;
    CreateStateSlot(output->m_Current, output->m_MotionSetCount, clipCapacity, allocator);
    CreateStateSlot(output->m_Next, output->m_MotionSetCount, clipCapacity, allocator);
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyStateSlot(output->m_Current, output->m_MotionSetCount, allocator);
    DestroyStateSlot(output->m_Next, output->m_MotionSetCount, allocator);
    allocator.Deallocate(output);
}

// Makes only the pointer arrays. The entries are filled by CreateControllerWorkspace, which knows
// the value layout.
LayerBlendSlots* CreateLayerBlendSlots(uint32_t capacity, bool withMotion, bool human,
                                       memory::Allocator& allocator)
{
    LayerBlendSlots* slots = memory::Construct<LayerBlendSlots>(allocator);
    if (slots == nullptr)
        return nullptr;
    slots->m_Values = memory::ConstructArray<ValueArray*>(allocator, capacity);
    slots->m_Weights = memory::ConstructArray<float>(allocator, capacity);
    // Human slots carry motion as well, even when withMotion is false.
    if (withMotion || human)
        slots->m_Motions = memory::ConstructArray<MotionOutput*>(allocator, capacity);
    if (human)
        slots->m_HumanPoses = memory::ConstructArray<HumanPose*>(allocator, capacity);
    // An optional array counts as missing only if it was asked for: without motion and human,
    // values and weights are enough.
    const bool complete = slots->m_Values != nullptr && slots->m_Weights != nullptr &&
                          (slots->m_Motions != nullptr || !(withMotion || human)) &&
                          (slots->m_HumanPoses != nullptr || !human);
    // With a count of 0 neither the filling loop nor the destroy loop touches an entry, while the
    // arrays that were allocated are still freed.
    slots->m_Count = complete ? capacity : 0;
    return slots;
}

void DestroyLayerBlendSlots(LayerBlendSlots* slots, memory::Allocator& allocator)
{
    if (slots == nullptr)
        return;
    for (uint32_t i = 0; i < slots->m_Count; ++i)
    {
        DestroyValueArray(slots->m_Values[i], allocator);
        // The optional arrays are null for avatars that don't need them, so they are tested before
        // being indexed.
        if (slots->m_Motions != nullptr)
            DestroyMotionOutput(slots->m_Motions[i], allocator);
        if (slots->m_HumanPoses != nullptr)
            memory::Free(allocator, slots->m_HumanPoses[i]);
    }
    memory::Free(allocator, slots->m_Values);
    memory::Free(allocator, slots->m_Weights);
    memory::Free(allocator, slots->m_Motions);
    memory::Free(allocator, slots->m_HumanPoses);
    allocator.Deallocate(slots);
}

// Null comes back only when the top record fails. Later failures leave null pointers or zero
// counts in a workspace that is still returned.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller,
                                               const AvatarConstant& avatar, const ClipSet& clips,
                                               const ValueArrayConstant& animatedValues,
                                               memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = memory::Construct<ControllerWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    const bool human = avatar.IsHuman();
    const bool motion = human || avatar.HasRootMotion();

    const uint32_t machines = controller.m_StateMachineCount;
    workspace->m_StateMachineWorkspaces = memory::ConstructArray<StateMachineWorkspace*>(allocator, machines);
    workspace->m_StateMachineOutputs = memory::ConstructArray<StateMachineOutput*>(allocator, machines);
    uint32_t motionSets = 0;
    // Without machines both arrays may be null and that is no failure. With machines, a missing
    // array leaves the count at 0, and the state machine pass then steps nothing.
    if (machines == 0 ||
        (workspace->m_StateMachineWorkspaces != nullptr && workspace->m_StateMachineOutputs != nullptr))
    {
        workspace->m_StateMachineCount = machines;
        for (uint32_t i = 0; i < machines; ++i)
        {
            const StateMachineConstant& machine = controller.StateMachine(i);
            uint32_t nodes = 0, leaves = 0;
            MeasureMachineTrees(machine, nodes, leaves);
            // A machine whose trees have no clip leaves still gets lists with one entry.
            leaves = std::max(leaves, 1u);
            workspace->m_StateMachineWorkspaces[i] = CreateStateMachineWorkspace(machine, leaves, allocator);
            workspace->m_StateMachineOutputs[i] = CreateStateMachineOutput(machine, leaves, allocator);
            // The weight buffer is refilled for one machine at a time, so the largest set count is
            // enough: machines with 1 and 3 sets need 3 weights, not 4.
            motionSets = std::max(motionSets, machine.m_MotionSetCount);
        }
    }
    workspace->m_MotionSetWeights = memory::ConstructArray<float>(allocator, motionSets);
    // The evaluation tests this count before each write, so a failed allocation has to show as 0.
    workspace->m_MotionSetWeightCount = workspace->m_MotionSetWeights != nullptr ? motionSets : 0;

    const uint32_t capacity = clips.m_BlendSlotCapacity;
    workspace->m_BlendSlots = CreateLayerBlendSlots(capacity, motion, human, allocator);
    // The motion and pose arrays were made only for avatars that need them, so their presence
    // decides what each slot gets.
    if (LayerBlendSlots* slots = workspace->m_BlendSlots)
        for (uint32_t i = 0; i < slots->m_Count; ++i)
        {
            slots->m_Values[i] = CreateValueArray(animatedValues, allocator);
            if (slots->m_Motions != nullptr)
                slots->m_Motions[i] = CreateMotionOutput(allocator);
            if (slots->m_HumanPoses != nullptr)
                slots->m_HumanPoses[i] = memory::Construct<HumanPose>(allocator);
        }
    workspace->m_LayerValues = CreateValueArray(animatedValues, allocator);
    if (motion)
        workspace->m_LayerMotion = CreateMotionOutput(allocator);
    if (human)
        workspace->m_LayerHumanPose = memory::Construct<HumanPose>(allocator);

    // Room for every layer to fill a complete set of blend slots, as 3 layers with a capacity of 4
    // give 12 records. The layer pass restarts the count at 0 each frame, so the array is reused.
    const uint32_t records = controller.m_LayerCount * capacity;
    workspace->m_EvaluatedClips = memory::ConstructArray<EvaluatedClip>(allocator, records);
    workspace->m_EvaluatedClipCapacity = workspace->m_EvaluatedClips != nullptr ? records : 0;

    // Value arrays and masks all take their layout from animatedValues, which lets one mask be
    // applied to any of these arrays.
    workspace->m_StartValues = CreateValueArray(animatedValues, allocator);
    workspace->m_StopValues = CreateValueArray(animatedValues, allocator);
    workspace->m_ClipMask = CreateValueArrayMask(animatedValues, allocator);
    workspace->m_LayerMask = CreateValueArrayMask(animatedValues, allocator);
    workspace->m_DefaultMask = CreateValueArrayMask(animatedValues, allocator);
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // Output and workspace of a machine are released together by index, before the two pointer
    // arrays are freed further down.
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        DestroyStateMachineOutput(workspace->m_StateMachineOutputs[i], allocator);
        DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspaces[i], allocator);
    }
    // Frees the slot entries too, although they were created outside CreateLayerBlendSlots.
    DestroyLayerBlendSlots(workspace->m_BlendSlots, allocator);
    DestroyValueArray(workspace->m_LayerValues, allocator);
    DestroyMotionOutput(workspace->m_LayerMotion, allocator);
    memory::Free(allocator, workspace->m_LayerHumanPose);
    memory::Free(allocator, workspace->m_EvaluatedClips);
    memory::Free(allocator, workspace->m_MotionSetWeights);
    memory::Free(allocator, workspace->m_StateMachineWorkspaces);
    memory::Free(allocator, workspace->m_StateMachineOutputs);
    DestroyValueArray(workspace->m_StartValues, allocator);
    DestroyValueArray(workspace->m_StopValues, allocator);
    DestroyValueArrayMask(workspace->m_ClipMask, allocator);
    DestroyValueArrayMask(workspace->m_LayerMask, allocator);
    DestroyValueArrayMask(workspace->m_DefaultMask, allocator);
    allocator.Deallocate(workspace);
}
} // namespace kinara
