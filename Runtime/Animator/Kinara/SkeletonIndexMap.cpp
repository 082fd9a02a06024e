/*
 * Matches the nodes of two skeletons by a linear search on their IDs, with -1 for a node that has
 * no match, and inverts such a map.
 */
#include "Runtime/Animator/Kinara/SkeletonIndexMap.h"

#include "Runtime/Animator/Kinara/Skeleton.h"

namespace kinara
{
int32_t FindSkeletonNodeByID(const Skeleton& skeleton, uint32_t id)
{
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; ids != nullptr && i < skeleton.m_Count; ++i)
        if (ids[i] == id)
            return int32_t(i);
    return -1;
}

void BuildSkeletonIndexMap(int32_t* output, const Skeleton& source, const Skeleton& target)
{
    // A source without an ID array leaves output as it was; no -1 is written.
    const uint32_t* ids = source.m_ID.Get();
    for (uint32_t i = 0; ids != nullptr && i < source.m_Count; ++i)
        output[i] = FindSkeletonNodeByID(target, ids[i]);
}

void ReverseSkeletonIndexMap(int32_t* output, const int32_t* map, uint32_t mapLength, uint32_t targetCount)
{
    for (uint32_t i = 0; i < targetCount; ++i)
        output[i] = -1;
    // When two source nodes map to one target node the later wins: map {1, 1} with two targets
    // gives {-1, 1}.
    for (uint32_t i = 0; i < mapLength; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < targetCount)
            output[map[i]] = int32_t(i);
}
} // namespace kinara
