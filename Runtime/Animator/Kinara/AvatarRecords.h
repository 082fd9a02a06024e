#pragma once
// An animator's records of its avatar: the input the animator writes before each evaluation,
// the memory kept between frames (the avatar root, the feet pivot, the controller's memory),
// the scratch poses of retargeting and root motion, and the frame's output (animated values,
// the rig pose, root motion, two human poses). Which of them exist follows from the avatar:
// a human with skeleton nodes, a root-motion bone, or neither.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"

#include <cstdint>

namespace kinara
{
struct AvatarConstant;
struct ControllerMemory;
struct ControllerWorkspace;
struct HumanPose;
struct MotionOutput;
struct SkeletonPose;
struct ValueArray;

// A request to play a state of a layer; state ID 0 asks for none. A transition started by
// the state machine writes its start here as well.
struct GotoStateInfo
{
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TimeOffset = 0.0f;
};

struct AvatarInput
{
    // One per controller layer; null until a controller is bound.
    GotoStateInfo* m_GotoStateInfos = nullptr;
    uint32_t m_GotoStateCount = 0;
    float m_DeltaTime = 0.0f;
    // Target matching: 0 root, 1 body, 2 to 5 the goals; -1 none.
    int32_t m_TargetIndex = -1;
    float m_TargetNormalizedTime = 1.0f;
    float m_FeetPivotWeight = 1.0f;
    bool m_UseBlendedHumanPose = false;
    bool m_StabilizeFeet = false;
};

// Kept between frames and copied as one block with the controller's memory.
struct alignas(16) AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    // The avatar root in world space.
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot{0.0f, 0.0f, 0.0f, 0.0f};
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct alignas(16) AvatarWorkspace
{
    // Human avatars with a rig skeleton: local, global and twist work poses of the human
    // skeleton, and a human pose.
    SkeletonPose* m_HumanLocalPose = nullptr;
    SkeletonPose* m_HumanGlobalPose = nullptr;
    SkeletonPose* m_HumanTwistPose = nullptr;
    // Other avatars with a root-motion bone and skeleton: local and global poses of it.
    SkeletonPose* m_RootMotionLocalPose = nullptr;
    SkeletonPose* m_RootMotionGlobalPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
    // Null until a controller is bound.
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    // This frame's avatar root.
    xform m_AvatarX;
    float m_LeftFootSpeedT = 0.0f;
    float m_LeftFootSpeedQ = 0.0f;
    float m_RightFootSpeedT = 0.0f;
    float m_RightFootSpeedQ = 0.0f;
    bool m_IKOnFeet = false;
};

struct AvatarOutput
{
    // Over the controller bindings' layout; null until a controller is bound.
    ValueArray* m_Values = nullptr;
    // The rig pose: when the rig has nodes and either no transform hierarchy takes the pose or
    // the avatar has a human description.
    SkeletonPose* m_SkeletonPose = nullptr;
    // With a human description or a root-motion bone.
    MotionOutput* m_MotionOutput = nullptr;
    // With a human description: every layer blends into the second, only body layers into the
    // main one.
    HumanPose* m_HumanPose = nullptr;
    HumanPose* m_SecondHumanPose = nullptr;
};

AvatarInput* CreateAvatarInput(memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator);
// The record alone; the controller's memory is its owner's to destroy.
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator);
// The poses and the human pose; the controller workspace is its owner's to destroy.
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                 memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);
} // namespace kinara
