#include "Runtime/Animator/Kinara/HumanBuilder.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"
#include "Runtime/Animator/Kinara/HumanTraits.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kinara
{
namespace
{
using namespace human;

constexpr float kDegrees = 3.14159265f / 180.0f;

// Per bone the muscle ranges in degrees, (min, max) on x (twist), y and z; 0 where the bone
// has no muscle on that axis.
const float kLimits[kBoneCount][6] = {
    {0, 0, 0, 0, 0, 0},             // Hips
    {-60, 60, -60, 60, -90, 50},    // LeftUpperLeg
    {-60, 60, -60, 60, -90, 50},    // RightUpperLeg
    {-90, 90, 0, 0, -80, 80},       // LeftLowerLeg
    {-90, 90, 0, 0, -80, 80},       // RightLowerLeg
    {0, 0, -30, 30, -50, 50},       // LeftFoot
    {0, 0, -30, 30, -50, 50},       // RightFoot
    {-40, 40, -40, 40, -40, 40},    // Spine
    {-40, 40, -40, 40, -40, 40},    // Chest
    {-40, 40, -40, 40, -40, 40},    // Neck
    {-40, 40, -40, 40, -40, 40},    // Head
    {0, 0, -15, 15, -15, 30},       // LeftShoulder
    {0, 0, -15, 15, -15, 30},       // RightShoulder
    {-90, 90, -100, 100, -60, 100}, // LeftUpperArm
    {-90, 90, -100, 100, -60, 100}, // RightUpperArm
    {-90, 90, 0, 0, -80, 80},       // LeftLowerArm
    {-90, 90, 0, 0, -80, 80},       // RightLowerArm
    {0, 0, -40, 40, -80, 80},       // LeftHand
    {0, 0, -40, 40, -80, 80},       // RightHand
    {0, 0, 0, 0, -50, 50},          // LeftToes
    {0, 0, 0, 0, -50, 50},          // RightToes
    {0, 0, -20, 20, -10, 15},       // LeftEye
    {0, 0, -20, 20, -10, 15},       // RightEye
    {0, 0, -10, 10, -10, 10},       // Jaw
};
// Finger phalanges: spread (proximal only) on y, stretch on z.
const float kFingerLimits[kPhalanxCount][6] = {
    {0, 0, -20, 20, -50, 50},
    {0, 0, 0, 0, -50, 50},
    {0, 0, 0, 0, -50, 50},
};

bool IsArmBone(int bone)
{
    return bone == kLeftShoulder || bone == kRightShoulder || (bone >= kLeftUpperArm && bone <= kRightHand);
}

bool IsRightBone(int bone)
{
    switch (bone)
    {
    case kRightUpperLeg:
    case kRightLowerLeg:
    case kRightFoot:
    case kRightShoulder:
    case kRightUpperArm:
    case kRightLowerArm:
    case kRightHand:
    case kRightToes:
    case kRightEye:
        return true;
    default:
        return false;
    }
}

// The bones whose position the bone points at, in order of preference.
std::vector<int> NextBones(int bone)
{
    switch (bone)
    {
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        return {bone + 2};
    case kLeftFoot:
        return {kLeftToes};
    case kRightFoot:
        return {kRightToes};
    case kSpine:
        return {kChest, kNeck, kHead};
    case kChest:
        return {kNeck, kHead};
    case kNeck:
        return {kHead};
    default:
        return {};
    }
}

float4 Scaled3(const float4& v, float s)
{
    return float4(v.x * s, v.y * s, v.z * s, 0.0f);
}

// The column k of a unit quaternion's rotation matrix.
float4 FrameAxis(const float4& q, int k)
{
    float4 unit;
    unit[k] = 1.0f;
    return math::QuatMulVec(q, unit);
}

// The muscle frame: x along direction, z the across axis made perpendicular to it (another body
// axis when the two are parallel), y completing it.
float4 MuscleFrame(const float4& direction, const float4& across, const float4& fallback)
{
    const float4 x = Scaled3(direction, 1.0f / Length3(direction));
    float4 z = math::Sub(across, Scaled3(x, Dot3(across, x)));
    if (Length3(z) < 1e-4f)
        z = math::Sub(fallback, Scaled3(x, Dot3(fallback, x)));
    z = Scaled3(z, 1.0f / Length3(z));
    const float4 y = Cross3(z, x);
    return QuatFromAxes(x, y, z);
}

struct BoneSlot
{
    int32_t node = -1; // in the human skeleton
    const float* limits = nullptr;
    std::vector<int> next; // human bone indices, or finger slots (by node) for fingers
    int32_t nextNode = -1; // a finger's next phalanx, in the human skeleton
    int mirrorOf = -1;     // the slot whose frame this one mirrors
};
} // namespace

bool IsRequiredHumanBone(int bone)
{
    switch (bone)
    {
    case kHips:
    case kSpine:
    case kHead:
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
    case kLeftFoot:
    case kRightFoot:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
    case kLeftHand:
    case kRightHand:
        return true;
    default:
        return false;
    }
}

Human* CreateHumanFromRig(const Skeleton& rig, const SkeletonPose& localPose, const HumanBoneMap& map,
                          memory::Allocator& allocator, std::string& reason)
{
    const uint32_t rigCount = std::min(rig.m_Count, localPose.m_Count);
    // Every mapped rig node: bones 0-23, left fingers 24-38, right fingers 39-53.
    constexpr int kSlots = kBoneCount + 2 * kHandBoneCount;
    int32_t rigNode[kSlots];
    for (int b = 0; b < kBoneCount; ++b)
        rigNode[b] = map.m_Bone[b];
    for (int f = 0; f < kHandBoneCount; ++f)
    {
        rigNode[kBoneCount + f] = map.m_LeftHand[f];
        rigNode[kBoneCount + kHandBoneCount + f] = map.m_RightHand[f];
    }
    const auto slotName = [](int slot)
    {
        if (slot < kBoneCount)
            return std::string(BoneName(slot));
        const int f = (slot - kBoneCount) % kHandBoneCount;
        return std::string(slot < kBoneCount + kHandBoneCount ? "Left " : "Right ") +
               FingerName(f / kPhalanxCount) + " " + PhalanxName(f % kPhalanxCount);
    };
    for (int b = 0; b < kBoneCount; ++b)
        if (IsRequiredHumanBone(b) && map.m_Bone[b] < 0)
        {
            reason = std::string("a human needs the bone ") + BoneName(b);
            return nullptr;
        }
    std::vector<int> slotOfNode(rigCount, -1);
    for (int s = 0; s < kSlots; ++s)
    {
        if (rigNode[s] < 0)
            continue;
        if (uint32_t(rigNode[s]) >= rigCount)
        {
            reason = slotName(s) + " names node " + std::to_string(rigNode[s]) + " of a rig of " +
                     std::to_string(rigCount);
            return nullptr;
        }
        if (slotOfNode[rigNode[s]] >= 0)
        {
            reason = slotName(s) + " and " + slotName(slotOfNode[rigNode[s]]) + " are one node";
            return nullptr;
        }
        slotOfNode[rigNode[s]] = s;
    }
    const int32_t hips = map.m_Bone[kHips];
    const int32_t top = rig.m_Node[hips].m_ParentId;
    if (top < 0)
    {
        reason = "the hips need a parent node (the rig's root or one below it)";
        return nullptr;
    }

    // The human nodes: the hips' parent, the hips, and every node from a mapped bone up to them.
    std::vector<bool> take(rigCount, false);
    take[top] = take[hips] = true;
    for (int s = 0; s < kSlots; ++s)
    {
        if (rigNode[s] < 0 || s == kHips)
            continue;
        std::vector<int32_t> chain;
        int32_t node = rigNode[s];
        while (node >= 0 && node != hips)
        {
            chain.push_back(node);
            node = rig.m_Node[node].m_ParentId;
        }
        if (node != hips)
        {
            reason = slotName(s) + " is not below the hips";
            return nullptr;
        }
        for (int32_t n : chain)
            take[n] = true;
    }
    std::vector<int32_t> humanOf(rigCount, -1);
    std::vector<int32_t> rigOf;
    for (uint32_t n = uint32_t(top); n < rigCount; ++n)
        if (take[n])
        {
            humanOf[n] = int32_t(rigOf.size());
            rigOf.push_back(int32_t(n));
        }
    const uint32_t count = uint32_t(rigOf.size());

    Human* result = memory::Construct<Human>(allocator);
    Skeleton* skeleton = memory::Construct<Skeleton>(allocator);
    Node* nodes = memory::ConstructArray<Node>(allocator, count);
    uint32_t* ids = memory::ConstructArray<uint32_t>(allocator, count);
    SkeletonPose* pose = memory::Construct<SkeletonPose>(allocator);
    xform* local = memory::ConstructArray<xform>(allocator, count);
    Hand* hands[2] = {memory::Construct<Hand>(allocator), memory::Construct<Hand>(allocator)};
    if (result == nullptr || skeleton == nullptr || nodes == nullptr || ids == nullptr || pose == nullptr ||
        local == nullptr || hands[0] == nullptr || hands[1] == nullptr)
    {
        reason = "out of memory";
        return nullptr;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t n = rigOf[i];
        nodes[i].m_ParentId = i == 0 ? -1 : humanOf[rig.m_Node[n].m_ParentId];
        ids[i] = rig.m_ID[n];
        local[i] = localPose.m_X[n];
    }
    skeleton->m_Count = count;
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(ids);
    pose->m_Count = count;
    pose->m_X.Set(local);
    result->m_Skeleton.Set(skeleton);
    result->m_SkeletonPose.Set(pose);
    result->m_LeftHand.Set(hands[0]);
    result->m_RightHand.Set(hands[1]);
    for (int b = 0; b < kBoneCount; ++b)
        result->m_HumanBoneIndex[b] = map.m_Bone[b] >= 0 ? humanOf[map.m_Bone[b]] : -1;
    for (int f = 0; f < kHandBoneCount; ++f)
    {
        hands[0]->m_HandBoneIndex[f] = map.m_LeftHand[f] >= 0 ? humanOf[map.m_LeftHand[f]] : -1;
        hands[1]->m_HandBoneIndex[f] = map.m_RightHand[f] >= 0 ? humanOf[map.m_RightHand[f]] : -1;
        result->m_HasLeftHand = result->m_HasLeftHand || map.m_LeftHand[f] >= 0;
        result->m_HasRightHand = result->m_HasRightHand || map.m_RightHand[f] >= 0;
    }

    // Measured in the global reference pose.
    std::vector<xform> globalX(count);
    SkeletonPose global;
    global.m_Count = count;
    global.m_X.Set(globalX.data());
    PoseToGlobal(*skeleton, *pose, global);
    const float4 frame = HumanBodyFrame(*result, global);
    const float4 right = FrameAxis(frame, 0), up = FrameAxis(frame, 1), forward = FrameAxis(frame, 2);
    const float4 centre = CentreOfMass(*result, global);
    result->m_RootX.t = centre;
    result->m_RootX.q = frame;
    // Heights are measured from the rig root, which stands on the ground.
    const float4 height = math::Sub(centre, globalX[0].t);
    const float scale = Dot3(height, up);
    result->m_Scale = scale > 1e-4f ? scale : 1.0f;

    // The slots that get axes: every mapped bone but the hips, then the fingers.
    BoneSlot slots[kSlots];
    uint32_t axesCount = 0;
    for (int s = 0; s < kSlots; ++s)
    {
        if (rigNode[s] < 0 || s == kHips)
            continue;
        BoneSlot& slot = slots[s];
        slot.node = humanOf[rigNode[s]];
        if (s < kBoneCount)
        {
            slot.limits = kLimits[s];
            for (int next : NextBones(s))
                if (map.m_Bone[next] >= 0)
                {
                    slot.nextNode = humanOf[map.m_Bone[next]];
                    break;
                }
            if (IsRightBone(s) && map.m_Bone[s - 1] >= 0)
                slot.mirrorOf = s - 1;
        }
        else
        {
            const int base = s < kBoneCount + kHandBoneCount ? kBoneCount : kBoneCount + kHandBoneCount;
            const int f = s - base;
            const int phalanx = f % kPhalanxCount;
            slot.limits = kFingerLimits[phalanx];
            if (phalanx + 1 < kPhalanxCount && rigNode[s + 1] >= 0)
                slot.nextNode = humanOf[rigNode[s + 1]];
            if (base != kBoneCount && rigNode[s - kHandBoneCount] >= 0)
                slot.mirrorOf = s - kHandBoneCount;
        }
        ++axesCount;
    }
    Axes* axes = memory::ConstructArray<Axes>(allocator, axesCount);
    if (axes == nullptr)
    {
        reason = "out of memory";
        return nullptr;
    }
    float4 frames[kSlots];
    uint32_t next = 0;
    for (int s = 0; s < kSlots; ++s)
    {
        const BoneSlot& slot = slots[s];
        if (slot.node < 0)
            continue;
        const xform& g = globalX[slot.node];
        // The bone's direction: on to its next bone, else on from its parent bone.
        float4 direction;
        float length = 0.0f;
        if (slot.nextNode >= 0)
        {
            direction = math::Sub(globalX[slot.nextNode].t, g.t);
            length = Length3(direction);
        }
        else
        {
            int32_t parent = nodes[slot.node].m_ParentId;
            while (parent > 0 && parent != result->m_HumanBoneIndex[kHips])
            {
                bool mapped = false;
                for (int o = 0; o < kSlots && !mapped; ++o)
                    mapped = slots[o].node == parent;
                if (mapped)
                    break;
                parent = nodes[parent].m_ParentId;
            }
            direction = parent >= 0 ? math::Sub(g.t, globalX[parent].t) : up;
            length = Length3(direction) * 0.5f;
        }
        if (Length3(direction) < 1e-6f)
            direction = up;
        const bool arm = s >= kBoneCount || IsArmBone(s);
        // Across the body the z axes point left, so that y points back: the look-at aims the
        // head's -y at its target.
        const float4 left = Scaled3(right, -1.0f);
        const float4 muscle = MuscleFrame(direction, arm ? forward : left, arm ? up : forward);
        frames[s] = muscle;

        Axes& a = axes[next];
        a.m_PostQ = math::Normalize(math::QuatMul(math::QuatConjugate(g.q), muscle));
        a.m_PreQ = math::Normalize(math::QuatMul(local[slot.node].q, a.m_PostQ));
        a.m_Length = length;
        a.m_Type = 1;
        for (int k = 0; k < 3; ++k)
        {
            a.m_Limit.m_Min[k] = slot.limits[2 * k] * kDegrees;
            a.m_Limit.m_Max[k] = slot.limits[2 * k + 1] * kDegrees;
        }
        a.m_Limit.m_Min.w = a.m_Limit.m_Max.w = 0.0f;
        // Mirrored across the body's middle plane, an axis a becomes -M a with the same angle:
        // the sign makes the right side's muscle turn as the mirrored left one does.
        if (slot.mirrorOf >= 0 && slots[slot.mirrorOf].node >= 0)
            for (int k = 0; k < 3; ++k)
            {
                const float4 left = FrameAxis(frames[slot.mirrorOf], k);
                const float4 mirrored = math::Sub(Scaled3(right, 2.0f * Dot3(left, right)), left);
                a.m_Sgn[k] = Dot3(FrameAxis(muscle, k), mirrored) < 0.0f ? -1.0f : 1.0f;
            }
        nodes[slot.node].m_AxesId = int32_t(next);
        ++next;
    }
    skeleton->m_AxesCount = axesCount;
    skeleton->m_AxesArray.Set(axes);
    return result;
}
} // namespace kinara
