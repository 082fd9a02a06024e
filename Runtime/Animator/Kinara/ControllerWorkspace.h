#pragma once
// An animator's scratch for evaluating its controller: per state machine the blend-tree
// records of each motion set and the clip lists of its two state slots, the layers' blend
// slots and results, the record of every clip evaluated in a frame, and the masks and value
// arrays a layer pass works with. Sized when the controller is bound, so a frame allocates
// nothing; plain pointers (scratch is never copied).

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstdint>

namespace kinara
{
struct AvatarConstant;
struct BlendTreeInput;
struct BlendTreeOutput;
struct BlendTreeWorkspace;
struct ClipSet;
struct ControllerConstant;
struct HumanPose;
struct MotionOutput;
struct StateMachineConstant;
struct ValueArray;
struct ValueArrayConstant;
struct ValueArrayMask;

// The clips one state plays in one motion set: parallel arrays of m_Capacity entries.
struct MotionSetClipList
{
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    uint32_t* m_ClipSlots = nullptr;
    float* m_Weights = nullptr;
    uint8_t* m_Reverse = nullptr;
    uint8_t* m_Mirror = nullptr;
    float* m_CycleOffsets = nullptr;
};

struct StateSlotOutput
{
    // One per motion set.
    MotionSetClipList* m_ClipLists = nullptr;
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput
{
    // The weight of the next state.
    float m_BlendFactor = 0.0f;
    uint32_t m_MotionSetCount = 0;
    StateSlotOutput m_Current;
    StateSlotOutput m_Next;
};

struct StateMachineWorkspace
{
    // The controller's parameters, pointed at before each step.
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    // The largest node count of any tree of any state and motion set.
    uint32_t m_NodeCapacity = 0;
    uint32_t m_MotionSetCount = 0;
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
};

// The clips of a layer, each blended from its own slot.
struct LayerBlendSlots
{
    uint32_t m_Count = 0;
    ValueArray** m_Values = nullptr;
    float* m_Weights = nullptr;
    // With root motion or a human.
    MotionOutput** m_Motions = nullptr;
    // Human avatars.
    HumanPose** m_HumanPoses = nullptr;
};

// One clip evaluated in a frame, for its events.
struct EvaluatedClip
{
    int32_t m_SlotIndex = -1;
    int32_t m_LayerIndex = -1;
    float m_Weight = 0.0f;
    float m_PreviousTime = 0.0f;
    float m_Time = 0.0f;
    uint8_t m_Reverse = 0;
};

struct ControllerWorkspace
{
    uint32_t m_StateMachineCount = 0;
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    // As many as the largest motion set count.
    uint32_t m_MotionSetWeightCount = 0;
    float* m_MotionSetWeights = nullptr;
    LayerBlendSlots* m_BlendSlots = nullptr;
    // A layer's result.
    ValueArray* m_LayerValues = nullptr;
    MotionOutput* m_LayerMotion = nullptr;
    HumanPose* m_LayerHumanPose = nullptr;
    // The frame's evaluated clips: layer count x blend slot capacity records.
    uint32_t m_EvaluatedClipCount = 0;
    uint32_t m_EvaluatedClipCapacity = 0;
    EvaluatedClip* m_EvaluatedClips = nullptr;
    // A clip's start and stop values (additive layers, loop blending).
    ValueArray* m_StartValues = nullptr;
    ValueArray* m_StopValues = nullptr;
    // What the clip wrote, what the layer wrote, what no layer has written yet.
    ValueArrayMask* m_ClipMask = nullptr;
    ValueArrayMask* m_LayerMask = nullptr;
    ValueArrayMask* m_DefaultMask = nullptr;
    // Set by the animator manager before an output pass, consumed by the IK and output jobs.
    uint8_t m_IKPending = 0;
    uint8_t m_PosePending = 0;
};

// Per motion set the blend-tree input, an output of leafCapacity leaves and a workspace of the
// machine's node capacity.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant,
                                                   uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);

// Both slots with a clip list of clipCapacity entries per motion set.
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t clipCapacity,
                                             memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// The slot arrays only; the controller workspace fills the slots.
LayerBlendSlots* CreateLayerBlendSlots(uint32_t capacity, bool withMotion, bool human,
                                       memory::Allocator& allocator);
void DestroyLayerBlendSlots(LayerBlendSlots* slots, memory::Allocator& allocator);

// Sized by the clip set's blend slot capacity; values over animatedValues; motion and human
// records as the avatar has root motion or a human.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller,
                                               const AvatarConstant& avatar, const ClipSet& clips,
                                               const ValueArrayConstant& animatedValues,
                                               memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
} // namespace kinara
