#pragma once
// A small humanoid rig in a T-pose for the human tests: the animator's node, then 21 bones
// (hips, spine, chest, neck, head, both arms from the shoulder to the hand, both legs from the
// upper leg to the toes), facing +z with its right side at +x. Node IDs are path hashes.

#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/HumanBuilder.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"

#include <string>
#include <vector>

struct HumanFigure
{
    kinara::Skeleton* rig = nullptr;
    kinara::SkeletonPose* pose = nullptr; // local
    kinara::HumanBoneMap map;
    std::vector<std::string> paths;
};

inline HumanFigure MakeHumanFigure(kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    struct Bone
    {
        const char* name;
        int parent;
        float x, y, z;
        int human;
    };
    // Parents are indices into this table (the animator's node is 0).
    const Bone bones[] = {
        {"", -1, 0, 0, 0, -1},
        {"Hips", 0, 0, 1.0f, 0, human::kHips},
        {"Spine", 1, 0, 0.15f, 0, human::kSpine},
        {"Chest", 2, 0, 0.2f, 0, human::kChest},
        {"Neck", 3, 0, 0.25f, 0, human::kNeck},
        {"Head", 4, 0, 0.1f, 0, human::kHead},
        {"LeftShoulder", 3, -0.05f, 0.2f, 0, human::kLeftShoulder},
        {"LeftUpperArm", 6, -0.15f, 0, 0, human::kLeftUpperArm},
        {"LeftLowerArm", 7, -0.3f, 0, 0, human::kLeftLowerArm},
        {"LeftHand", 8, -0.25f, 0, 0, human::kLeftHand},
        {"RightShoulder", 3, 0.05f, 0.2f, 0, human::kRightShoulder},
        {"RightUpperArm", 10, 0.15f, 0, 0, human::kRightUpperArm},
        {"RightLowerArm", 11, 0.3f, 0, 0, human::kRightLowerArm},
        {"RightHand", 12, 0.25f, 0, 0, human::kRightHand},
        {"LeftUpperLeg", 1, -0.1f, -0.05f, 0, human::kLeftUpperLeg},
        {"LeftLowerLeg", 14, 0, -0.45f, 0, human::kLeftLowerLeg},
        {"LeftFoot", 15, 0, -0.45f, 0, human::kLeftFoot},
        {"LeftToes", 16, 0, -0.05f, 0.15f, human::kLeftToes},
        {"RightUpperLeg", 1, 0.1f, -0.05f, 0, human::kRightUpperLeg},
        {"RightLowerLeg", 18, 0, -0.45f, 0, human::kRightLowerLeg},
        {"RightFoot", 19, 0, -0.45f, 0, human::kRightFoot},
        {"RightToes", 20, 0, -0.05f, 0.15f, human::kRightToes},
    };
    const uint32_t n = uint32_t(sizeof(bones) / sizeof(bones[0]));
    HumanFigure figure;
    figure.rig = memory::Construct<Skeleton>(allocator);
    Node* nodes = memory::ConstructArray<Node>(allocator, n);
    uint32_t* ids = memory::ConstructArray<uint32_t>(allocator, n);
    figure.pose = memory::Construct<SkeletonPose>(allocator);
    xform* x = memory::ConstructArray<xform>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const Bone& bone = bones[i];
        nodes[i].m_ParentId = bone.parent;
        const std::string path = bone.parent <= 0 ? bone.name : figure.paths[bone.parent] + "/" + bone.name;
        figure.paths.push_back(path);
        ids[i] = PathHashOf(AppendPathHash(kEmptyPathRegister, path));
        x[i].t = float4(bone.x, bone.y, bone.z, 0.0f);
        if (bone.human >= 0)
            figure.map.m_Bone[bone.human] = int32_t(i);
    }
    ids[0] = 0;
    figure.rig->m_Count = n;
    figure.rig->m_Node.Set(nodes);
    figure.rig->m_ID.Set(ids);
    figure.pose->m_Count = n;
    figure.pose->m_X.Set(x);
    return figure;
}
