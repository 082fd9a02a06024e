#pragma once
// Between muscle values and the local rotations of a human skeleton's nodes, through each
// node's Axes: a node's muscle vector (x twist, y and z swing; w carried) to its rotation and
// back, a whole pose's body and finger muscles onto the skeleton, muscles of bones the avatar
// lacks folded onto their neighbours, and the muscle frame of a node's rotation.

#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/Human.h"

namespace kinara
{
// Per lane: -1 the lower limit, +1 the upper; a limit of the wrong sign passes the value on.
float4 MuscleToAngle(const float4& muscle, const Limit& limit);
float4 AngleToMuscle(const float4& angle, const Limit& limit);

// A node without axes keeps its rotation (forward) and has zero muscles (inverse); so does an
// axes type other than 1, 2 and 3.
void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& local, const float4& muscles, int32_t node);
float4 RotationToMuscles(const Skeleton& skeleton, const SkeletonPose& local, int32_t node);

// Bones 1 to 23 from the pose's body muscles (a bone the avatar lacks is skipped).
void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone);
// Bones 1 to 23, then the fingers of each hand the human has.
void ApplyBodyMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local);
void ApplyFingerMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& pose,
                        SkeletonPose& local);
// Neck onto head, chest onto spine, a missing shoulder's muscles onto its arm.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);

// normalise(q x PostQ) and back; the node's rotation itself without axes.
float4 MuscleFrameRotation(const Human& human, int32_t node, const float4& q);
float4 NodeFrameRotation(const Human& human, int32_t node, const float4& m);
// Turns q so that its muscle frame's x axis points where that of reference does.
void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node);
} // namespace kinara
