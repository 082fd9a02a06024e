// One clip sampled onto an animator's hierarchy outside its controller: a throw-away controller
// of one state playing the clip, bound in the sampling set, evaluated once without state machine
// or blending, and written. The main set (states, parameters, avatar root, recording) is left.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/HumanClipEvaluation.h"
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"
#include "Runtime/Animator/Kinara/HumanPoseBlending.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/StateClipEvaluation.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Animator/Kinara/ValueBlending.h"
#include "Runtime/Objects/Transform.h"

namespace animatorsampling
{
// Bits 0 to 58: every body part.
constexpr uint32_t kFullBodyMask[2] = {0xFFFFFFFFu, 0x07FFFFFFu};
// Every bit except the sign bit, so the mask is still a positive int.
constexpr int kEveryChange = 0x7fffffff;
} // namespace animatorsampling

// A true result means a controller could be built for the clip, even if nothing in the hierarchy
// was bound. False means the clip's curves were not applied here, though a humanoid may by then
// have had its neutral pose written.
bool Animator::SampleAnimation(AnimationClip& clip, float time)
{
    if (!clip.IsAnimatorClip())
        return false;
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return false;
    // No exit of this function clears the set, so what a call built stays in m_SamplingSet after
    // it returns. Clearing therefore has to come before BuildAvatarMemory fills the set again from
    // the same allocator.
    ClearSamplingSet();
    Avatar* avatar = GetAvatar();
    // May be null. The code below reads the constant from the set that BuildAvatarMemory fills,
    // not from this pointer.
    const kinara::AvatarConstant* avatarConstant = avatar != nullptr ? avatar->GetAsset() : nullptr;
    Transform& root = *GetBindingRoot();
    kinara::memory::Allocator& allocator = m_SamplingAllocator;
    AnimatorEvaluationSet& set = m_SamplingSet;
    BuildAvatarMemory(set, *transform, root, avatarConstant, m_HasTransformHierarchy, allocator);
    // All four are dereferenced without further checks from here on, so a partly built set ends
    // the sampling.
    if (set.m_AvatarConstant == nullptr || set.m_Output == nullptr || set.m_Workspace == nullptr ||
        set.m_Memory == nullptr)
        return false;
    const kinara::AvatarConstant& constant = *set.m_AvatarConstant;
    // The humanoid steps below dereference these pose buffers, so a human avatar lacking one of
    // them goes the same way as a generic rig: only its bound curves are written.
    const bool human = constant.IsHuman() && set.m_Output->m_SkeletonPose != nullptr &&
                       set.m_Output->m_SecondHumanPose != nullptr &&
                       set.m_Workspace->m_HumanLocalPose != nullptr &&
                       set.m_Workspace->m_HumanGlobalPose != nullptr;

    const kinara::ClipMuscleConstant* muscle = clip.GetMuscleClip();
    if (muscle == nullptr || muscle->m_Clip.IsNull())
    {
        // No curves: a humanoid takes its neutral muscle pose, and the caller samples the rest.
        if (human)
        {
            kinara::HumanPose neutral;
            kinara::HumanPoseReset(neutral);
            // Each step feeds the next: the muscle pose becomes local and global human skeleton
            // poses in the workspace, HumanSkeletonToAvatar carries those over to the output's
            // m_SkeletonPose, and that pose is written to the transforms.
            kinara::HumanPoseToSkeleton(*constant.m_Human, neutral, nullptr, kinara::xform(),
                                        *set.m_Output->m_SecondHumanPose, *set.m_Workspace->m_HumanLocalPose,
                                        *set.m_Workspace->m_HumanGlobalPose);
            kinara::HumanSkeletonToAvatar(constant, *set.m_Output, *set.m_Memory, *set.m_Workspace);
            if (set.m_AvatarBindings != nullptr)
            {
                // The notification follows the write, so whoever it reaches finds the new values
                // in the transforms. Without avatar bindings the pose is computed but goes
                // nowhere.
                WriteAvatarPoseToTransforms(*set.m_AvatarBindings, *set.m_Output->m_SkeletonPose);
                NotifyAvatarTransforms(*transform, *set.m_AvatarBindings, m_HasTransformHierarchy,
                                       animatorsampling::kEveryChange);
            }
        }
        return false;
    }

    // The throw-away controller: one layer, one machine, one looping state playing the clip.
    const uint32_t clipID = kinara::NameHash(clip.GetName());
    kinara::BlendTreeConstant* tree = kinara::CreateSingleClipBlendTree(clipID, allocator);
    kinara::StateConstant* state = kinara::CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, &tree, 1,
                                                               clipID, clipID, 0, true, allocator);
    kinara::StateMachineConstant* machine =
        kinara::CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, allocator);
    kinara::LayerConstant* layer = kinara::CreateLayerConstant(0, 0, allocator);
    if (tree == nullptr || state == nullptr || machine == nullptr || layer == nullptr)
        return false;
    // The 32 bits of the first word and the 27 of the second make 59 body parts, so the layer
    // masks out none of them.
    layer->m_BodyMask = {animatorsampling::kFullBodyMask[0], animatorsampling::kFullBodyMask[1]};
    // The controller declares no parameters. The default values are laid out by this empty list
    // and so can only be made once it exists.
    kinara::ValueArrayConstant* parameters = kinara::CreateValueArrayConstant(nullptr, 0, allocator);
    kinara::ValueArray* defaults =
        parameters != nullptr ? kinara::CreateValueArray(*parameters, allocator) : nullptr;
    kinara::ControllerConstant* controller =
        kinara::CreateControllerConstant(1, &layer, 1, &machine, parameters, defaults, allocator);
    if (controller == nullptr)
        return false;
    // The returned count sizes the clip list below, in which every entry is a copy of the same
    // input, so whichever slot a leaf refers to holds this clip.
    const uint32_t slots = kinara::AssignLeafIndexOffsets(*controller);
    const AnimationClipBindingConstant& bindings = clip.GetBindingConstant();
    kinara::AnimationSetClip input;
    input.m_MuscleClip = muscle;
    // The input borrows the clip's binding and reference arrays by pointer, so they must not be
    // resized before the animation set has been built.
    input.m_Bindings = bindings.genericBindings.data();
    input.m_BindingCount = static_cast<uint32_t>(bindings.genericBindings.size());
    input.m_ReferenceTable = bindings.pptrCurveMapping.data();
    std::vector<kinara::AnimationSetClip> clips(slots, input);
    kinara::AnimationSet* animationSet =
        kinara::CreateAnimationSet(controller, clips.data(), static_cast<uint32_t>(clips.size()), allocator);
    // Guards the read of slot 0 further down, which is the one slot sampled.
    if (animationSet == nullptr || animationSet->m_ClipSet == nullptr ||
        animationSet->m_ClipSet->m_ClipCount == 0)
        return false;
    BuildControllerMemory(set, GetCustomBindingRegistry(), *controller, *animationSet, root,
                          m_HasTransformHierarchy, m_AllowConstantClipSamplingOptimization, allocator);
    // The clip counts as handled here although nothing is written, so the result is true, unlike
    // that of the failed constructions above.
    if (set.m_ControllerBindings == nullptr || set.m_AnimationSetMemory == nullptr ||
        set.m_AnimationSetMemory->m_ClipCount == 0 ||
        set.m_AnimationSetMemory->m_ClipMemories[0] == nullptr || set.m_Output->m_Values == nullptr ||
        set.m_Workspace->m_ControllerWorkspace == nullptr)
        return true;

    // Sample, without state machine step or blending.
    kinara::AnimationSetMemory& setMemory = *set.m_AnimationSetMemory;
    const kinara::ClipSlot& slot = animationSet->m_ClipSet->m_Slots[0];
    // The time goes in as the caller gave it. No state runs, so the looping flag of the state
    // above does not wrap it here.
    kinara::SampleClip(*muscle->m_Clip, time, *setMemory.m_ClipMemories[0], *setMemory.m_ClipOutput);
    kinara::ControllerWorkspace& workspace = *set.m_Workspace->m_ControllerWorkspace;
    // The mask is workspace memory that is filled in by the next call. Starting from all false, an
    // entry that is true afterwards stems from this clip.
    kinara::ValueArrayMaskSetAll(*workspace.m_ClipMask, false);
    kinara::ApplyClipCurvesToValues(
        slot, *setMemory.m_ClipOutput, *set.m_ControllerBindings->m_ValueBinding.m_DefaultValues,
        animationSet->m_ClipSet->m_ReferenceStride, *set.m_Output->m_Values, *workspace.m_ClipMask);
    if (human && set.m_Output->m_HumanPose != nullptr)
    {
        // The clip's output is turned into a muscle pose, and the second pose gets a copy before
        // EvaluateHumanPose runs. From there the path is that of the neutral pose: human skeleton,
        // avatar skeleton, transforms.
        kinara::ClipValuesToHumanPose(*muscle, *setMemory.m_ClipOutput, *set.m_Output->m_HumanPose);
        kinara::HumanPoseCopy(*set.m_Output->m_SecondHumanPose, *set.m_Output->m_HumanPose, false);
        kinara::EvaluateHumanPose(constant, *set.m_Input, *set.m_Output, *set.m_Memory, *set.m_Workspace, 1);
        kinara::HumanSkeletonToAvatar(constant, *set.m_Output, *set.m_Memory, *set.m_Workspace);
        // Written before the bound transforms below, so where both reach the same transform the
        // curve's value is the one that stays. No notification is sent here, since
        // NotifyBoundTransforms gets the avatar bindings too.
        if (set.m_AvatarBindings != nullptr)
            WriteAvatarPoseToTransforms(*set.m_AvatarBindings, *set.m_Output->m_SkeletonPose);
    }
    // The parameters that curves drive, as a frame does.
    kinara::ControllerMemory* controllerMemory = set.m_Memory->m_ControllerMemory.Get();
    const kinara::ValueArrayConstant* layout = set.m_ControllerBindings->m_ValueBinding.m_ValueLayout;
    // This memory belongs to the sampling set, so parameters driven by the clip change there and
    // not in the animator's main set.
    if (controllerMemory != nullptr && !controllerMemory->m_Values.IsNull() && layout != nullptr)
        kinara::CopyAnimatedParameters(*layout, *set.m_Output->m_Values, *controller->m_Values,
                                       *controllerMemory->m_Values, animationSet->m_ClipSet->m_ParameterMap);
    WriteBoundTransforms(*set.m_ControllerBindings, *set.m_Output->m_Values, *transform);
    // Called once for both writes. The avatar bindings are passed only for a humanoid, because
    // otherwise no avatar pose was written.
    NotifyBoundTransforms(*transform, set.m_ControllerBindings, human ? set.m_AvatarBindings : nullptr,
                          m_HasTransformHierarchy);
    WriteBoundFloats(*set.m_ControllerBindings, *set.m_Output->m_Values);
    WriteBoundReferences(*set.m_ControllerBindings, *set.m_Output->m_Values);
    return true;
}
