/*
 * Adjusts a skeleton pose so that the head turns to a look-at point and hands and feet move to
 * their goals. HumanIKPass places the root, builds the globals and calls SolveHumanIK, which does
 * the look-at first, because turning the spine carries the arms along, and then stretch, limb
 * solve and end rotation for each goal. The local pose is the result; the global pose is a working
 * copy that goes stale below a changed bone until NodeToGlobal rebuilds that stretch of the chain.
 * A step that turns a global rotation writes it back to local, or the next rebuild would lose it.
 */
#include "Runtime/Animator/Kinara/HumanIK.h"

#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"
#include "Runtime/Animator/Kinara/MuscleSpace.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace
{
using namespace human;

// The argument order sends a NaN to 0, since max keeps its first argument when the comparison
// fails.
float Clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

// A negative index means the avatar has no such bone, so callers test the result before they index
// a pose with it.
int32_t BoneNode(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone];
}

// Turns the pivot's global rotation by the aim of c (rotation d, axis e) towards target.
void Aim(const Human& human, int32_t pivot, const float4& c, const float4& d, const float4& e,
         const float4& target, float weight, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const float4 r =
        AimRotation(global.m_X[pivot].t, c, d, e, target, float4(weight, weight, weight, weight));
    global.m_X[pivot].q = math::Normalize(math::QuatMul(r, global.m_X[pivot].q));
    // Only the pivot's own local rotation is updated here; the globals of the bones below it still
    // show the old pose until the caller runs NodeToGlobal.
    NodeRotationToLocal(skeleton, global, local, pivot, pivot);
}

// The look ray of a bone: c is the point it starts from and d the muscle-frame rotation whose -y
// axis is its direction.
struct LookAt
{
    float4 c;
    float4 d;
};

LookAt HeadLook(const Human& human, const SkeletonPose& global)
{
    const int32_t head = BoneNode(human, kHead);
    const xform& g = global.m_X[head];
    LookAt look{g.t, MuscleFrameRotation(human, head, g.q)};
    const int32_t left = BoneNode(human, kLeftEye), right = BoneNode(human, kRightEye);
    // With both eyes mapped, the ray starts midway between them. Their reference translations are
    // taken as points in the head's space, so the centre follows the head but ignores any turn of
    // the eyes. With one eye or none it starts at the head node.
    if (left >= 0 && right >= 0)
    {
        const SkeletonPose& reference = *human.m_SkeletonPose;
        const float4 middle = math::Mul(math::Add(reference.m_X[left].t, reference.m_X[right].t), 0.5f);
        look.c = math::XformMulPoint(g, middle);
    }
    return look;
}

// A target outside the cone of half-angle (1 - clamp) x 90 degrees about the look axis is turned
// back onto the cone about the eye centre, keeping its distance.
float4 ClampTarget(const float4& target, const LookAt& look, float clamp)
{
    // The aim puts the target along -y of the head's muscle frame.
    const float4 axis = math::QuatMulVec(look.d, float4(0, -1, 0, 0));
    const float4 to = math::Sub(target, look.c);
    const float distance = Length3(to);
    // A target on the eye centre has no direction, and the division by distance below would fail.
    if (distance == 0.0f)
        return target;
    // For example, clamp 0.5 gives a half-angle of 45 degrees and a bound of about 0.707, while
    // clamp 1 gives 0 degrees, which puts the target straight ahead on the axis.
    const float half = (1.0f - clamp) * 180.0f * 0.017453292f * 0.5f;
    const float bound = std::cos(half);
    const float4 direction = math::Mul(to, 1.0f / distance);
    if (Dot3(direction, axis) >= bound)
        return target;
    // Rotate the axis towards the target by the cone's half-angle.
    float4 side = math::Sub(direction, math::Mul(axis, Dot3(direction, axis)));
    const float sideLength = Length3(side);
    // A target exactly behind the head leaves no sideways part, so any perpendicular will do. The
    // x axis serves for the cross product unless the look axis nearly lies along it, when z takes
    // its place.
    if (sideLength == 0.0f)
        side = Normalise3(Cross3(axis, std::fabs(axis.x) < 0.9f ? float4(1, 0, 0, 0) : float4(0, 0, 1, 0)));
    else
        side = math::Mul(side, 1.0f / sideLength);
    const float4 onCone = math::Add(math::Mul(axis, bound), math::Mul(side, std::sin(half)));
    return math::Add(look.c, math::Mul(onCone, distance));
}

// Turns the bones from the spine up to the eyes, each by part of what still separates the look ray
// from the target. The ray is measured again after every turn, so a later bone corrects only what
// the earlier ones left over.
void SolveLookAt(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t head = BoneNode(human, kHead), spine = BoneNode(human, kSpine),
                  chest = BoneNode(human, kChest), neck = BoneNode(human, kNeck);
    if (head < 0 || spine < 0)
        return;
    const float clamp = Clamp01(pose.m_LookAtWeight.x), body = Clamp01(pose.m_LookAtWeight.y),
                headWeight = Clamp01(pose.m_LookAtWeight.z), eyes = Clamp01(pose.m_LookAtWeight.w);
    const float4 e(0, 1, 0, 0);
    float4 target = pose.m_LookAtPosition;
    // Clamped once, against the head as it stood before any bone turned; clamping again after the
    // spine has moved would let the cone travel with the body.
    if (clamp > 0.0f)
        target = ClampTarget(target, HeadLook(human, global), clamp);
    if (body > 0.0f)
    {
        LookAt look = HeadLook(human, global);
        // With a chest present the spine takes half the body weight and the chest then aims with
        // the full weight at the remainder. Without one the spine has to do the whole share.
        Aim(human, spine, look.c, look.d, e, target, chest >= 0 ? body * 0.5f : body, local, global);
        NodeToGlobal(skeleton, local, global, head, spine);
        if (chest >= 0)
        {
            look = HeadLook(human, global);
            Aim(human, chest, look.c, look.d, e, target, body, local, global);
            NodeToGlobal(skeleton, local, global, head, chest);
        }
    }
    if (headWeight > 0.0f)
    {
        NodeToGlobal(skeleton, local, global, head, spine);
        if (neck >= 0)
        {
            const LookAt look = HeadLook(human, global);
            // Neck and head split the head weight in the same way: the neck at half, then the head
            // at full weight on what is left.
            Aim(human, neck, look.c, look.d, e, target, headWeight * 0.5f, local, global);
            NodeToGlobal(skeleton, local, global, head, neck);
        }
        const LookAt look = HeadLook(human, global);
        Aim(human, head, look.c, look.d, e, target, headWeight, local, global);
        NodeToGlobal(skeleton, local, global, head, head);
    }
    if (eyes > 0.0f)
        for (int bone : {kLeftEye, kRightEye})
        {
            const int32_t eye = BoneNode(human, bone);
            if (eye < 0)
                continue;
            // The head may just have turned, so the eye's global is rebuilt before it is read.
            // Each eye aims from its own position and frame instead of the shared centre, which
            // lets the two converge on a near target.
            NodeToGlobal(skeleton, local, global, eye, head);
            const xform& g = global.m_X[eye];
            Aim(human, eye, g.t, MuscleFrameRotation(human, eye, g.q), e, target, eyes, local, global);
        }
}
} // namespace

float4 AimRotation(const float4& b, const float4& c, const float4& d, const float4& e, const float4& f,
                   const float4& weight)
{
    const float distance = Length3(math::Sub(f, c));
    // This is the point the aim reaches at the target's distance from c, seen from the pivot.
    // Using the pivot and not c as the origin accounts for c itself swinging when the pivot turns.
    const float4 a = math::Sub(math::Sub(c, math::QuatMulVec(d, math::Mul(e, distance))), b);
    const float4 r = ShortestArc(a, math::Sub(f, b));
    // Scaling the vector part scales the tangent of the half-angle, not the angle: a 90 degree
    // turn at weight 0.5 comes out at about 53 degrees. Weights 0 and 1 give no turn and the full
    // turn.
    return math::Normalize(float4(weight.z * r.x, weight.z * r.y, weight.z * r.z, r.w));
}

// Changes local translations only, reading bone lengths from global, so global must be current on
// entry and rebuilt by the caller afterwards.
void StretchLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
                 const float4& stretch, SkeletonPose& local, SkeletonPose& global)
{
    (void)skeleton;
    const float4 a = global.m_X[top].t, b = global.m_X[middle].t, c = global.m_X[end].t;
    const float reach = Length3(math::Sub(b, a)) + Length3(math::Sub(c, b));
    if (reach == 0.0f)
        return;
    const float ratio = Length3(math::Sub(goal, a)) / reach;
    if (ratio <= 1.0f - stretch.x)
        return;
    float4 factor(1, 1, 1, 1);
    for (int k = 0; k < 4; ++k)
    {
        const float s = stretch[k];
        if (s <= 0.0f)
            continue;
        // The lengthening eases in quadratically from 1 - s to 1 + s of the reach. With s = 0.1
        // and a goal at exactly the reach, t is 0.5 and the factor 1.025; from ratio 1.1 on it
        // stays at 1.1.
        const float t = Clamp01((ratio - (1.0f - s)) / (2.0f * s));
        factor[k] = 1.0f + s * t * t;
    }
    local.m_X[middle].t = math::Mul(local.m_X[middle].t, factor);
    local.m_X[end].t = math::Mul(local.m_X[end].t, factor);
}

// Expects current globals for the limb. On return local holds the weighted result, while global is
// out of date for the limb and must be rebuilt before it is read again.
void SolveLimb(const Human& human, int32_t top, int32_t middle, int32_t end, const float4& goal, float weight,
               SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const float4 savedTop = local.m_X[top].q, savedMiddle = local.m_X[middle].q;
    const float4 m = RotationToMuscles(skeleton, local, middle);
    // The triangle is measured with the middle joint's y muscle cleared and its z muscle drawn a
    // tenth towards zero, so the bend plane and starting angle come from this pose. The incoming
    // rotation was saved above for the weight blend.
    MusclesToRotation(skeleton, local, float4(m.x, 0.0f, 0.9f * m.z, 0.0f), middle);
    NodeToGlobal(skeleton, local, global, end, middle);

    const float4 A = global.m_X[top].t, B = global.m_X[middle].t, C = global.m_X[end].t;
    const float a = Length3(math::Sub(B, A)), b = Length3(math::Sub(C, B)), c = Length3(math::Sub(C, A)),
                d = Length3(math::Sub(goal, A));
    if (a > 0.0f && b > 0.0f)
    {
        // Law of cosines for the angle at the middle joint, now and as the goal distance needs it.
        // The clamp covers goals out of range: with a = b = 1 and d = 3 the cosine is -3.5, which
        // becomes -1, a straight limb.
        const float cos1 = std::min(1.0f, std::max(-1.0f, (a * a + b * b - c * c) / (2.0f * a * b)));
        const float cos2 = std::min(1.0f, std::max(-1.0f, (a * a + b * b - d * d) / (2.0f * a * b)));
        // Half the difference, as a quaternion takes half-angles. With a = b = 1, c = 1.732 and d
        // = 1.414 the joint goes from 120 to 90 degrees, so theta is 15 degrees for a 30 degree
        // turn.
        const float theta = (std::acos(cos1) - std::acos(cos2)) * 0.5f;
        float4 n = Normalise3(Cross3(math::Sub(B, A), math::Sub(C, B)));
        if (Dot3(n, n) == 0.0f)
        {
            // A straight limb gives no bend plane: bend about the middle bone's muscle-frame z.
            n = math::QuatMulVec(MuscleFrameRotation(human, middle, global.m_X[middle].q),
                                 float4(0, 0, 1, 0));
        }
        const float s = std::sin(theta);
        global.m_X[middle].q = math::Normalize(
            math::QuatMul(float4(n.x * s, n.y * s, n.z * s, std::cos(theta)), global.m_X[middle].q));
    }
    NodeToLocal(skeleton, global, local, middle, middle);
    // The bend is weighted before the top joint aims, so the top turns the limb as it will really
    // be bent.
    local.m_X[middle].q = QuatNlerp(savedMiddle, local.m_X[middle].q, weight);

    NodeToGlobal(skeleton, local, global, end, middle);
    const float4 r = ShortestArc(math::Sub(global.m_X[end].t, A), math::Sub(goal, A));
    global.m_X[top].q = math::Normalize(math::QuatMul(r, global.m_X[top].q));
    NodeToLocal(skeleton, global, local, top, top);
    const float rest = 1.0f - weight;
    // The saved rotation fades with the fourth power: at weight 0.5 only 0.0625 of it remains, so
    // the top joint follows the goal much sooner than the middle one.
    local.m_X[top].q = QuatNlerp(local.m_X[top].q, savedTop, rest * rest * rest * rest);
}

void ApplyGoalRotation(const Human& human, const float4& q, int goal, SkeletonPose& local,
                       SkeletonPose& global, SkeletonPose& work)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const GoalChain& chain = GetGoalChain(goal);
    const int32_t end = BoneNode(human, chain.end), middle = BoneNode(human, chain.middle);
    if (end < 0)
        return;
    const int32_t parent = skeleton.m_Node[end].m_ParentId;
    // Takes the parent's rotation out of q, so the parent's global must be current here.
    local.m_X[end].q = math::Normalize(math::QuatMul(math::QuatConjugate(global.m_X[parent].q), q));
    // The walk from middle down to end relies on the middle node coming first in the skeleton's
    // order.
    if (middle < 0 || middle >= end)
        return;
    // The end's twist goes onto the middle bone as DistributeTwist would move it: the end keeps
    // the goal rotation, the middle its axis.
    const int32_t middleParent = skeleton.m_Node[middle].m_ParentId;
    // An identity parent makes the rotations in work relative to the middle bone's parent, which
    // is all the twist exchange needs.
    work.m_X[middleParent].q = float4(0, 0, 0, 1);
    NodeRotationToGlobal(skeleton, local, work, end, middle);
    const float4 kept = work.m_X[end].q;
    const float4 endMuscles = RotationToMuscles(skeleton, local, end);
    const float4 middleMuscles = RotationToMuscles(skeleton, local, middle);
    const float4 previous = local.m_X[middle].q;
    MusclesToRotation(skeleton, local,
                      float4(middleMuscles.x + endMuscles.x, middleMuscles.y, middleMuscles.z, 0), middle);
    AlignBoneAxis(skeleton, previous, local.m_X[middle].q, middle);
    NodeRotationToGlobal(skeleton, local, work, end, middle);
    // Putting the kept rotation back before converting to local makes the end bone absorb the
    // middle's new twist, so its overall orientation does not change.
    work.m_X[end].q = kept;
    NodeRotationToLocal(skeleton, work, local, end, end);
    NodeToGlobal(skeleton, local, global, end, middle);
}

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& work)
{
    if (human.m_Skeleton.IsNull())
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    if (pose.m_LookAtWeight.x > 0.0f || pose.m_LookAtWeight.y > 0.0f || pose.m_LookAtWeight.z > 0.0f ||
        pose.m_LookAtWeight.w > 0.0f)
        SolveLookAt(human, pose, local, global);
    const int32_t hips = BoneNode(human, kHips);
    for (int g = 0; g < kGoalCount; ++g)
    {
        const GoalChain& chain = GetGoalChain(g);
        const int32_t top = BoneNode(human, chain.top), middle = BoneNode(human, chain.middle),
                      end = BoneNode(human, chain.end);
        // A goal needs all three bones of its chain; one missing bone skips both its position and
        // its rotation.
        if (top < 0 || middle < 0 || end < 0)
            continue;
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (goal.m_WeightT > 0.0f)
        {
            const float w = Clamp01(goal.m_WeightT);
            NodeToGlobal(skeleton, local, global, end, hips);
            const float4 position = global.m_X[end].t;
            // Stretching is judged against the point the weight actually leads to, so a distant
            // goal at a small weight does not lengthen the limb as if it were fully applied.
            const float4 toward = math::Add(position, math::Mul(math::Sub(goal.m_X.t, position), w));
            const float stretch = w * (g < kLeftHandGoal ? human.m_LegStretch : human.m_ArmStretch);
            StretchLimb(skeleton, top, middle, end, toward, float4(stretch, stretch, stretch, stretch), local,
                        global);
            // StretchLimb changed only local translations, and the solve measures its triangle in
            // global.
            NodeToGlobal(skeleton, local, global, end, hips);
            SolveLimb(human, top, middle, end, goal.m_X.t, w, local, global);
        }
        if (goal.m_WeightR > 0.0f)
        {
            // The limb solve left the globals behind and carried the end bone along, so the
            // rotation goal has to come after it and start from a fresh chain.
            NodeToGlobal(skeleton, local, global, end, hips);
            float4 m = MuscleFrameRotation(human, end, global.m_X[end].q);
            // Goal rotations are held in the end bone's muscle frame. The blend happens there, and
            // NodeFrameRotation turns the result back into a node rotation.
            m = QuatNlerp(m, goal.m_X.q, Clamp01(goal.m_WeightR));
            ApplyGoalRotation(human, NodeFrameRotation(human, end, m), g, local, global, work);
        }
    }
}

void HumanIKPass(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                 AvatarMemory& memory, AvatarWorkspace& workspace, const void* present)
{
    (void)input;
    if (present == nullptr || avatar.m_Human.IsNull() || avatar.m_Human->m_Skeleton.IsNull() ||
        avatar.m_Human->m_Skeleton->m_Count == 0 || output.m_SecondHumanPose == nullptr ||
        workspace.m_HumanLocalPose == nullptr || workspace.m_HumanGlobalPose == nullptr ||
        workspace.m_HumanTwistPose == nullptr)
        return;
    HumanPose& pose = *output.m_SecondHumanPose;
    bool needed = pose.m_LookAtWeight.x > 0.0f || pose.m_LookAtWeight.y > 0.0f ||
                  pose.m_LookAtWeight.z > 0.0f || pose.m_LookAtWeight.w > 0.0f;
    for (int g = 0; g < kGoalCount; ++g)
        needed = needed || pose.m_GoalArray[g].m_WeightT > 0.0f || pose.m_GoalArray[g].m_WeightR > 0.0f;
    SkeletonPose& local = *workspace.m_HumanLocalPose;
    SkeletonPose& global = *workspace.m_HumanGlobalPose;
    // The root goes into node 0 even when no goal or look-at is requested, so later readers of the
    // local pose find it there.
    local.m_X[0] = pose.m_RootX;
    if (needed)
    {
        PoseToGlobal(*avatar.m_Human->m_Skeleton, local, global);
        SolveHumanIK(*avatar.m_Human, pose, local, global, *workspace.m_HumanTwistPose);
    }
    // Stored whether or not a solve ran, so the memory follows the foot goals on each pass that
    // gets this far.
    memory.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    // Requests last for one pass; left in place, they would be solved again by the next one. The
    // early return above leaves them as they are.
    pose.m_LookAtWeight = float4();
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0.0f;
}
} // namespace kinara
