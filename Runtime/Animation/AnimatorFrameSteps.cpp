// The per-frame steps of an animator, in the order the AnimatorManager runs them. The job
// bodies (static, one per animator) touch only this animator's records and the local values of
// the transforms bound to it; the main-thread steps send the messages.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerEvaluation.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/HumanIK.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Animator/Kinara/TargetMatching.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/RootMotionData.h"
#include "Runtime/Objects/Transform.h"

namespace animatorframe
{
bool IsHumanConstant(const kinara::AvatarConstant* avatar)
{
    return avatar != nullptr && avatar->IsHuman();
}

Vector3f ToVector3(const kinara::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternion(const kinara::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
} // namespace animatorframe

bool Animator::RootMotionAvailable() const
{
    const kinara::AvatarConstant* avatar = m_EvaluationSet.m_AvatarConstant;
    return avatar != nullptr && (avatar->IsHuman() || avatar->HasRootMotion());
}

void Animator::SetEvaluationDeltaTime(float delta)
{
    kinara::AvatarInput* input = m_EvaluationSet.m_Input;
    if (input == nullptr)
        return;
    const bool reversePlayback = m_RecorderMode == kAnimatorRecorderRecord && m_Speed < 0.0f;
    if (reversePlayback)
    {
        // Playing a recording backwards: the state comes from the recorded frame, and only what
        // lies between that frame and the time asked for is evaluated.
        SeekPlayback(m_Playback.GetCursorTime() + m_Speed * delta);
    }
    else
        input->m_DeltaTime = m_Speed * delta;
    if (m_RecorderMode == kAnimatorRecorderPlayback || reversePlayback)
    {
        input->m_DeltaTime = m_PendingPlaybackDelta;
        m_PendingPlaybackDelta = 0.0f;
    }
}

void Animator::SeekPlayback(float time)
{
    float frameTime = 0.0f;
    size_t size = 0;
    CompactMemory();
    // A frame of another size was recorded from records built anew since: its tree is not this
    // memory's, and nothing is restored from it.
    const void* frame = m_Playback.FindFrame(time, frameTime, size);
    if (frame != nullptr && RestoreEvaluationSetMemory(m_EvaluationSet, frame, size))
    {
        // Before the first frame this is negative: the evaluation then goes back to the time.
        m_PendingPlaybackDelta = time - frameTime;
        m_PlaybackTime = time;
        return;
    }
    m_PendingPlaybackDelta = 0.0f;
    m_PlaybackTime = 0.0f;
}

int Animator::EvaluateControllerJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorEvaluationSet& set = animator.m_EvaluationSet;
    animator.m_DeltaPosition = Vector3f::zero;
    animator.m_DeltaRotation = Quaternionf::identity;
    if (!animator.HasControllerMemory() || set.m_AvatarConstant == nullptr || set.m_Workspace == nullptr ||
        set.m_Output == nullptr || set.m_ControllerBindings == nullptr || set.m_AnimationSet == nullptr ||
        set.m_AnimationSetMemory == nullptr)
        return 0;
    const kinara::AvatarConstant& avatar = *set.m_AvatarConstant;
    kinara::EvaluateControllerStateMachines(avatar, *set.m_Input, *set.m_Memory, *set.m_Workspace,
                                            set.m_ControllerConstant, *set.m_AnimationSet->m_ClipSet);
    kinara::EvaluateControllerLayers(set.m_ControllerBindings->m_ValueBinding, *set.m_Input, *set.m_Output,
                                     *set.m_Memory, *set.m_Workspace, *set.m_AnimationSetMemory);
    kinara::MotionOutput* motion = set.m_Output->m_MotionOutput;
    const bool human = avatar.IsHuman();
    if (motion != nullptr && (human || avatar.HasRootMotion()))
    {
        const float scale = human ? avatar.m_Human->m_Scale : 1.0f;
        if (human)
        {
            motion->m_TargetX.t = kinara::math::Mul(motion->m_TargetX.t, scale);
            // Before the deltas and the commit, so both follow the matched delta.
            if (!kinara::MatchTargetNotReady(animator.m_MatchTarget, set.m_ControllerConstant, *set.m_Memory))
                kinara::MatchTarget(animator.m_MatchTarget, set.m_ControllerConstant, *set.m_Input,
                                    *set.m_Memory, *motion, scale);
        }
        const kinara::xform& a = set.m_Memory->m_AvatarX;
        const kinara::xform& d = motion->m_DX;
        const kinara::float4 delta = kinara::math::QuatMulVec(
            kinara::math::Normalize(a.q), kinara::math::Mul(kinara::math::Mul(a.s, d.t), scale));
        animator.m_DeltaPosition = animatorframe::ToVector3(delta);
        animator.m_DeltaRotation = animatorframe::ToQuaternion(kinara::math::Normalize(d.q));
        kinara::CommitAvatarRootMotion(avatar, *set.m_Input, *set.m_Output, *set.m_Memory, *set.m_Workspace);
        if (human)
        {
            const kinara::xform& root = set.m_Memory->m_AvatarX;
            animator.m_TargetPosition =
                animatorframe::ToVector3(kinara::math::XformMulPoint(root, motion->m_TargetX.t));
            animator.m_TargetRotation = animatorframe::ToQuaternion(
                kinara::math::Normalize(kinara::math::QuatMul(root.q, motion->m_TargetX.q)));
            animator.m_PivotPosition =
                animatorframe::ToVector3(kinara::math::XformMulPoint(root, set.m_Memory->m_Pivot));
        }
    }
    return 0;
}

void Animator::FireAnimationEvents()
{
    if (!m_FireEvents || !HasControllerMemory())
        return;
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller == nullptr)
        return;
    std::vector<AnimationClip*> clips;
    for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
        clips.push_back(clip.Dereference());
    FireAnimationEvents(clips);
}

bool Animator::FireAnimationEvents(const std::vector<AnimationClip*>& clips)
{
    if (!m_FireEvents || !HasControllerMemory() || m_EvaluationSet.m_Workspace == nullptr ||
        m_EvaluationSet.m_Workspace->m_ControllerWorkspace == nullptr)
        return false;
    bool delivered = false;
    const kinara::ControllerWorkspace& workspace = *m_EvaluationSet.m_Workspace->m_ControllerWorkspace;
    for (uint32_t i = 0; i < workspace.m_EvaluatedClipCount; ++i)
    {
        // A handler may have rebuilt or cleared the records.
        if (!HasControllerMemory() || m_EvaluationSet.m_Workspace == nullptr ||
            m_EvaluationSet.m_Workspace->m_ControllerWorkspace != &workspace)
            break;
        const kinara::EvaluatedClip record = workspace.m_EvaluatedClips[i];
        if (record.m_SlotIndex < 0 || static_cast<size_t>(record.m_SlotIndex) >= clips.size())
            continue;
        AnimationClip* clip = clips[static_cast<size_t>(record.m_SlotIndex)];
        if (clip == nullptr || !clip->HasEvents())
            continue;
        const float from = record.m_Reverse ? record.m_Time : record.m_PreviousTime;
        const float to = record.m_Reverse ? record.m_PreviousTime : record.m_Time;
        clip->FireEventsInRange(from, to,
                                [this, &delivered](AnimationEvent& event)
                                {
                                    delivered = true;
                                    DeliverAnimationEvent(event, nullptr, *this);
                                });
    }
    return delivered;
}

void Animator::ApplyRootMotion()
{
    Transform* transform = GetTransform();
    GameObject* gameObject = GetGameObject();
    AnimatorEvaluationSet& set = m_EvaluationSet;
    if (transform == nullptr || gameObject == nullptr || set.m_Memory == nullptr)
        return;
    const bool available = RootMotionAvailable();
    const auto writeRootBindings = [&]
    {
        if (set.m_ControllerBindings != nullptr && set.m_Output != nullptr &&
            set.m_Output->m_Values != nullptr && HasRootTransformBindings(*set.m_ControllerBindings))
            WriteRootTransform(*set.m_ControllerBindings, *set.m_Output->m_Values, *transform);
    };
    const bool playback = m_RecorderMode == kAnimatorRecorderPlayback ||
                          (m_RecorderMode == kAnimatorRecorderRecord && m_Speed < 0.0f);
    if (playback)
    {
        if (available && m_ApplyRootMotion)
        {
            const kinara::xform& root = set.m_Memory->m_AvatarX;
            transform->SetPositionAndRotation(animatorframe::ToVector3(root.t),
                                              animatorframe::ToQuaternion(kinara::math::Normalize(root.q)));
        }
        else
            writeRootBindings();
        return;
    }
    if ((gameObject->GetSupportedMessages() & kAnimatorMoveMessageMask) != 0)
    {
        MessageData none;
        gameObject->SendEngineMessage(kOnAnimatorMove, none);
    }
    else if (available && m_ApplyRootMotion)
        ApplyBuiltinRootMotion();
    else
        writeRootBindings();
    // Whatever moved the transform becomes the avatar root. The script may have cleared the
    // records; then there is nothing to update.
    if (set.m_Memory == nullptr || (transform = GetTransform()) == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    kinara::xform& root = set.m_Memory->m_AvatarX;
    root.t = kinara::float4(position.x, position.y, position.z, 0.0f);
    root.q = kinara::float4(rotation.x, rotation.y, rotation.z, rotation.w);
}

void Animator::ApplyBuiltinRootMotion()
{
    AnimatorEvaluationSet& set = m_EvaluationSet;
    RootMotionData motion;
    motion.deltaPosition = m_DeltaPosition;
    motion.targetRotation = animatorframe::ToQuaternion(kinara::math::Normalize(set.m_Memory->m_AvatarX.q));
    motion.gravityWeight = set.m_Output != nullptr && set.m_Output->m_MotionOutput != nullptr
                               ? set.m_Output->m_MotionOutput->m_GravityWeight
                               : 0.0f;
    motion.applied = false;
    MessageData data;
    data.type = kAnimatorMoveBuiltinParameter;
    data.data = reinterpret_cast<intptr_t>(&motion);
    GetGameObject()->SendEngineMessage(kOnAnimatorMoveBuiltin, data);
    if (motion.applied || set.m_Memory == nullptr)
        return;
    if (Transform* transform = GetTransform())
    {
        const kinara::xform& root = set.m_Memory->m_AvatarX;
        transform->SetPositionAndRotation(animatorframe::ToVector3(root.t),
                                          animatorframe::ToQuaternion(kinara::math::Normalize(root.q)));
    }
}

void Animator::SendOnAnimatorIK(int layer)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || (gameObject->GetSupportedMessages() & kAnimatorIKMessageMask) == 0)
        return;
    MessageData data = MessageData::FromInt(layer);
    gameObject->SendEngineMessage(kOnAnimatorIK, data);
}

int Animator::HumanPoseJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorEvaluationSet& set = animator.m_EvaluationSet;
    if (!animatorframe::IsHumanConstant(set.m_AvatarConstant) || set.m_Output == nullptr ||
        set.m_Workspace == nullptr || set.m_Memory == nullptr)
        return 0;
    kinara::EvaluateHumanPose(*set.m_AvatarConstant, *set.m_Input, *set.m_Output, *set.m_Memory,
                              *set.m_Workspace, animator.GetLayerCount());
    return 0;
}

int Animator::IKJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorEvaluationSet& set = animator.m_EvaluationSet;
    if (set.m_Workspace == nullptr || set.m_Workspace->m_ControllerWorkspace == nullptr ||
        !set.m_Workspace->m_ControllerWorkspace->m_IKPending ||
        !animatorframe::IsHumanConstant(set.m_AvatarConstant) || set.m_Output == nullptr ||
        set.m_Memory == nullptr)
        return 0;
    kinara::HumanIKPass(*set.m_AvatarConstant, *set.m_Input, *set.m_Output, *set.m_Memory, *set.m_Workspace,
                        set.m_Workspace->m_ControllerWorkspace);
    kinara::HumanSkeletonToAvatar(*set.m_AvatarConstant, *set.m_Output, *set.m_Memory, *set.m_Workspace);
    return 0;
}

int Animator::OutputPoseJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorEvaluationSet& set = animator.m_EvaluationSet;
    if (set.m_Workspace == nullptr || set.m_Workspace->m_ControllerWorkspace == nullptr ||
        !set.m_Workspace->m_ControllerWorkspace->m_PosePending || set.m_Output == nullptr ||
        set.m_Memory == nullptr || set.m_AvatarConstant == nullptr)
        return 0;
    set.m_Workspace->m_ControllerWorkspace->m_PosePending = 0;
    const kinara::AvatarConstant& avatar = *set.m_AvatarConstant;
    const kinara::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    kinara::SkeletonPose* pose = set.m_Output->m_SkeletonPose;
    if (!animator.m_HasTransformHierarchy)
    {
        if (skeleton == nullptr || skeleton->m_Count == 0 || pose == nullptr ||
            avatar.m_DefaultPose.IsNull() || set.m_Output->m_Values == nullptr ||
            set.m_ControllerBindings == nullptr)
            return 0;
        const int32_t* humanNodes =
            avatar.IsHuman() ? avatar.m_HumanSkeletonReverseIndexArray.Get() : nullptr;
        kinara::ValueArrayToSkeletonPose(skeleton->m_Count, *avatar.m_DefaultPose, *set.m_Output->m_Values,
                                         set.m_ControllerBindings->m_NodeValueIndices, *pose, humanNodes, 1);
        if (!avatar.IsHuman())
            pose->m_X[0] = set.m_Memory->m_AvatarX;
        kinara::PoseToGlobal(*skeleton, *pose, *pose);
        set.m_Memory->m_SkeletonPoseOutputReady = true;
        return 0;
    }
    // Resolved on the main thread when the records were built: a job looks nothing up.
    Transform* transform = animator.m_BoundTransform;
    if (transform == nullptr)
        return 0;
    if (avatar.IsHuman() && pose != nullptr && set.m_AvatarBindings != nullptr)
        WriteAvatarPoseToTransforms(*set.m_AvatarBindings, *pose);
    if (set.m_ControllerBindings != nullptr && set.m_Output->m_Values != nullptr)
        WriteBoundTransforms(*set.m_ControllerBindings, *set.m_Output->m_Values, *transform);
    return 0;
}

int Animator::FinalOutputJob(void* data)
{
    OutputPoseJob(data);
    Animator& animator = *static_cast<Animator*>(data);
    const AnimatorEvaluationSet& set = animator.m_EvaluationSet;
    Transform* transform = animator.m_BoundTransform;
    animator.m_NoticesListed =
        animator.m_HasTransformHierarchy && transform != nullptr && set.m_Memory != nullptr &&
        ListBoundTransformNotices(*transform, set.m_ControllerBindings, set.m_AvatarBindings,
                                  animator.m_TransformNotices, animator.m_NoticeStack);
    return 0;
}

void Animator::WriteOutput()
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = GetTransform();
    AnimatorEvaluationSet& set = m_EvaluationSet;
    if (gameObject == nullptr || transform == nullptr || !gameObject->IsActiveInHierarchy() ||
        set.m_Memory == nullptr)
        return;
    const bool listed = m_NoticesListed && transform == m_BoundTransform;
    m_NoticesListed = false;
    if (m_HasTransformHierarchy && listed)
        SendTransformNotices(m_TransformNotices);
    else if (m_HasTransformHierarchy)
        NotifyBoundTransforms(*transform, set.m_ControllerBindings, set.m_AvatarBindings, true);
    else if (set.m_AvatarConstant != nullptr && set.m_Memory->m_SkeletonPoseOutputReady &&
             set.m_Output != nullptr && set.m_Output->m_SkeletonPose != nullptr &&
             set.m_AvatarBindings != nullptr)
        WriteExposedTransforms(*set.m_AvatarBindings, *set.m_Output->m_SkeletonPose);
    if (set.m_ControllerBindings != nullptr && set.m_Output != nullptr && set.m_Output->m_Values != nullptr)
    {
        WriteBoundFloats(*set.m_ControllerBindings, *set.m_Output->m_Values);
        WriteBoundReferences(*set.m_ControllerBindings, *set.m_Output->m_Values);
    }
}

void Animator::RecordFrame(float delta)
{
    if (m_RecorderMode != kAnimatorRecorderRecord || m_Speed < 0.0f || m_EvaluationSet.m_Memory == nullptr)
        return;
    CompactMemory();
    if (m_EvaluationSet.m_MemorySize > 0)
        m_Playback.RecordFrame(delta, m_EvaluationSet.m_Memory,
                               static_cast<size_t>(m_EvaluationSet.m_MemorySize));
}
