/*
 * Walks a blend tree's flat node array to count its clip nodes, list their IDs and bound how many
 * can blend at once. Counting and collecting use the same test in the same order, so the count is
 * exactly the room the ID list needs.
 */
#include "Runtime/Animator/Kinara/BlendTreeClips.h"

#include "Runtime/Animator/Kinara/ControllerConstant.h"

#include <algorithm>
#include <vector>

namespace kinara
{
uint32_t CountBlendTreeClips(const BlendTreeConstant& tree)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
        if (tree.Node(i).HasClip())
            ++count;
    return count;
}

void CollectBlendTreeClipIDs(const BlendTreeConstant& tree, uint32_t* output)
{
    for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
        if (tree.Node(i).HasClip())
            *output++ = tree.Node(i).m_ClipID;
}

uint32_t GetBlendTreeMaxBlendCount(const BlendTreeConstant& tree)
{
    if (tree.m_NodeCount == 0)
        return 0;
    // Last node first: every child is counted before its parent, without recursion.
    std::vector<uint32_t> counts(tree.m_NodeCount, 0);
    for (uint32_t i = tree.m_NodeCount; i-- > 0;)
    {
        const BlendTreeNodeConstant& node = tree.Node(i);
        uint32_t count = node.HasClip() ? 1 : 0;
        uint32_t previous = 0;
        for (uint32_t c = 0; c < node.m_ChildCount; ++c)
        {
            const uint32_t child = node.m_ChildIndices[c];
            // An index at or before the parent has no finished count yet, and one past the end has
            // no entry; both add 0.
            const uint32_t childCount = child > i && child < tree.m_NodeCount ? counts[child] : 0;
            if (node.m_BlendType != kBlend1d)
                count += childCount;
            else
            {
                // Only neighbouring children blend in one dimension, so child order matters.
                // Children counting 1, 2, 1 and 1 give pairs of 3, 3 and 2, hence 3; a
                // two-dimensional node would give 5.
                count = std::max(count, childCount + previous);
                previous = childCount;
            }
        }
        counts[i] = count;
    }
    return counts[0];
}
} // namespace kinara
