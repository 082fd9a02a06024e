#pragma once
// A human description built from a rig in its default pose, for the data tools: which rig node
// carries each human bone is given; the rest is measured from the pose. The human skeleton is
// the hips' parent (its root), the hips, every mapped bone and the nodes between them, in rig
// order, with the rig's local pose as its reference. Every mapped bone but the hips gets muscle
// axes of type 1: x along the bone (towards the next bone of its chain, or on from its parent
// bone at a chain's end), z across the body (to the left) for the spine, head, legs and feet and
// forward for the shoulders, arms, hands and fingers, so that muscle 0 is the default pose and
// the head's y points back (the look-at aims -y); the right side's
// signs mirror the left's, so equal muscles pose the two sides alike. Limits come from a table of
// ordinary human ranges. The body root is the centre of mass with the body frame, the scale the
// height of the centre of mass (1 when it is not above the root).

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/Human.h"

#include <string>

namespace kinara
{
struct HumanBoneMap
{
    // The rig node of each human bone and finger bone, -1 for none.
    int32_t m_Bone[human::kBoneCount];
    int32_t m_LeftHand[human::kHandBoneCount];
    int32_t m_RightHand[human::kHandBoneCount];

    HumanBoneMap()
    {
        for (int32_t& node : m_Bone)
            node = -1;
        for (int i = 0; i < human::kHandBoneCount; ++i)
            m_LeftHand[i] = m_RightHand[i] = -1;
    }
};

// Whether a human needs the bone (the hips, spine, head and the four limbs down to the feet
// and hands).
bool IsRequiredHumanBone(int bone);

// The human, or null with the reason: a required bone missing, a node outside the rig, one node
// for two bones, the hips without a parent node, a bone that is not below the hips.
Human* CreateHumanFromRig(const Skeleton& rig, const SkeletonPose& localPose, const HumanBoneMap& map,
                          memory::Allocator& allocator, std::string& reason);
} // namespace kinara
