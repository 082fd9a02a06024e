#pragma once
// A blend tree and the parameter values into a flat list of weighted clip leaves and the
// tree's weighted duration. The records are sized when the state machine's workspace is made;
// evaluation allocates nothing.

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstdint>

namespace kinara
{
struct BlendTreeConstant;
struct BlendTreeNodeConstant;
struct ClipMuscleConstant;
struct ValueArray;
struct ValueArrayConstant;
struct float2;

struct BlendTreeInput
{
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    const ValueArray* m_Values = nullptr;
};

struct BlendTreeLeafOutput
{
    float m_Weight = 0.0f;
    uint32_t m_ClipID = 0xFFFFFFFFu; // all ones: a free entry
    uint8_t m_Reverse = 0;
    uint8_t m_Mirror = 0;
    float m_CycleOffset = 0.0f;
};
static_assert(sizeof(BlendTreeLeafOutput) == 16);

struct BlendTreeOutput
{
    BlendTreeLeafOutput* m_Leaves = nullptr;
    uint32_t m_Capacity = 0;
    float m_Duration = 0.0f;
};

// Arrays of the node capacity: node weights, child weights, and the two scratch arrays of the
// freeform weight functions.
struct BlendTreeWorkspace
{
    uint32_t m_NodeCapacity = 0;
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    int32_t* m_Scratch = nullptr;
    float2* m_Points = nullptr;
};

BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCapacity, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// The clip slots a tree reads its clips' lengths from: the tree's leaf c is slot first + c; a
// slot past the count, or without a clip, has length 0.
struct BlendTreeClipSlots
{
    const ClipMuscleConstant* const* m_Clips = nullptr;
    uint32_t m_Count = 0;
    // Bytes from one slot's clip pointer to the next (records that start with it).
    uint32_t m_Stride = sizeof(const ClipMuscleConstant*);

    const ClipMuscleConstant* Clip(uint32_t slot) const
    {
        return *reinterpret_cast<const ClipMuscleConstant* const*>(reinterpret_cast<const char*>(m_Clips) +
                                                                   size_t(slot) * m_Stride);
    }
};

// Calls the node type's weight function; a type above 3 writes nothing.
void ComputeNodeChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace,
                             float* childWeights, float x, float y);
// Fills the output's leaves in node order (at most its capacity) and its duration; returns
// the number of leaves. No leaf, or no node, gives duration 1. A blend parameter the values
// lack gives the node's children weight 0. The tree must have passed the controller check and
// fit the workspace.
uint32_t EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input,
                           BlendTreeOutput& output, BlendTreeWorkspace& workspace,
                           const BlendTreeClipSlots& slots, uint32_t firstSlot);
} // namespace kinara
