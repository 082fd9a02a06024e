/*
 * Derives whole-body measures from a skeleton pose in global space: the mass-weighted centre of
 * the mapped bones, and the body's rotation as read from the upper legs and upper arms. Bones are
 * looked up through the human's bone index, and most centres fall back on the bone's own position
 * where a neighbour is missing. The vector and quaternion helpers serve these measures and handle
 * zero or opposite vectors where noted. Nothing is kept between calls.
 */
#include "Runtime/Animator/Kinara/HumanBody.h"

#include "Runtime/Animator/Kinara/Float4Math.h"

#include <cmath>

namespace kinara
{
namespace
{
using namespace human;

bool Has(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}

float4 Position(const Human& human, const SkeletonPose& global, int bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    // A missing bone yields the origin, which looks like a real position, so callers that must
    // tell them apart ask Has first.
    return node >= 0 && uint32_t(node) < global.m_Count ? global.m_X[node].t : float4();
}

// Mean of the bone and its neighbour; the bone alone when the neighbour is missing.
float4 MidPoint(const Human& human, const SkeletonPose& global, int bone, int next)
{
    const float4 a = Position(human, global, bone);
    if (!Has(human, next))
        return a;
    return math::Mul(math::Add(a, Position(human, global, next)), 0.5f);
}

} // namespace

float4 Normalise3(const float4& v)
{
    const float length = std::sqrt(Dot3(v, v));
    // A zero vector stays zero instead of dividing by zero; w is cleared either way.
    return length > 0.0f ? float4(v.x / length, v.y / length, v.z / length, 0.0f) : float4();
}

float4 BoneCentre(const Human& human, const SkeletonPose& global, int bone)
{
    // A missing neighbour is replaced by the bone being asked for, so it does not drag the mean
    // towards the origin.
    const auto p = [&](int b)
    { return Has(human, b) ? Position(human, global, b) : Position(human, global, bone); };
    switch (bone)
    {
    case kHips:
        return math::Mul(math::Add(math::Add(p(kLeftUpperLeg), p(kRightUpperLeg)), p(kSpine)), 0.33333334f);
    case kLeftUpperLeg:
    case kRightUpperLeg:
        // Left and right alternate in the Bone enum, so + 2 is the next bone down the same side:
        // left upper leg 1, left lower leg 3, left foot 5.
        return MidPoint(human, global, bone, bone + 2);
    case kLeftLowerLeg:
    case kRightLowerLeg:
        return MidPoint(human, global, bone, bone + 2);
    case kSpine:
        if (Has(human, kChest))
            return MidPoint(human, global, kSpine, kChest);
        // The weights sum to 1: 0.1 for the spine and 0.45 for each upper arm.
        return math::Add(math::Mul(p(kSpine), 0.1f),
                         math::Mul(math::Add(p(kLeftUpperArm), p(kRightUpperArm)), 0.45f));
    case kChest:
        if (Has(human, kNeck) && Has(human, kLeftShoulder) && Has(human, kRightShoulder))
            return math::Mul(
                math::Add(math::Add(p(kNeck), p(kChest)), math::Add(p(kLeftShoulder), p(kRightShoulder))),
                0.25f);
        // Without a neck or either shoulder, the upper arms stand for the top of the chest.
        return math::Mul(math::Add(math::Add(p(kChest), p(kLeftUpperArm)), p(kRightUpperArm)), 0.33333334f);
    case kNeck:
        return MidPoint(human, global, kNeck, kHead);
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
        return MidPoint(human, global, bone, bone + 2);
    case kLeftLowerArm:
        // The upper arm, not the lower one: the written asymmetry is kept.
        return MidPoint(human, global, kLeftUpperArm, kLeftHand);
    case kRightLowerArm:
        return MidPoint(human, global, kRightLowerArm, kRightHand);
    default:
        return Position(human, global, bone);
    }
}

float4 CentreOfMass(const Human& human, const SkeletonPose& global)
{
    float4 sum;
    float mass = 0.0f;
    for (int b = 0; b < kBoneCount; ++b)
        if (Has(human, b))
        {
            sum = math::Add(sum, math::Mul(BoneCentre(human, global, b), human.m_HumanBoneMass[b]));
            mass += human.m_HumanBoneMass[b];
        }
    // Dividing by the mass found, not by 1, keeps missing bones from pulling the result to the
    // origin. With no mass at all, Rcp gives FLT_MAX rather than infinity, so the zero sum stays
    // zero instead of becoming NaN.
    return math::Mul(sum, scalar::Rcp(mass));
}

float4 QuatNlerp(const float4& from, const float4& to, float t)
{
    // q and -q are the same rotation, so the target is flipped to the nearer sign. Otherwise
    // blending (0, 0, 0, 1) with (0, 0, 0, -1) at 0.5 would normalise a zero quaternion.
    const float4 target = math::Dot(from, to) < 0.0f ? math::Mul(to, -1.0f) : to;
    return math::Normalize(math::Add(from, math::Mul(math::Sub(target, from), t)));
}

float4 ShortestArc(const float4& from, const float4& to)
{
    const float lengths = Dot3(from, from) * Dot3(to, to);
    if (lengths == 0.0f)
        return float4(0.0f, 0.0f, 0.0f, 1.0f);
    const float4 axis = Cross3(from, to);
    // The cross product scales with the sine and w with 1 + cosine, so normalising yields the
    // half-angle quaternion without trigonometry, and the inputs need not be unit length. From x
    // to y, the axis is (0, 0, 1) and w is 1, giving 90 degrees about z.
    const float w = Dot3(from, to) + std::sqrt(lengths);
    if (w > 1e-6f * std::sqrt(lengths))
        return math::Normalize(float4(axis.x, axis.y, axis.z, w));
    // Opposite: any axis perpendicular to from.
    const float4 other =
        std::fabs(from.x) < 0.9f * std::sqrt(Dot3(from, from)) ? float4(1, 0, 0, 0) : float4(0, 1, 0, 0);
    // The helper axis is y when from lies nearly along x, because a cross product of near-parallel
    // vectors would vanish. With w at 0 the result is a half turn.
    const float4 perpendicular = Normalise3(Cross3(from, other));
    return float4(perpendicular.x, perpendicular.y, perpendicular.z, 0.0f);
}

float4 QuatFromAxes(const float4& x, const float4& y, const float4& z)
{
    // The axes are the columns of a rotation matrix and must be orthonormal and right-handed.
    const float m00 = x.x, m01 = y.x, m02 = z.x;
    const float m10 = x.y, m11 = y.y, m12 = z.y;
    const float m20 = x.z, m21 = y.z, m22 = z.z;
    const float trace = m00 + m11 + m22;
    float4 q;
    // Each branch takes its root from a component that is large enough to divide by. For a half
    // turn about x the trace is -1 and m00 is largest, so s is 4 and q is (1, 0, 0, 0).
    if (trace > 0.0f)
    {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = float4((m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s);
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = float4(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    else if (m11 > m22)
    {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = float4((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = float4((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return math::Normalize(q);
}

float4 HumanBodyFrame(const Human& human, const SkeletonPose& global)
{
    const float4 leftLeg = Position(human, global, kLeftUpperLeg),
                 rightLeg = Position(human, global, kRightUpperLeg);
    const float4 leftArm = Position(human, global, kLeftUpperArm),
                 rightArm = Position(human, global, kRightUpperArm);
    // Hip and shoulder lines are added, so a twist between them is averaged by their widths.
    float4 x = Normalise3(math::Add(math::Sub(rightLeg, leftLeg), math::Sub(rightArm, leftArm)));
    const float4 y = Normalise3(math::Sub(math::Mul(math::Add(leftArm, rightArm), 0.5f),
                                          math::Mul(math::Add(leftLeg, rightLeg), 0.5f)));
    const float4 z = Normalise3(Cross3(x, y));
    // The measured x need not be perpendicular to y, so it is rebuilt from y and z; y keeps its
    // measured direction.
    x = Cross3(y, z);
    return QuatFromAxes(x, y, z);
}

float4 BodyRotation(const Human& human, const SkeletonPose& global)
{
    // Multiplying by the conjugate removes the root's stored rotation: a frame equal to m_RootX.q
    // gives the identity.
    return math::Normalize(
        math::QuatMul(HumanBodyFrame(human, global), math::QuatConjugate(human.m_RootX.q)));
}
} // namespace kinara
