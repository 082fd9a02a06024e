#pragma once
// The human body as kinara describes it: the index spaces every human algorithm shares (24
// bones, 52 body muscles, 4 goals, 15 finger bones and 20 finger muscles per hand), the human
// description an avatar keeps (Human, with its hands, handles and colliders) and the human pose
// carried through an animator and kept by muscle clips (HumanPose). Records of constant blobs
// and memories. The names of bones and muscles are HumanTraits.h.

#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"
#include "Runtime/Animator/Kinara/Skeleton.h"

#include <cstdint>
#include <string>

namespace kinara
{
namespace human
{
enum Bone : int
{
    kHips = 0,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
    kBoneCount
};
constexpr int kMuscleCount = 52;

enum Goal : int
{
    kLeftFootGoal = 0,
    kRightFootGoal,
    kLeftHandGoal,
    kRightHandGoal,
    kGoalCount
};

// Finger bone index = finger x 3 + phalanx; finger muscle index = finger x 4 + muscle.
constexpr int kFingerCount = 5;
constexpr int kPhalanxCount = 3;
constexpr int kFingerMusclesPerFinger = 4;
constexpr int kHandBoneCount = kFingerCount * kPhalanxCount;
constexpr int kHandMuscleCount = kFingerCount * kFingerMusclesPerFinger;

enum Axis : int
{
    kAxisX = 0, // twist
    kAxisY,
    kAxisZ
};

// The body muscle a bone has on an axis, -1 for none ("Hips" has none: its motion is the root).
int GetBoneMuscle(int bone, int axis);

struct GoalChain
{
    int endBone;
    int top;
    int middle;
    int end;
};
// The end bone of a goal and the limb chain its IK solves.
const GoalChain& GetGoalChain(int goal);
} // namespace human

// For each finger bone the index of its node in the human skeleton, -1 when the avatar lacks it.
struct Hand
{
    int32_t m_HandBoneIndex[human::kHandBoneCount];

    Hand()
    {
        for (int32_t& index : m_HandBoneIndex)
            index = -1;
    }

    static const char* GetTypeString() { return "Hand"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferStaticVector(m_HandBoneIndex, "m_HandBoneIndex");
    }
};

// An attachment point, relative to its parent bone; 56 bytes in a stream.
struct Handle
{
    xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    uint32_t m_ID = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "Handle"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_X, "m_X");
        blob.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        blob.Transfer(m_ID, "m_ID");
    }
};

// A body collider's description, stored and transferred only; 80 bytes in a stream.
struct Collider
{
    xform m_X;
    uint32_t m_Type = 0;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static const char* GetTypeString() { return "Collider"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_X, "m_X");
        blob.Transfer(m_Type, "m_Type");
        blob.Transfer(m_XMotionType, "m_XMotionType");
        blob.Transfer(m_YMotionType, "m_YMotionType");
        blob.Transfer(m_ZMotionType, "m_ZMotionType");
        blob.Transfer(m_MinLimitX, "m_MinLimitX");
        blob.Transfer(m_MaxLimitX, "m_MaxLimitX");
        blob.Transfer(m_MaxLimitY, "m_MaxLimitY");
        blob.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

// The default mass share of each bone (normalised: they sum to 1).
float GetDefaultHumanBoneMass(int bone);

struct Human
{
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[human::kBoneCount];
    float m_HumanBoneMass[human::kBoneCount];
    int32_t m_ColliderIndex[human::kBoneCount];
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    Human()
    {
        for (int i = 0; i < human::kBoneCount; ++i)
        {
            m_HumanBoneIndex[i] = -1;
            m_HumanBoneMass[i] = GetDefaultHumanBoneMass(i);
            m_ColliderIndex[i] = -1;
        }
    }

    static const char* GetTypeString() { return "Human"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_RootX, "m_RootX");
        blob.TransferPtr(m_Skeleton, "m_Skeleton");
        blob.TransferPtr(m_SkeletonPose, "m_SkeletonPose");
        blob.TransferPtr(m_LeftHand, "m_LeftHand");
        blob.TransferPtr(m_RightHand, "m_RightHand");
        blob.TransferArray(m_HandlesCount, m_Handles, "m_Handles");
        blob.TransferArray(m_ColliderCount, m_ColliderArray, "m_ColliderArray");
        blob.TransferStaticVector(m_HumanBoneIndex, "m_HumanBoneIndex");
        blob.TransferStaticVector(m_HumanBoneMass, "m_HumanBoneMass");
        blob.TransferStaticVector(m_ColliderIndex, "m_ColliderIndex");
        blob.Transfer(m_Scale, "m_Scale");
        blob.Transfer(m_ArmTwist, "m_ArmTwist");
        blob.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
        blob.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
        blob.Transfer(m_LegTwist, "m_LegTwist");
        blob.Transfer(m_ArmStretch, "m_ArmStretch");
        blob.Transfer(m_LegStretch, "m_LegStretch");
        blob.Transfer(m_FeetSpacing, "m_FeetSpacing");
        blob.Transfer(m_HasLeftHand, "m_HasLeftHand");
        blob.Transfer(m_HasRightHand, "m_HasRightHand");
        blob.Align();
    }
};

// Whether the indices a human read from a file are usable: its skeleton (CheckSkeleton), a
// reference pose of one xform per skeleton node, and every bone, finger and collider index -1
// or within what it indexes. False with the reason otherwise.
bool CheckHuman(const Human& human, std::string& reason);

struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;

    static const char* GetTypeString() { return "HumanGoal"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_X, "m_X");
        blob.Transfer(m_WeightT, "m_WeightT");
        blob.Transfer(m_WeightR, "m_WeightR");
    }
};

struct HandPose
{
    xform m_GrabX;
    float m_DoFArray[human::kHandMuscleCount] = {};
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static const char* GetTypeString() { return "HandPose"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_GrabX, "m_GrabX");
        blob.TransferStaticVector(m_DoFArray, "m_DoFArray");
        blob.Transfer(m_Override, "m_Override");
        blob.Transfer(m_CloseOpen, "m_CloseOpen");
        blob.Transfer(m_InOut, "m_InOut");
        blob.Transfer(m_Grab, "m_Grab");
    }
};

// Muscles are normalised: -1 the lower limit, 0 the reference pose, +1 the upper limit. The
// root's and goals' translations are in units of the human's scale.
struct HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    // Clamp, body, head and eyes weights, each 0..1.
    float4 m_LookAtWeight;
    HumanGoal m_GoalArray[human::kGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[human::kMuscleCount] = {};

    static const char* GetTypeString() { return "HumanPose"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_RootX, "m_RootX");
        blob.Transfer(m_LookAtPosition, "m_LookAtPosition");
        blob.Transfer(m_LookAtWeight, "m_LookAtWeight");
        blob.TransferStaticVector(m_GoalArray, "m_GoalArray");
        blob.Transfer(m_LeftHandPose, "m_LeftHandPose");
        blob.Transfer(m_RightHandPose, "m_RightHandPose");
        blob.TransferStaticVector(m_DoFArray, "m_DoFArray");
    }
};

// The 20 finger muscles of one hand pose into another; the grab transform and the four
// closing values stay.
void CopyHandPoseMuscles(const HandPose& source, HandPose& destination);
} // namespace kinara
