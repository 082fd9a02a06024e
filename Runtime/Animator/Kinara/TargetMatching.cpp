/*
 * Finds how far a body part still is from its aim and adds this frame's part of that correction to
 * the root delta. Both entry points look up layer 0's current state through one helper.
 * MatchTarget turns state time into a share, then steers rotation before translation, since the
 * expected position depends on the steered rotation. Steering made so far stays in the request
 * between frames, so the clip's own expectation can be recovered. MatchTarget tests neither
 * transitions nor the state's identity; MatchTargetNotReady does.
 */
#include "Runtime/Animator/Kinara/TargetMatching.h"

#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace targetmatching
{
// Layer 0's state machine memory, or null when layer 0 has none.
const StateMachineMemory* LayerZeroMachine(const ControllerConstant* controller, const AvatarMemory& memory,
                                           uint32_t& machineIndex)
{
    if (controller == nullptr || memory.m_ControllerMemory.IsNull() || controller->m_LayerCount == 0)
        return nullptr;
    const ControllerMemory& cm = *memory.m_ControllerMemory;
    machineIndex = controller->Layer(0).m_StateMachineIndex;
    // The index must fit both the constant and the memory, since callers use it on either; it
    // means something to them only when the result is not null.
    if (machineIndex == kNoIndex || machineIndex >= controller->m_StateMachineCount ||
        machineIndex >= cm.m_StateMachineCount)
        return nullptr;
    return &cm.StateMachine(machineIndex);
}

// The rotation a share of the way from none to q (q with w >= 0).
float4 QuatPart(const float4& q, float share)
{
    // Rounding can push w slightly past 1, where acos would give NaN. A quarter turn about y, (0,
    // 0.707, 0, 0.707), with share 0.5 has half = 45 degrees and k = 0.383 / 0.707 = 0.541, so y =
    // 0.383 and w = 0.924, an eighth turn.
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    const float half = std::acos(w);
    const float sine = std::sin(half);
    if (sine < 1e-6f)
        return float4(0.0f, 0.0f, 0.0f, 1.0f);
    const float k = std::sin(half * share) / sine;
    return math::Normalize(float4(q.x * k, q.y * k, q.z * k, std::cos(half * share)));
}
} // namespace targetmatching
using namespace targetmatching;

bool MatchTargetNotReady(const MatchTargetRequest& request, const ControllerConstant* controller,
                         const AvatarMemory& memory)
{
    if (!request.IsActive())
        return false;
    uint32_t machineIndex = 0;
    const StateMachineMemory* machine = LayerZeroMachine(controller, memory, machineIndex);
    // Without a machine no state can be confirmed, so an active request counts as not ready.
    if (machine == nullptr || machine->m_InTransition)
        return true;
    const StateMachineConstant& constant = controller->StateMachine(machineIndex);
    if (machine->m_CurrentStateIndex >= constant.m_StateConstantCount)
        return true;
    const StateConstant& state = constant.State(machine->m_CurrentStateIndex);
    const uint32_t id = uint32_t(request.m_StateID);
    return state.m_NameID != id && state.m_PathID != id;
}

void MatchTarget(MatchTargetRequest& request, const ControllerConstant* controller, const AvatarInput& input,
                 const AvatarMemory& memory, MotionOutput& motion, float humanScale)
{
    uint32_t machineIndex = 0;
    const StateMachineMemory* machine = LayerZeroMachine(controller, memory, machineIndex);
    if (!request.IsActive() || machine == nullptr)
        return;
    // After this frame's evaluation the stored time is the current one.
    const float now = machine->m_CurrentStatePreviousTime;
    if (now < request.m_StartTime)
        return;
    // A zero duration is taken as 1 so that the division below stays finite.
    const float duration = machine->m_CurrentStateDuration != 0.0f ? machine->m_CurrentStateDuration : 1.0f;
    const float before = now - input.m_DeltaTime / duration;
    const float span = input.m_TargetNormalizedTime - request.m_StartTime;
    const float progress = span > 0.0f ? std::clamp((now - request.m_StartTime) / span, 0.0f, 1.0f) : 1.0f;
    const float previous = span > 0.0f ? std::clamp((before - request.m_StartTime) / span, 0.0f, 1.0f) : 0.0f;
    // The share of what is left that this frame's progress covers.
    const float share =
        previous < 1.0f ? std::clamp((progress - previous) / (1.0f - previous), 0.0f, 1.0f) : 1.0f;

    const xform& root = memory.m_AvatarX;
    xform& delta = motion.m_DX;
    const xform& target = motion.m_TargetX;
    const float4 rootQ = math::Normalize(root.q);
    const float rotationWeight = std::clamp(request.m_RotationWeight, 0.0f, 1.0f);
    if (rotationWeight > 0.0f)
    {
        // Where the part would end up in world space with this frame's delta, earlier steering
        // included; m_Turn is taken off next to get the clip's own rotation.
        const float4 expected = math::Normalize(math::QuatMul(math::QuatMul(rootQ, delta.q), target.q));
        // The aim lies the weight of the way from the clip's own rotation to the request.
        const float4 own = math::Normalize(math::QuatMul(math::QuatConjugate(request.m_Turn), expected));
        float4 towards = math::Normalize(math::QuatMul(request.m_Rotation, math::QuatConjugate(own)));
        // q and -q are the same rotation; a positive w picks the shorter way round and meets
        // QuatPart's precondition.
        if (towards.w < 0.0f)
            towards = math::Mul(towards, -1.0f);
        const float4 aim = math::Normalize(math::QuatMul(QuatPart(towards, rotationWeight), own));
        float4 error = math::Normalize(math::QuatMul(aim, math::QuatConjugate(expected)));
        if (error.w < 0.0f)
            error = math::Mul(error, -1.0f);
        const float4 turn = QuatPart(error, share);
        // Turned in world space about the root: root' = turn root delta.
        delta.q = math::Normalize(
            math::QuatMul(math::QuatConjugate(rootQ), math::QuatMul(turn, math::QuatMul(rootQ, delta.q))));
        // World turns stack on the left, the newest first, which is why the conjugate of m_Turn
        // undoes them all at once.
        request.m_Turn = math::Normalize(math::QuatMul(turn, request.m_Turn));
    }
    // Copied after the turn, so the position expected below includes the swing the turn gives the
    // part.
    xform scaled = delta;
    scaled.t = math::Mul(delta.t, humanScale);
    const float4 expected = math::XformMulPoint(math::XformMul(root, scaled), target.t);
    const float4 own = math::Sub(expected, request.m_Offset);
    const float4 aim =
        math::Add(own, math::Mul(math::Sub(request.m_Position, own), request.m_PositionWeight));
    // On one axis with own and expected 2, request 5 and weight 0.5, the aim is 3.5; a share of
    // 1/3 moves the part by 0.5.
    float4 move = math::Mul(math::Sub(aim, expected), share);
    move.w = 0.0f;
    // Back through the root's rotation and scale into the delta's units; an axis scaled to
    // nothing cannot be steered.
    const float4 back = math::QuatMulVec(math::QuatConjugate(rootQ), move);
    const float factors[3] = {root.s.x * humanScale, root.s.y * humanScale, root.s.z * humanScale};
    const float offsets[3] = {back.x, back.y, back.z};
    float* lanes[3] = {&delta.t.x, &delta.t.y, &delta.t.z};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(factors[i]) > 1e-6f)
            *lanes[i] += offsets[i] / factors[i];
    request.m_Offset = math::Add(request.m_Offset, move);
    // At progress 1 the share was 1 too, so nothing is left to remove. Ending also clears the
    // offset and turn, which must not leak into a later request.
    if (progress >= 1.0f)
        request.End();
}
} // namespace kinara
