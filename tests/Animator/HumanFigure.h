/*
 * Builds a skeleton, its local pose and the matching human bone map from one table of bones, so
 * that all three share the same node numbering. MakeHumanFigure starts from the body, appends the
 * optional face and finger bones, and only then allocates the arrays, once the final count is
 * known. A single pass over the list fills parents, paths, IDs, translations and map entries. That
 * pass relies on each parent standing before its children.
 */
#pragma once
// A small humanoid rig in a T-pose for the human tests: the animator's node, then 21 bones
// (hips, spine, chest, neck, head, both arms from the shoulder to the hand, both legs from the
// upper leg to the toes), facing +z with its right side at +x. Node IDs are path hashes. With
// face, the eyes and the jaw follow (25 nodes); with fingers, three phalanges of five fingers
// per hand (30 nodes more).

#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/HumanBuilder.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct HumanFigure
{
    // The rig and pose live in the allocator given to MakeHumanFigure, so the figure must not be
    // used after that memory is gone.
    kinara::Skeleton* rig = nullptr;
    kinara::SkeletonPose* pose = nullptr; // local
    kinara::HumanBoneMap map;
    // One path per node, at the node's own index; the animator's node has an empty one.
    std::vector<std::string> paths;
};

inline HumanFigure MakeHumanFigure(kinara::memory::Allocator& allocator, bool face = false,
                                   bool fingers = false)
{
    using namespace kinara;
    struct Bone
    {
        const char* name;
        int parent;
        float x, y, z;
        // Holds three kinds of value: 0 or more is a human body bone, -1 is a node outside the
        // map, and -2 or less refers to entry -2 - human of fingerBones.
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
    std::vector<Bone> all(std::begin(bones), std::end(bones));
    if (face)
    {
        // Parent 5 is the Head row of the table.
        all.push_back({"LeftEye", 5, -0.03f, 0.05f, 0.08f, human::kLeftEye});
        all.push_back({"RightEye", 5, 0.03f, 0.05f, 0.08f, human::kRightEye});
        all.push_back({"Jaw", 5, 0, -0.02f, 0.05f, human::kJaw});
    }
    // Finger f, phalanx p of a hand: hand bone f * 3 + p.
    std::vector<std::pair<int, int>> fingerBones;
    // Testing fingers in the loop condition skips both hands when none are wanted.
    for (int side = 0; fingers && side < 2; ++side)
    {
        // Rows 9 and 13 are LeftHand and RightHand. Face bones are appended after the table, so
        // these indices hold with or without them.
        const int hand = side == 0 ? 9 : 13;
        const float direction = side == 0 ? -1.0f : 1.0f;
        for (int f = 0; f < human::kFingerCount; ++f)
            for (int p = 0; p < human::kPhalanxCount; ++p)
            {
                // The first phalanx hangs on the hand, each later one on the bone appended just
                // before it. This has to be read before the push below, while that bone is still
                // the last.
                const int parent = p == 0 ? hand : int(all.size()) - 1;
                static const char* names[2][15] = {
                    {"LThumb1", "LThumb2", "LThumb3", "LIndex1", "LIndex2", "LIndex3", "LMiddle1", "LMiddle2",
                     "LMiddle3", "LRing1", "LRing2", "LRing3", "LLittle1", "LLittle2", "LLittle3"},
                    {"RThumb1", "RThumb2", "RThumb3", "RIndex1", "RIndex2", "RIndex3", "RMiddle1", "RMiddle2",
                     "RMiddle3", "RRing1", "RRing2", "RRing3", "RLittle1", "RLittle2", "RLittle3"}};
                // Recorded before the bone itself, because the code stored with the bone is taken
                // from the new size. The first finger bone gets -2, the last of the left hand -16
                // and the last of the right -31.
                fingerBones.push_back({side, f * 3 + p});
                // Fingers spread along z from 0.04 for the thumb to -0.04 for the little finger,
                // and later phalanges continue straight outward.
                all.push_back({names[side][f * 3 + p], parent, direction * (p == 0 ? 0.05f : 0.025f), 0,
                               p == 0 ? 0.04f - 0.02f * float(f) : 0.0f, -2 - int(fingerBones.size() - 1)});
            }
    }
    const uint32_t n = uint32_t(all.size());
    HumanFigure figure;
    figure.rig = memory::Construct<Skeleton>(allocator);
    Node* nodes = memory::ConstructArray<Node>(allocator, n);
    uint32_t* ids = memory::ConstructArray<uint32_t>(allocator, n);
    figure.pose = memory::Construct<SkeletonPose>(allocator);
    xform* x = memory::ConstructArray<xform>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const Bone& bone = all[i];
        nodes[i].m_ParentId = bone.parent;
        // Paths leave out the animator's node, so the hips are "Hips" and the spine "Hips/Spine".
        // Deeper bones extend their parent's path, which an earlier turn of the loop has already
        // stored.
        const std::string path = bone.parent <= 0 ? bone.name : figure.paths[bone.parent] + "/" + bone.name;
        figure.paths.push_back(path);
        ids[i] = PathHashOf(AppendPathHash(kEmptyPathRegister, path));
        // Only the translation is set; rotation and scale keep the defaults of xform.
        x[i].t = float4(bone.x, bone.y, bone.z, 0.0f);
        if (bone.human >= 0)
            figure.map.m_Bone[bone.human] = int32_t(i);
        else if (bone.human <= -2)
        {
            // Undoes the encoding: -16 gives entry 14, which is side 0 and hand bone 14, the last
            // phalanx of the left little finger.
            const auto [side, handBone] = fingerBones[size_t(-2 - bone.human)];
            (side == 0 ? figure.map.m_LeftHand : figure.map.m_RightHand)[handBone] = int32_t(i);
        }
    }
    // Has to follow the loop, which writes an ID for node 0 as well.
    ids[0] = 0;
    // Both records carry the same count, as a pose must have one transform per node. No axes are
    // assigned to the rig here.
    figure.rig->m_Count = n;
    figure.rig->m_Node.Set(nodes);
    figure.rig->m_ID.Set(ids);
    figure.pose->m_Count = n;
    figure.pose->m_X.Set(x);
    return figure;
}
