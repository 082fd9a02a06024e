#pragma once
// Maps between two skeletons by node ID (path hash): which node of a target each node of a
// source is, and back.

#include <cstdint>

namespace kinara
{
struct Skeleton;

// The first node whose ID equals id, or -1.
int32_t FindSkeletonNodeByID(const Skeleton& skeleton, uint32_t id);
// output[i] (one per source node) = FindSkeletonNodeByID(target, ID of source node i).
void BuildSkeletonIndexMap(int32_t* output, const Skeleton& source, const Skeleton& target);
// output (targetCount entries) all -1, then output[map[i]] = i for every mapped i; entries of
// map outside the target are skipped.
void ReverseSkeletonIndexMap(int32_t* output, const int32_t* map, uint32_t mapLength, uint32_t targetCount);
} // namespace kinara
