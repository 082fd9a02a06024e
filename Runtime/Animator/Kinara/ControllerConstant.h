#pragma once
// The compiled, read-only form of an animator controller: layers, state machines, states,
// transitions with their conditions, blend trees, masks and the parameters with their defaults.
// One blob, owned by its asset's allocator; evaluation only reads it.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

#include <cstdint>
#include <string>

namespace kinara
{
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

struct float2
{
    float x = 0.0f;
    float y = 0.0f;

    static const char* GetTypeString() { return "Vector2f"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(x, "x");
        blob.Transfer(y, "y");
    }
};

// 59 bits of human body parts; all set is the full body.
struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(word0, "word0");
        blob.Transfer(word1, "word1");
    }
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_PathHash, "m_PathHash");
        blob.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class Blob> void TransferBlob(Blob& blob) { blob.TransferArray(m_Count, m_Data, "m_Data"); }
};

enum ConditionMode : uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = kConditionIf;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_ConditionMode, "m_ConditionMode");
        blob.Transfer(m_EventID, "m_EventID");
        blob.Transfer(m_EventThreshold, "m_EventThreshold");
        blob.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant
{
    uint32_t m_ConditionConstantCount = 0;
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferRecordArray(m_ConditionConstantCount, m_ConditionConstantArray,
                                 "m_ConditionConstantArray");
        blob.Transfer(m_DestinationState, "m_DestinationState");
        blob.Transfer(m_ID, "m_ID");
        blob.Transfer(m_UserID, "m_UserID");
        blob.Transfer(m_TransitionDuration, "m_TransitionDuration");
        blob.Transfer(m_TransitionOffset, "m_TransitionOffset");
        blob.Transfer(m_Atomic, "m_Atomic");
        blob.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        blob.Align();
    }
};

struct LeafInfoConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(m_Count, m_IDArray, "m_IDArray");
        blob.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};

// Thresholds, one per child, ascending. Its stream carries the two-dimensional data's type
// name, which files rely on.
struct Blend1dDataConstant
{
    uint32_t m_ChildThresholdCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(m_ChildThresholdCount, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
};

struct MotionNeighborList
{
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(m_Count, m_NeighborArray, "m_NeighborArray");
    }
};

// Per child its position and length; per ordered pair (i, j), at i + j * n, a vector and a
// scale factor; per child the neighbours that bound its weight.
struct Blend2dDataConstant
{
    uint32_t m_ChildCount = 0;
    OffsetPtr<float2> m_ChildPositionArray;
    uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<float2> m_ChildPairVectorArray;
    uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(m_ChildCount, m_ChildPositionArray, "m_ChildPositionArray");
        blob.TransferArray(m_ChildMagnitudeCount, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        blob.TransferArray(m_ChildPairVectorCount, m_ChildPairVectorArray, "m_ChildPairVectorArray");
        blob.TransferArray(m_ChildPairAvgMagInvCount, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
        blob.TransferArray(m_ChildNeighborListCount, m_ChildNeighborListArray, "m_ChildNeighborListArray");
    }
};

enum BlendType : uint32_t
{
    kBlend1d = 0,
    kBlendSimpleDirectional2d = 1,
    kBlendFreeformDirectional2d = 2,
    kBlendFreeformCartesian2d = 3,
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = kBlend1d;
    uint32_t m_BlendEventID = kNoIndex;
    uint32_t m_BlendEventYID = kNoIndex;
    uint32_t m_ChildCount = 0;
    OffsetPtr<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = kNoIndex;
    uint32_t m_ClipIndex = kNoIndex;
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    bool HasClip() const { return m_ClipID != kNoIndex; }

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.SetVersion(2);
        blob.Transfer(m_BlendType, "m_BlendType");
        blob.Transfer(m_BlendEventID, "m_BlendEventID");
        blob.Transfer(m_BlendEventYID, "m_BlendEventYID");
        blob.TransferArray(m_ChildCount, m_ChildIndices, "m_ChildIndices");
        blob.TransferPtr(m_Blend1dData, "m_Blend1dData");
        blob.TransferPtr(m_Blend2dData, "m_Blend2dData");
        blob.Transfer(m_ClipID, "m_ClipID");
        blob.Transfer(m_ClipIndex, "m_ClipIndex");
        blob.Transfer(m_Duration, "m_Duration");
        blob.Transfer(m_CycleOffset, "m_CycleOffset");
        blob.Transfer(m_Mirror, "m_Mirror");
        blob.Align();
    }
};

// Node 0 is the root; every parent comes before its children.
struct BlendTreeConstant
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    const BlendTreeNodeConstant& Node(uint32_t index) const { return *m_NodeArray[index]; }

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferRecordArray(m_NodeCount, m_NodeArray, "m_NodeArray");
    }
};

struct StateConstant
{
    uint32_t m_TransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // Shared by the two arrays of one entry per motion set.
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    uint32_t m_BlendTreeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    // The state's tree of a motion set, or null when it has none there.
    const BlendTreeConstant* BlendTree(uint32_t motionSet) const;

    static const char* GetTypeString() { return "StateConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferRecordArray(m_TransitionConstantCount, m_TransitionConstantArray,
                                 "m_TransitionConstantArray");
        blob.TransferArray(m_MotionSetCount, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray");
        uint32_t leafCount = m_MotionSetCount;
        blob.TransferArray(leafCount, m_LeafInfoArray, "m_LeafInfoArray");
        if constexpr (Blob::kIsReading)
            if (leafCount != m_MotionSetCount)
                blob.Refuse("a state's tree indices and leaf lists differ in count");
        blob.TransferRecordArray(m_BlendTreeCount, m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
        blob.Transfer(m_NameID, "m_NameID");
        blob.Transfer(m_PathID, "m_PathID");
        blob.Transfer(m_TagID, "m_TagID");
        blob.Transfer(m_Speed, "m_Speed");
        blob.Transfer(m_CycleOffset, "m_CycleOffset");
        blob.Transfer(m_IKOnFeet, "m_IKOnFeet");
        blob.Transfer(m_Loop, "m_Loop");
        blob.Transfer(m_Mirror, "m_Mirror");
        blob.Align();
    }
};

struct StateMachineConstant
{
    uint32_t m_StateConstantCount = 0;
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    uint32_t m_AnyStateTransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    const StateConstant& State(uint32_t index) const { return *m_StateConstantArray[index]; }

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferRecordArray(m_StateConstantCount, m_StateConstantArray, "m_StateConstantArray");
        blob.TransferRecordArray(m_AnyStateTransitionConstantCount, m_AnyStateTransitionConstantArray,
                                 "m_AnyStateTransitionConstantArray");
        blob.Transfer(m_DefaultState, "m_DefaultState");
        blob.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

enum LayerBlendingMode : int32_t
{
    kLayerOverride = 0,
    kLayerAdditive = 1,
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = kLayerOverride;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    bool HasStateMachine() const { return m_StateMachineIndex != kNoIndex; }

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        blob.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        blob.Transfer(m_BodyMask, "m_BodyMask");
        blob.TransferPtr(m_SkeletonMask, "m_SkeletonMask");
        blob.Transfer(m_Binding, "m_Binding");
        blob.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        blob.Transfer(m_DefaultWeight, "m_DefaultWeight");
        blob.Transfer(m_IKPass, "m_IKPass");
        blob.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        blob.Align();
    }
};

struct ControllerConstant
{
    uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_LayerArray;
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    const LayerConstant& Layer(uint32_t index) const { return *m_LayerArray[index]; }
    const StateMachineConstant& StateMachine(uint32_t index) const { return *m_StateMachineArray[index]; }

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferRecordArray(m_LayerCount, m_LayerArray, "m_LayerArray");
        blob.TransferRecordArray(m_StateMachineCount, m_StateMachineArray, "m_StateMachineArray");
        blob.TransferPtr(m_Values, "m_Values");
        blob.TransferPtr(m_DefaultValues, "m_DefaultValues");
    }
};

// Construction. Arrays of records are copied into new pointer arrays; the records themselves
// are linked, not copied, and must come from the same allocator.
ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant** layers,
                                             uint32_t stateMachineCount, StateMachineConstant** stateMachines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator);
LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex,
                                   memory::Allocator& allocator);
LayerConstant* CreateDefaultLayerConstant(memory::Allocator& allocator);
StateMachineConstant* CreateStateMachineConstant(StateConstant** states, uint32_t stateCount,
                                                 uint32_t defaultState,
                                                 TransitionConstant** anyStateTransitions,
                                                 uint32_t anyStateTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator);
// blendTrees holds one entry per motion set, null where the state has no motion.
StateConstant* CreateStateConstant(TransitionConstant** transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset,
                                   BlendTreeConstant** blendTrees, uint32_t motionSetCount, uint32_t nameID,
                                   uint32_t pathID, uint32_t tagID, bool loop, memory::Allocator& allocator);
TransitionConstant* CreateTransitionConstant(ConditionConstant** conditions, uint32_t conditionCount,
                                             uint32_t destinationState, float duration, float offset,
                                             bool atomic, memory::Allocator& allocator);
BlendTreeConstant* CreateBlendTreeConstant(BlendTreeNodeConstant** nodes, uint32_t nodeCount,
                                           memory::Allocator& allocator);
BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, memory::Allocator& allocator);
// The two-dimensional data of a node of the given blend type from its children's positions:
// magnitudes, per ordered pair (i, j) the vector and scale factor the weight functions take
// (cartesian: pj - pi and 1 / |pj - pi|^2; directional: the signed angle from pi to pj and the
// magnitude difference over the pair's mean magnitude, with 1 / that mean), every child's
// neighbours all the others. A factor whose divisor is 0 is 0.
Blend2dDataConstant* CreateBlend2dDataConstant(uint32_t blendType, const float2* positions, uint32_t count,
                                               memory::Allocator& allocator);

// Gives every leaf list its first clip slot: one running counter over the layers with a state
// machine, their states in order, the layer's motion set. Returns the number of slots.
uint32_t AssignLeafIndexOffsets(ControllerConstant& constant);

// Whether every index a controller read from a file names something that exists: layers'
// state machines and motion sets, default and destination states, tree indices and leaf
// lists, child and neighbour indices (children after their parent), the blend data's counts,
// clip slots inside the controller's range, parameter indices inside the default values.
// False with the reason otherwise.
bool CheckControllerConstant(const ControllerConstant& constant, std::string& reason);
} // namespace kinara
