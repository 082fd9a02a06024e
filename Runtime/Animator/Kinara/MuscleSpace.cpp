/*
 * Turns muscle values into local node rotations and back by way of each node's Axes. Going
 * forward, muscles are scaled to angles by the limits, composed into a rotation r and stored as
 * PreQ * r * conjugate(PostQ); the inverse strips the two frame rotations and solves for the
 * angles again. The body and finger functions only gather muscle values per node and end in
 * MusclesToRotation, which writes the q of the pose's xform and nothing else. No state is kept
 * between calls.
 */
#include "Runtime/Animator/Kinara/MuscleSpace.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"

#include <cmath>

namespace kinara
{
namespace
{
using namespace human;

// Null stands for "no muscle frame": it is returned for a node index out of range, such as the -1
// of a bone the avatar lacks, and for a node whose axes index is -1 or past the array.
const Axes* AxesOf(const Skeleton& skeleton, int32_t node)
{
    if (node < 0 || uint32_t(node) >= skeleton.m_Count)
        return nullptr;
    const int32_t id = skeleton.m_Node[node].m_AxesId;
    return id >= 0 && uint32_t(id) < skeleton.m_AxesCount ? &skeleton.m_AxesArray[id] : nullptr;
}

// Reads the sign bit alone, so -0.0 gives -1 and the result is never 0; a zero lane cannot wipe
// out an angle.
float Sign(float s)
{
    return std::signbit(s) ? -1.0f : 1.0f;
}

// The rational tangent of a half angle: (h + c3 h^3) / (1 + c2 h^2 + c1 h^4).
float HalfTangent(float h)
{
    constexpr float c1 = 0.0097099366f, c2 = -0.42911619f, c3 = -0.095782302f;
    // The denominator is nearly zero at a quarter turn and changes sign beyond it, so h is held
    // there; otherwise an angle past half a turn would flip the rotation.
    h = std::fmin(std::fmax(h, -1.5707954f), 1.5707973f);
    const float h2 = h * h;
    return (h + c3 * h2 * h) * scalar::Rcp(1.0f + c2 * h2 + c1 * h2 * h2);
}

// The first column of a unit quaternion's rotation matrix.
float4 XAxis(const float4& q)
{
    return float4(2.0f * (q.x * q.x + q.w * q.w) - 1.0f, 2.0f * (q.x * q.y + q.z * q.w),
                  2.0f * (q.x * q.z - q.y * q.w), 0.0f);
}
} // namespace

float4 MuscleToAngle(const float4& muscle, const Limit& limit)
{
    float4 angle;
    for (int k = 0; k < 4; ++k)
    {
        const float m = muscle[k], lo = limit.m_Min[k], hi = limit.m_Max[k];
        // The limit brings the sign, hence -m: muscle -0.5 with a lower limit of -0.6 gives 0.5 *
        // -0.6 = -0.3. A zero limit locks that side at 0. Muscles beyond 1 are not clamped, so 2
        // gives twice the limit.
        if (m < 0.0f)
            angle[k] = lo < 0.0f ? -m * lo : (lo > 0.0f ? m : 0.0f);
        else
            angle[k] = hi > 0.0f ? m * hi : (hi < 0.0f ? m : 0.0f);
    }
    return angle;
}

float4 AngleToMuscle(const float4& angle, const Limit& limit)
{
    float4 muscle;
    for (int k = 0; k < 4; ++k)
    {
        const float a = angle[k], lo = limit.m_Min[k], hi = limit.m_Max[k];
        // Undoes MuscleToAngle on the same side of zero: angle -0.3 with limit -0.6 gives 0.3 /
        // -0.6 = -0.5. An angle on a side whose limit is 0 comes back as muscle 0.
        if (a < 0.0f)
            muscle[k] = lo < 0.0f ? -a * scalar::Rcp(lo) : (lo > 0.0f ? a : 0.0f);
        else
            muscle[k] = hi > 0.0f ? a * scalar::Rcp(hi) : (hi < 0.0f ? a : 0.0f);
    }
    return muscle;
}

void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& local, const float4& muscles, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr || uint32_t(node) >= local.m_Count)
        return;
    float4 r;
    if (axes->m_Type == 1 || axes->m_Type == 2)
    {
        const float4 angle = MuscleToAngle(muscles, axes->m_Limit);
        float t[3];
        for (int k = 0; k < 3; ++k)
            t[k] = HalfTangent(angle[k] * 0.5f) * Sign(axes->m_Sgn[k]);
        // With w scaled to 1, twist is (t0, 0, 0, 1) and swing (0, t1, t2, 1). Type 1 is swing
        // times twist, type 2 twist times swing; they differ only in the sign of the cross terms.
        // For t = (0.5, 0.2, 0.4) type 1 gives (0.5, 0.4, 0.3, 1) before normalising.
        r = axes->m_Type == 1 ? float4(t[0], t[1] + t[0] * t[2], t[2] - t[0] * t[1], 1.0f)
                              : float4(t[0], t[1] - t[0] * t[2], t[2] + t[0] * t[1], 1.0f);
        r = math::Normalize(r);
    }
    else if (axes->m_Type == 3)
    {
        // Type 3 takes the muscles as angles in radians; neither the limits nor the signs of the
        // axes are applied.
        const float sx = std::sin(muscles.x * 0.5f), cx = std::cos(muscles.x * 0.5f);
        const float sy = std::sin(muscles.y * 0.5f), cy = std::cos(muscles.y * 0.5f);
        const float sz = std::sin(muscles.z * 0.5f), cz = std::cos(muscles.z * 0.5f);
        r = float4(sx * cy * cz - cx * sy * sz, sx * cy * sz + cx * sy * cz, cx * cy * sz - sx * sy * cz,
                   cx * cy * cz + sx * sy * sz);
    }
    else
        return;
    local.m_X[node].q =
        math::Normalize(math::QuatMul(math::QuatMul(axes->m_PreQ, r), math::QuatConjugate(axes->m_PostQ)));
}

float4 RotationToMuscles(const Skeleton& skeleton, const SkeletonPose& local, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr || uint32_t(node) >= local.m_Count)
        return float4();
    // Cancels the frame rotations from the outside in, which leaves the r that MusclesToRotation
    // built. This relies on PreQ and PostQ being unit quaternions, since the conjugate serves as
    // the inverse.
    const float4 r = math::Normalize(
        math::QuatMul(math::QuatMul(math::QuatConjugate(axes->m_PreQ), local.m_X[node].q), axes->m_PostQ));
    if (axes->m_Type == 1 || axes->m_Type == 2)
    {
        // Dividing by w restores the form with w = 1; a half turn has w = 0, and the tiny
        // substitute keeps the quotients finite.
        const float w = r.w == 0.0f ? 0.000001f : r.w;
        const float x = r.x / w, y = r.y / w, z = r.z / w;
        // Solves the two cross term equations for the swing. The type 1 example (0.5, 0.4, 0.3)
        // has d = 1.25 and gives ty = (0.4 - 0.15) / 1.25 = 0.2 and tz = (0.3 + 0.2) / 1.25 = 0.4.
        const float d = 1.0f + x * x;
        const float ty = axes->m_Type == 2 ? (y + x * z) / d : (y - x * z) / d;
        const float tz = axes->m_Type == 2 ? (z - x * y) / d : (z + x * y) / d;
        const float t[3] = {x, ty, tz};
        float4 angle;
        for (int k = 0; k < 3; ++k)
            angle[k] = 2.0f * std::atan(t[k] * Sign(axes->m_Sgn[k]));
        return AngleToMuscle(angle, axes->m_Limit);
    }
    if (axes->m_Type == 3)
    {
        // The inverse of r = qz qy qx; at a pitch of +-90 degrees only yaw and roll together are
        // known, and roll is taken as 0.
        const float test = r.w * r.y - r.z * r.x;
        // test is half the sine of the pitch, so 0.5 means 90 degrees. Leaving here also keeps the
        // argument of asin below 1 in size.
        if (test <= -0.499999f || test >= 0.499999f)
            return float4(0.0f, test < 0.0f ? -1.5707964f : 1.5707964f, 2.0f * std::atan2(r.z, r.w), 0.0f);
        const float x = std::atan2(2.0f * (r.w * r.x + r.y * r.z), 1.0f - 2.0f * (r.x * r.x + r.y * r.y));
        const float y = std::asin(2.0f * test);
        const float z = std::atan2(2.0f * (r.w * r.z + r.x * r.y), 1.0f - 2.0f * (r.y * r.y + r.z * r.z));
        return float4(x, y, z, 0.0f);
    }
    return float4();
}

void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone)
{
    if (bone < 1 || bone >= kBoneCount || human.m_Skeleton.IsNull())
        return;
    const int32_t node = human.m_HumanBoneIndex[bone];
    if (node < 0)
        return;
    float4 muscles;
    for (int axis = kAxisX; axis <= kAxisZ; ++axis)
    {
        // An axis without a muscle has index -1 and contributes 0, so the bone stays at the middle
        // of that axis.
        const int muscle = GetBoneMuscle(bone, axis);
        muscles[axis] = muscle >= 0 ? pose.m_DoFArray[muscle] : 0.0f;
    }
    MusclesToRotation(*human.m_Skeleton, local, muscles, node);
}

void ApplyFingerMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& pose, SkeletonPose& local)
{
    // Each finger's muscle 1 is the spread, which only the first phalanx receives; the stretches
    // of the three phalanges are therefore muscles 0, 2 and 3.
    static const int kStretch[kPhalanxCount] = {0, 2, 3};
    for (int f = 0; f < kFingerCount; ++f)
        for (int p = 0; p < kPhalanxCount; ++p)
        {
            const int32_t node = hand.m_HandBoneIndex[f * kPhalanxCount + p];
            if (node < 0)
                continue;
            const float spread = p == 0 ? pose.m_DoFArray[f * kFingerMusclesPerFinger + 1] : 0.0f;
            const float stretch = pose.m_DoFArray[f * kFingerMusclesPerFinger + kStretch[p]];
            MusclesToRotation(skeleton, local, float4(0.0f, spread, stretch, 0.0f), node);
        }
}

void ApplyBodyMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local)
{
    for (int bone = 1; bone < kBoneCount; ++bone)
        ApplyBoneMuscles(human, pose, local, bone);
    if (human.m_Skeleton.IsNull())
        return;
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        ApplyFingerMuscles(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, local);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        ApplyFingerMuscles(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, local);
}

// Has to run before ApplyBodyMuscles, which skips missing bones and would lose their muscles. The
// source is zeroed after the transfer, so a second call adds nothing.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    float* dof = pose.m_DoFArray;
    const auto fold = [dof](int to, int from, float share)
    {
        dof[to] += share * dof[from];
        dof[from] = 0.0f;
    };
    if (human.m_HumanBoneIndex[kNeck] < 0)
        for (int i = 0; i < 3; ++i)
            fold(9 + i, 6 + i, 1.0f);
    if (human.m_HumanBoneIndex[kChest] < 0)
        for (int i = 0; i < 3; ++i)
            fold(0 + i, 3 + i, 1.0f);
    if (human.m_HumanBoneIndex[kLeftShoulder] < 0)
    {
        // Only a share moves to the arm: a shoulder muscle of 1 adds 0.15 here, and the rest is
        // dropped.
        fold(36, 34, 0.15f);
        fold(37, 35, 0.28125f);
    }
    if (human.m_HumanBoneIndex[kRightShoulder] < 0)
    {
        fold(45, 43, 0.15f);
        fold(46, 44, 0.28125f);
    }
}

float4 MuscleFrameRotation(const Human& human, int32_t node, const float4& q)
{
    const Axes* axes = human.m_Skeleton.IsNull() ? nullptr : AxesOf(*human.m_Skeleton, node);
    return axes != nullptr ? math::Normalize(math::QuatMul(q, axes->m_PostQ)) : q;
}

float4 NodeFrameRotation(const Human& human, int32_t node, const float4& m)
{
    const Axes* axes = human.m_Skeleton.IsNull() ? nullptr : AxesOf(*human.m_Skeleton, node);
    return axes != nullptr ? math::Normalize(math::QuatMul(m, math::QuatConjugate(axes->m_PostQ))) : m;
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr)
        return;
    const float4 xa = XAxis(math::Normalize(math::QuatMul(reference, axes->m_PostQ)));
    const float4 xb = XAxis(math::Normalize(math::QuatMul(q, axes->m_PostQ)));
    // The arc is multiplied on the left because both x axes are expressed in the space q maps
    // into. Only the direction is matched; the twist of reference about that axis is not taken
    // over.
    q = math::Normalize(math::QuatMul(ShortestArc(xb, xa), q));
}
} // namespace kinara
