#pragma once
// The IK pass after the retarget: a look-at that turns spine, chest, neck, head and eyes towards
// the pose's look-at position, and per goal a limb solve that pulls the end bone to the goal
// (stretching the limb a little when allowed) and turns it to the goal rotation. The pass then
// clears the requests and keeps the foot goals for the next frame's feet.

#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/Human.h"

namespace kinara
{
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;

// Nothing without `present`, a human or human skeleton nodes; works on the blended pose.
void HumanIKPass(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                 AvatarMemory& memory, AvatarWorkspace& workspace, const void* present);
// Look-at, then the four goals, on the local and global poses; work is scratch of their size.
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& work);
// The rotation about pivot b turning c's aim (c less d rotated by the distance to f along e)
// towards f, its vector part scaled by weight.z.
float4 AimRotation(const float4& b, const float4& c, const float4& d, const float4& e, const float4& f,
                   const float4& weight);
// Lengthens the middle and end bones when the goal lies past 1 - stretch of the limb's reach.
void StretchLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
                 const float4& stretch, SkeletonPose& local, SkeletonPose& global);
// The two-bone solve towards the goal by weight: the middle joint bends, the top joint aims.
void SolveLimb(const Human& human, int32_t top, int32_t middle, int32_t end, const float4& goal, float weight,
               SkeletonPose& local, SkeletonPose& global);
// The end bone of goal g takes the node rotation q; its twist is reconciled with its middle bone.
void ApplyGoalRotation(const Human& human, const float4& q, int goal, SkeletonPose& local,
                       SkeletonPose& global, SkeletonPose& work);
} // namespace kinara
