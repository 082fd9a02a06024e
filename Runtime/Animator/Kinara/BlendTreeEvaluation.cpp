/*
 * Evaluates a blend tree in one forward pass over its node array. The root starts with weight 1;
 * an inner node looks up its parameters, gets child weights from its type's function and
 * multiplies them by its own weight, and a clip node with weight becomes a leaf of the output.
 * This works because children come after their parent, so a node's weight is final when the loop
 * reaches it. Output and workspace are created beforehand with fixed capacities and reused between
 * evaluations, so each run resets what it reads.
 */
#include "Runtime/Animator/Kinara/BlendTreeEvaluation.h"

#include "Runtime/Animator/Kinara/BlendTreeWeights.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

#include <cmath>

namespace kinara
{
namespace
{
// The float parameter with the ID, or false when the values have none.
bool FindFloat(const BlendTreeInput& input, uint32_t id, float& value)
{
    if (input.m_ValuesConstant == nullptr || input.m_Values == nullptr)
        return false;
    const ValueArrayConstant& constant = *input.m_ValuesConstant;
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        const ValueConstant& entry = constant.m_ValueArray[i];
        if (entry.m_ID != id)
            continue;
        // The first entry with the ID decides. If it is no float, or its index lies past the float
        // values, the search ends and value stays untouched.
        if (entry.m_Type != kFloatType || entry.m_Index >= input.m_Values->m_FloatCount)
            return false;
        value = input.m_Values->m_FloatValues[entry.m_Index];
        return true;
    }
    return false;
}
} // namespace

BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = memory::Construct<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Leaves = memory::ConstructArray<BlendTreeLeafOutput>(allocator, leafCapacity);
    // When the leaf array could not be allocated the capacity is 0, so evaluation writes no leaf
    // and returns 0 with duration 1.
    output->m_Capacity = output->m_Leaves != nullptr ? leafCapacity : 0;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    if (output->m_Leaves != nullptr)
        allocator.Deallocate(output->m_Leaves);
    allocator.Deallocate(output);
}

BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCapacity, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = memory::Construct<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_NodeWeights = memory::ConstructArray<float>(allocator, nodeCapacity);
    workspace->m_ChildWeights = memory::ConstructArray<float>(allocator, nodeCapacity);
    workspace->m_Scratch = memory::ConstructArray<int32_t>(allocator, nodeCapacity);
    workspace->m_Points = memory::ConstructArray<float2>(allocator, nodeCapacity);
    // The capacity is set only when all four arrays exist. Otherwise it stays 0 and
    // EvaluateBlendTree turns down every tree with nodes, so no null array is touched.
    if (workspace->m_NodeWeights != nullptr && workspace->m_ChildWeights != nullptr &&
        workspace->m_Scratch != nullptr && workspace->m_Points != nullptr)
        workspace->m_NodeCapacity = nodeCapacity;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // Checked one by one, since creation can have succeeded for some arrays and failed for others.
    for (void* array :
         {static_cast<void*>(workspace->m_NodeWeights), static_cast<void*>(workspace->m_ChildWeights),
          static_cast<void*>(workspace->m_Scratch), static_cast<void*>(workspace->m_Points)})
        if (array != nullptr)
            allocator.Deallocate(array);
    allocator.Deallocate(workspace);
}

void ComputeNodeChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace,
                             float* childWeights, float x, float y)
{
    // A node whose data record is null also writes nothing, which is why EvaluateBlendTree zeroes
    // the child weights before the call. The one-dimensional type ignores y.
    switch (node.m_BlendType)
    {
    case kBlend1d:
        if (const Blend1dDataConstant* data = node.m_Blend1dData.Get())
            ComputeBlend1dWeights(*data, childWeights, x);
        break;
    case kBlendSimpleDirectional2d:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            ComputeBlendSimpleDirectional2dWeights(*data, childWeights, x, y);
        break;
    case kBlendFreeformDirectional2d:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            ComputeBlendFreeformDirectional2dWeights(*data, childWeights, workspace.m_Points,
                                                     workspace.m_Scratch, x, y);
        break;
    case kBlendFreeformCartesian2d:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            ComputeBlendFreeformCartesian2dWeights(*data, childWeights, workspace.m_Points,
                                                   workspace.m_Scratch, x, y);
        break;
    default:
        break;
    }
}

uint32_t EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input,
                           BlendTreeOutput& output, BlendTreeWorkspace& workspace,
                           const BlendTreeClipSlots& slots, uint32_t firstSlot)
{
    // Entries past this run's leaves would otherwise keep clip IDs from the previous evaluation
    // and look occupied.
    for (uint32_t i = 0; i < output.m_Capacity; ++i)
        output.m_Leaves[i].m_ClipID = kNoIndex;
    output.m_Duration = 0.0f;
    uint32_t leaves = 0;
    if (tree.m_NodeCount != 0 && tree.m_NodeCount <= workspace.m_NodeCapacity)
    {
        float* nodeWeights = workspace.m_NodeWeights;
        for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
            nodeWeights[i] = 0.0f;
        nodeWeights[0] = 1.0f;
        // Counts clip nodes passed so far, with or without weight, and so keeps slots in step with
        // the tree rather than with the leaves written.
        uint32_t clip = 0;
        for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
        {
            const BlendTreeNodeConstant& node = tree.Node(i);
            const float weight = nodeWeights[i];
            if (node.HasClip())
            {
                // With firstSlot 4 and three clip nodes weighing 0.5, 0 and 0.5, two leaves are
                // written and they read slots 4 and 6.
                if (weight > 0.0f && leaves < output.m_Capacity)
                {
                    const uint32_t slot = firstSlot + clip;
                    const ClipMuscleConstant* muscle =
                        slot < slots.m_Count && slots.m_Clips != nullptr ? slots.Clip(slot) : nullptr;
                    // A missing clip gives length 0: its leaf is still written with its weight and
                    // ID, but adds nothing to the duration.
                    const float length = muscle != nullptr ? muscle->m_StopTime - muscle->m_StartTime : 0.0f;
                    // The node's duration scales the clip length, and a negative one means reverse
                    // play. A clip from 0.5 to 2.5 with m_Duration -0.5 gives -1, so the leaf is
                    // reversed, and at weight 0.25 it adds 0.25 to the tree's duration.
                    const float scaled = length * node.m_Duration;
                    BlendTreeLeafOutput& leaf = output.m_Leaves[leaves++];
                    leaf.m_Weight = weight;
                    leaf.m_ClipID = node.m_ClipID;
                    leaf.m_Reverse = scaled < 0.0f ? 1 : 0;
                    leaf.m_CycleOffset = node.m_CycleOffset;
                    leaf.m_Mirror = node.m_Mirror ? 1 : 0;
                    output.m_Duration += std::fabs(scaled) * weight;
                }
                ++clip;
                continue;
            }
            const uint32_t children = node.m_ChildCount;
            // The child weight buffer holds m_NodeCapacity floats, so a longer child list is
            // passed over and its children keep the weight 0 set above.
            if (children == 0 || children > workspace.m_NodeCapacity)
                continue;
            float* childWeights = workspace.m_ChildWeights;
            float x = 0.0f, y = 0.0f;
            const bool twoD = node.m_BlendType != kBlend1d;
            // A one-dimensional node needs x alone; y is neither looked up nor required.
            if (FindFloat(input, node.m_BlendEventID, x) &&
                (!twoD || FindFloat(input, node.m_BlendEventYID, y)))
            {
                // Types without a weight function leave nothing behind from an earlier node.
                for (uint32_t c = 0; c < children; ++c)
                    childWeights[c] = 0.0f;
                ComputeNodeChildWeights(node, workspace, childWeights, x, y);
            }
            else
            {
                for (uint32_t c = 0; c < children; ++c)
                    childWeights[c] = 0.0f;
            }
            // The child weight buffer is shared by all nodes, so its values must be folded into
            // the node weights before the next node overwrites them.
            for (uint32_t c = 0; c < children; ++c)
            {
                const uint32_t child = node.m_ChildIndices[c];
                // The weight is assigned, not added, so a node is expected to have a single
                // parent. A child weight of 0.5 under a node weight of 0.5 gives 0.25.
                if (child < tree.m_NodeCount)
                    nodeWeights[child] = childWeights[c] * weight;
            }
        }
    }
    // Applies only when no leaf was written; leaves whose clips all have length 0 leave the
    // duration at 0.
    if (leaves == 0)
        output.m_Duration = 1.0f;
    return leaves;
}
} // namespace kinara
