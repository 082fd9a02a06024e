#pragma once
// Operations on the poses of a skeleton: copy, scatter a sub-skeleton's pose into a larger
// one, and local <-> global conversion for a whole skeleton or along the chain from a node up
// to a stop node (full transforms or rotations alone). A source may be its destination.
// Nothing is allocated; node indices are the caller's (a checked skeleton's parents come
// before their children, which every walk here relies on to end).

#include "Runtime/Animator/Kinara/Float4.h"

#include <cstdint>

namespace kinara
{
struct Skeleton;
struct SkeletonPose;

// a o b, b expressed in a's space.
xform XformCompose(const xform& a, const xform& b);
// The global g relative to the global parent p; a zero parent scale gives a huge finite factor.
xform XformRelative(const xform& p, const xform& g);

void CopyPose(const SkeletonPose& source, SkeletonPose& destination);
// destination[index[i]] = source[i] for i < count; indices outside the destination are skipped.
void ScatterPose(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index);
void PoseToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// Recomputes the globals from the stop node (or the root) down to the node; the stop node's
// parent must hold its global already.
void NodeToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                  int32_t stop);
void NodeRotationToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                          int32_t node, int32_t stop);
// Locals from the node up to the stop node (or the root), child first.
void NodeToLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                 int32_t stop);
void NodeRotationToLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                         int32_t node, int32_t stop);
} // namespace kinara
