#pragma once
// A human pose onto the avatar's skeleton: the body placed from its centre of mass and body
// rotation, every bone posed from its muscles, the feet optionally held where they stood, and at
// the frame's end the human skeleton's pose handed to the rig with limb twist distributed.

#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/Human.h"

#include <cstdint>

namespace kinara
{
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;

// The output pose of the base (body-layer) pose on the blended one, through the workspace's
// poses; with two or more blended poses the blended pose is the reference of goals, hands and
// muscles. Nothing without a human skeleton.
void EvaluateHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, uint32_t blendCount);
// The retarget proper: output = the pose with root and goals scaled and placed by x, the local
// pose posed from the muscles with the hips relative to the body frame and node 0 the root.
void HumanPoseToSkeleton(const Human& human, const HumanPose& input, const HumanPose* reference,
                         const xform& x, HumanPose& output, SkeletonPose& local, SkeletonPose& global);
// side 1 the left foot, 0 the right: holds the foot goal near the foot's stored transform,
// following it once it moves on, turns or the avatar turns fast.
void StabiliseFoot(int side, const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& memory,
                   AvatarWorkspace& workspace, AvatarOutput& output);
// The human skeleton's local pose into the output rig pose, with the rig's root at m_AvatarX.
void HumanSkeletonToAvatar(const AvatarConstant& avatar, AvatarOutput& output, const AvatarMemory& memory,
                           AvatarWorkspace& workspace);
// Moves the share (1 - factor) of each forearm, upper arm, lower leg and upper leg twist onto its
// child; work is scratch of the local pose's node count.
void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& work);
} // namespace kinara
