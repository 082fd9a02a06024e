// Bone matrices of a skinned mesh under an animator without a transform hierarchy.
#include "Runtime/Animator/AnimatorBoneMatrices.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kinara;

namespace
{
// Hashes a path from the rig's root, starting from the register of the empty path. The result is
// comparable with a skeleton's ids.
uint32_t BonePath(const char* path)
{
    return PathHashOf(AppendPathHash(kEmptyPathRegister, path));
}

// Root, Hips one up, Spine half a unit above the hips.
struct BoneRig
{
    // The first value of a node is its parent's index: -1 for the root, then 0 and 1, which makes
    // a single chain.
    std::vector<Node> nodes{Node{-1, -1}, Node{0, -1}, Node{1, -1}};
    std::vector<uint32_t> ids{0, BonePath("Hips"), BonePath("Hips/Spine")};
    std::vector<xform> x = std::vector<xform>(3);
    Skeleton skeleton;
    SkeletonPose pose;
    AvatarConstant avatar;

    // The skeleton and the pose refer to the vectors' storage, so the vectors must not be resized
    // while the rig is in use.
    BoneRig()
    {
        skeleton.m_Count = 3;
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
        x[1].t = float4(0.0f, 1.0f, 0.0f, 0.0f);
        x[2].t = float4(0.0f, 0.5f, 0.0f, 0.0f);
        pose.m_Count = 3;
        pose.m_X.Set(x.data());
        avatar.m_AvatarSkeleton.Set(&skeleton);
        avatar.m_DefaultPose.Set(&pose);
    }
};

// The translation is the fourth column, read one row at a time.
Vector3f Translation(const Matrix4x4f& m)
{
    return Vector3f(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
}

TEST(AnimatorBoneMatrices, DefaultPoseAtTheAnimatorReadsEachBonesNode)
{
    BoneRig rig;
    GameObject* hero = CreateGameObjectWithComponents("Hero", {"Transform", nullptr});
    hero->QueryTransform()->SetPosition(Vector3f(10.0f, 0.0f, 0.0f));
    // The mesh lists the spine before the hips.
    const uint16_t bones[] = {2, 1};
    Matrix4x4f matrices[2];
    ASSERT_TRUE(WriteDefaultPoseBoneMatrices(rig.avatar, *hero->QueryTransform(), bones, 2, matrices));
    // Matrix 0 belongs to node 2, the spine: its own 0.5 on top of the hips' 1.0 gives 1.5. The 10
    // in x comes from the hero's transform.
    EXPECT_FLOAT_EQ(Translation(matrices[0]).y, 1.5f);
    EXPECT_FLOAT_EQ(Translation(matrices[0]).x, 10.0f);
    EXPECT_FLOAT_EQ(Translation(matrices[1]).y, 1.0f);
    // Without a rig skeleton and default pose nothing is written.
    AvatarConstant empty;
    EXPECT_FALSE(WriteDefaultPoseBoneMatrices(empty, *hero->QueryTransform(), bones, 2, matrices));
    DestroyObjectImmediate(hero);
}

TEST(AnimatorBoneMatrices, NodesPastThePoseGiveTheIdentity)
{
    BoneRig rig;
    // The pose has three nodes, so index 1 is the hips and index 7 lies outside it.
    const uint16_t bones[] = {1, 7};
    Matrix4x4f matrices[2];
    WriteBoneMatrices(rig.pose, bones, 2, matrices);
    EXPECT_FLOAT_EQ(Translation(matrices[0]).y, 1.0f);
    EXPECT_EQ(Translation(matrices[1]).y, 0.0f);
    EXPECT_EQ(matrices[1].Get(0, 0), 1.0f);
}

TEST(AnimatorBoneMatrices, BonesMapToRigNodesOrTheMappingFails)
{
    BoneRig rig;
    uint16_t out[2] = {};
    const uint32_t bones[] = {BonePath("Hips/Spine"), BonePath("Hips")};
    EXPECT_TRUE(MapBonesToAvatar(&rig.avatar, false, bones, 2, out, "Figure", 5));
    // Each output is the index of the node with the same path hash, in the order of the mesh's
    // bones.
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 1);
    // Real bone transforms, no avatar, no bones.
    EXPECT_FALSE(MapBonesToAvatar(&rig.avatar, true, bones, 2, out, "Figure", 5));
    EXPECT_FALSE(MapBonesToAvatar(nullptr, false, bones, 2, out, "Figure", 5));
    EXPECT_TRUE(MapBonesToAvatar(&rig.avatar, false, bones, 0, out, "Figure", 5));

    LogCapture capture;
    const uint32_t wrong[] = {BonePath("Hips"), BonePath("Tail"), BonePath("Hips/Spine")};
    // The 9s show which entries the call writes. Even a failing call fills in the bone it found
    // and marks the unknown one.
    uint16_t partial[3] = {9, 9, 9};
    EXPECT_FALSE(MapBonesToAvatar(&rig.avatar, false, wrong, 3, partial, "Figure", 5));
    EXPECT_EQ(partial[0], 1);
    EXPECT_EQ(partial[1], kUnmappedBone);
    const auto entries = capture.Entries();
    // A mapping that fails is logged once, under the name and the instance ID handed to the call.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message,
              "The input bones do not match the skeleton of the Avatar(Figure).\nPlease check if "
              "the Avatar is generated in optimized mode, or if the Avatar is valid for the "
              "attached SkinnedMeshRenderer.");
    EXPECT_EQ(entries[0].instanceID, 5);
}
} // namespace
