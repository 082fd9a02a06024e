/*
 * Holds the static tables that tie bones to muscles, goals to limb chains and bones to mass
 * shares, all indexed by the enum order of the header, so rows and enumerators must be reordered
 * together. The other half checks a human's indices against the skeleton before they are used to
 * index nodes. That check runs from the skeleton outwards, because the node count it yields bounds
 * the pose, bone and finger checks that follow.
 */
#include "Runtime/Animator/Kinara/Human.h"

namespace kinara
{
namespace human
{
namespace
{
// Per bone its muscles on x (twist), y and z; -1 where it has none.
constexpr int kBoneMuscles[kBoneCount][3] = {
    {-1, -1, -1}, // Hips
    {20, 19, 18}, // LeftUpperLeg
    {28, 27, 26}, // RightUpperLeg
    {22, -1, 21}, // LeftLowerLeg
    {30, -1, 29}, // RightLowerLeg
    {-1, 24, 23}, // LeftFoot
    {-1, 32, 31}, // RightFoot
    {2, 1, 0},    // Spine
    {5, 4, 3},    // Chest
    {8, 7, 6},    // Neck
    {11, 10, 9},  // Head
    {-1, 35, 34}, // LeftShoulder
    {-1, 44, 43}, // RightShoulder
    {38, 37, 36}, // LeftUpperArm
    {47, 46, 45}, // RightUpperArm
    {40, -1, 39}, // LeftLowerArm
    {49, -1, 48}, // RightLowerArm
    {-1, 42, 41}, // LeftHand
    {-1, 51, 50}, // RightHand
    {-1, -1, 25}, // LeftToes
    {-1, -1, 33}, // RightToes
    {-1, 13, 12}, // LeftEye
    {-1, 15, 14}, // RightEye
    {-1, 17, 16}, // Jaw
};

// Rows follow the Goal enum, each giving the end bone, then the chain's top, middle and end.
constexpr GoalChain kGoalChains[kGoalCount] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand},
};

// Before normalising; they sum to 82.5.
constexpr float kBoneMasses[kBoneCount] = {12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f,
                                           24.0f, 1.0f,  4.0f,  0.5f, 0.5f, 2.0f, 2.0f, 1.5f,
                                           1.5f,  0.5f,  0.5f,  0.2f, 0.2f, 0.0f, 0.0f, 0.0f};
} // namespace

int GetBoneMuscle(int bone, int axis)
{
    // Out-of-range arguments give the same -1 as an axis without a muscle, for example the left
    // lower leg on y.
    if (bone < 0 || bone >= kBoneCount || axis < kAxisX || axis > kAxisZ)
        return -1;
    return kBoneMuscles[bone][axis];
}

const GoalChain& GetGoalChain(int goal)
{
    // The goal is not range checked here, so it must be 0 to kGoalCount - 1.
    return kGoalChains[goal];
}
} // namespace human

float GetDefaultHumanBoneMass(int bone)
{
    float sum = 0.0f;
    for (float mass : human::kBoneMasses)
        sum += mass;
    // Dividing by the table's sum makes the shares total 1: the hips get 12 / 82.5, about 0.145.
    return human::kBoneMasses[bone] / sum;
}

namespace
{
bool CheckIndices(const int32_t* indices, int count, uint32_t limit, const char* what, std::string& reason)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. With a limit of 0 only -1 passes, and the first bad entry ends the scan.
    for (int i = 0; i < count; ++i)
        if (indices[i] < -1 || (indices[i] >= 0 && static_cast<uint32_t>(indices[i]) >= limit))
        {
            reason = std::string(what) + " " + std::to_string(i) + " names " + std::to_string(indices[i]) +
                     " of " + std::to_string(limit);
            return false;
        }
    return true;
}
} // namespace

bool CheckHuman(const Human& human, std::string& reason)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    // Without a skeleton the count is 0, which then forces every bone and finger index to be -1.
    const uint32_t nodes = skeleton != nullptr ? skeleton->m_Count : 0;
    if (skeleton != nullptr && !CheckSkeleton(*skeleton, reason))
        return false;
    const SkeletonPose* pose = human.m_SkeletonPose.Get();
    // A skeleton without nodes needs no reference pose.
    if (nodes != 0 && (pose == nullptr || pose->m_Count != nodes || pose->m_X.IsNull()))
    {
        reason = "the human's reference pose does not have one transform per skeleton node";
        return false;
    }
    if (!CheckIndices(human.m_HumanBoneIndex, human::kBoneCount, nodes, "human bone", reason) ||
        !CheckIndices(human.m_ColliderIndex, human::kBoneCount, human.m_ColliderCount, "human bone collider",
                      reason))
        return false;
    // A hand that is absent has nothing to check and is skipped.
    for (const Hand* hand : {human.m_LeftHand.Get(), human.m_RightHand.Get()})
        if (hand != nullptr &&
            !CheckIndices(hand->m_HandBoneIndex, human::kHandBoneCount, nodes, "finger bone", reason))
            return false;
    return true;
}

void CopyHandPoseMuscles(const HandPose& source, HandPose& destination)
{
    for (int i = 0; i < human::kHandMuscleCount; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
}
} // namespace kinara
