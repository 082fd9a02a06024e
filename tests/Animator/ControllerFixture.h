#pragma once
// Small controllers built through the construction functions, for the constant's tests.

#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/NameHash.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace controllerfixture
{
using namespace kinara;

template <class T> T* Array(memory::Allocator& allocator, std::initializer_list<T> values)
{
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * values.size(), alignof(T)));
    std::copy(values.begin(), values.end(), elements);
    return elements;
}

inline BlendTreeNodeConstant* ClipNode(memory::Allocator& allocator, uint32_t clipID, float duration = 1.0f)
{
    BlendTreeNodeConstant* node = memory::Construct<BlendTreeNodeConstant>(allocator);
    node->m_ClipID = clipID;
    node->m_ClipIndex = clipID;
    node->m_Duration = duration;
    return node;
}

// A one-dimensional node over the given children (node indices) and thresholds.
inline BlendTreeNodeConstant* Blend1dNode(memory::Allocator& allocator, uint32_t parameter,
                                          std::initializer_list<uint32_t> children,
                                          std::initializer_list<float> thresholds)
{
    BlendTreeNodeConstant* node = memory::Construct<BlendTreeNodeConstant>(allocator);
    node->m_BlendType = kBlend1d;
    node->m_BlendEventID = parameter;
    node->m_ChildCount = uint32_t(children.size());
    node->m_ChildIndices.Set(Array(allocator, children));
    Blend1dDataConstant* data = memory::Construct<Blend1dDataConstant>(allocator);
    data->m_ChildThresholdCount = uint32_t(thresholds.size());
    data->m_ChildThresholdArray.Set(Array(allocator, thresholds));
    node->m_Blend1dData.Set(data);
    return node;
}

// A two-dimensional node whose children are the nodes 1..n; pair data zero, every child's
// neighbours all the others.
inline BlendTreeNodeConstant* Blend2dNode(memory::Allocator& allocator, uint32_t type, uint32_t x, uint32_t y,
                                          const std::vector<float2>& positions)
{
    const uint32_t n = uint32_t(positions.size());
    BlendTreeNodeConstant* node = memory::Construct<BlendTreeNodeConstant>(allocator);
    node->m_BlendType = type;
    node->m_BlendEventID = x;
    node->m_BlendEventYID = y;
    node->m_ChildCount = n;
    uint32_t* children = static_cast<uint32_t*>(allocator.Allocate(4 * n, 4));
    for (uint32_t i = 0; i < n; ++i)
        children[i] = i + 1;
    node->m_ChildIndices.Set(children);
    Blend2dDataConstant* data = memory::Construct<Blend2dDataConstant>(allocator);
    float2* stored = static_cast<float2*>(allocator.Allocate(sizeof(float2) * n, 4));
    float* magnitudes = static_cast<float*>(allocator.Allocate(4 * n, 4));
    float2* pairs = static_cast<float2*>(allocator.Allocate(sizeof(float2) * n * n, 4));
    float* pairScales = static_cast<float*>(allocator.Allocate(4 * n * n, 4));
    MotionNeighborList* lists =
        static_cast<MotionNeighborList*>(allocator.Allocate(sizeof(MotionNeighborList) * n, 4));
    for (uint32_t i = 0; i < n; ++i)
    {
        stored[i] = positions[i];
        magnitudes[i] = std::sqrt(positions[i].x * positions[i].x + positions[i].y * positions[i].y);
        new (lists + i) MotionNeighborList();
        if (n > 1)
        {
            uint32_t* neighbours = static_cast<uint32_t*>(allocator.Allocate(4 * (n - 1), 4));
            uint32_t k = 0;
            for (uint32_t j = 0; j < n; ++j)
                if (j != i)
                    neighbours[k++] = j;
            lists[i].m_Count = n - 1;
            lists[i].m_NeighborArray.Set(neighbours);
        }
    }
    for (uint32_t i = 0; i < n * n; ++i)
    {
        pairs[i] = float2();
        pairScales[i] = 0.0f;
    }
    data->m_ChildCount = data->m_ChildMagnitudeCount = data->m_ChildNeighborListCount = n;
    data->m_ChildPairVectorCount = data->m_ChildPairAvgMagInvCount = n * n;
    data->m_ChildPositionArray.Set(stored);
    data->m_ChildMagnitudeArray.Set(magnitudes);
    data->m_ChildPairVectorArray.Set(pairs);
    data->m_ChildPairAvgMagInvArray.Set(pairScales);
    data->m_ChildNeighborListArray.Set(lists);
    node->m_Blend2dData.Set(data);
    return node;
}

inline BlendTreeConstant* Tree(memory::Allocator& allocator, std::vector<BlendTreeNodeConstant*> nodes)
{
    return CreateBlendTreeConstant(nodes.data(), uint32_t(nodes.size()), allocator);
}

// A tree of `clips` clip leaves under one 1D node (one clip alone when clips is 1).
inline BlendTreeConstant* LeafTree(memory::Allocator& allocator, uint32_t clips, uint32_t firstClip)
{
    if (clips == 1)
        return CreateSingleClipBlendTree(firstClip, allocator);
    std::vector<BlendTreeNodeConstant*> nodes;
    BlendTreeNodeConstant* root = memory::Construct<BlendTreeNodeConstant>(allocator);
    root->m_BlendEventID = NameHash("Speed");
    root->m_ChildCount = clips;
    uint32_t* children = static_cast<uint32_t*>(allocator.Allocate(4 * clips, 4));
    float* thresholds = static_cast<float*>(allocator.Allocate(4 * clips, 4));
    for (uint32_t i = 0; i < clips; ++i)
    {
        children[i] = i + 1;
        thresholds[i] = float(i);
    }
    root->m_ChildIndices.Set(children);
    Blend1dDataConstant* data = memory::Construct<Blend1dDataConstant>(allocator);
    data->m_ChildThresholdCount = clips;
    data->m_ChildThresholdArray.Set(thresholds);
    root->m_Blend1dData.Set(data);
    nodes.push_back(root);
    for (uint32_t i = 0; i < clips; ++i)
        nodes.push_back(ClipNode(allocator, firstClip + i));
    return Tree(allocator, nodes);
}

inline ConditionConstant* Condition(memory::Allocator& allocator, uint32_t mode, uint32_t parameter,
                                    float threshold, float exitTime = 0.0f)
{
    ConditionConstant* condition = memory::Construct<ConditionConstant>(allocator);
    condition->m_ConditionMode = mode;
    condition->m_EventID = parameter;
    condition->m_EventThreshold = threshold;
    condition->m_ExitTime = exitTime;
    return condition;
}

// Parameters: Speed (float, 0.5), Jump (trigger).
inline void Parameters(memory::Allocator& allocator, ValueArrayConstant*& values, ValueArray*& defaults)
{
    const uint32_t types[] = {kFloatType, kTriggerType};
    values = CreateValueArrayConstant(types, 2, allocator);
    values->m_ValueArray[0].m_ID = NameHash("Speed");
    values->m_ValueArray[1].m_ID = NameHash("Jump");
    defaults = CreateValueArray(*values, allocator);
    defaults->m_FloatValues[0] = 0.5f;
}

// Idle (one clip) and Walk (a 1D tree of three walk speeds); Idle -> Walk if Speed > 0.1,
// Walk -> Idle at exit time 0.9; an any-state transition to Idle on Jump. Two layers play the
// machine, the second synchronised; the first has a skeleton mask.
inline ControllerConstant* Locomotion(memory::Allocator& allocator)
{
    ConditionConstant* fast = Condition(allocator, kConditionGreater, NameHash("Speed"), 0.1f);
    ConditionConstant* exit = Condition(allocator, kConditionExitTime, 0, 0.0f, 0.9f);
    ConditionConstant* jump = Condition(allocator, kConditionIf, NameHash("Jump"), 0.0f);
    TransitionConstant* toWalk = CreateTransitionConstant(&fast, 1, 1, 0.25f, 0.0f, true, allocator);
    TransitionConstant* toIdle = CreateTransitionConstant(&exit, 1, 0, 0.1f, 0.0f, false, allocator);
    TransitionConstant* anyToIdle = CreateTransitionConstant(&jump, 1, 0, 0.2f, 0.5f, true, allocator);
    toWalk->m_ID = NameHash("Idle -> Walk");

    BlendTreeConstant* idleTrees[] = {CreateSingleClipBlendTree(10, allocator), LeafTree(allocator, 1, 13)};
    BlendTreeConstant* walkTrees[] = {LeafTree(allocator, 3, 11), nullptr};
    StateConstant* states[] = {
        CreateStateConstant(&toWalk, 1, 1.0f, true, false, 0.0f, idleTrees, 2, NameHash("Idle"),
                            NameHash("Base.Idle"), 0, true, allocator),
        CreateStateConstant(&toIdle, 1, 1.5f, false, true, 0.25f, walkTrees, 2, NameHash("Walk"),
                            NameHash("Base.Walk"), NameHash("Moving"), true, allocator),
    };
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, &anyToIdle, 1, 2, allocator);

    LayerConstant* layers[] = {CreateLayerConstant(0, 0, allocator), CreateLayerConstant(0, 1, allocator)};
    layers[0]->m_DefaultWeight = 1.0f;
    layers[0]->m_BodyMask = {0xFFFFFFFFu, 0x07FFFFFFu};
    layers[1]->m_DefaultWeight = 0.5f;
    layers[1]->m_LayerBlendingMode = kLayerAdditive;
    layers[1]->m_SyncedLayerAffectsTiming = true;
    SkeletonMask* mask = memory::Construct<SkeletonMask>(allocator);
    mask->m_Count = 2;
    mask->m_Data.Set(Array(allocator, std::initializer_list<SkeletonMaskElement>(
                                          {{NameHash("Hips"), 1.0f}, {NameHash("Hips/Spine"), 0.5f}})));
    layers[0]->m_SkeletonMask.Set(mask);

    ValueArrayConstant* values = nullptr;
    ValueArray* defaults = nullptr;
    Parameters(allocator, values, defaults);
    return CreateControllerConstant(2, layers, 1, &machine, values, defaults, allocator);
}
} // namespace controllerfixture
