/*
 * Builds the records for evaluating one controller and runs it frame by frame. The constructor
 * makes everything in the member allocator, shaped by the controller, the avatar and the clip
 * set's value layout, and ties the shared pieces together in the binding. A caller writes
 * parameters through Memory(), then calls Frame, which runs the state machines before the layers
 * and the root motion.
 */
#include "Tools/AnimTool/AnimatorRecordSet.h"

#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerEvaluation.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

using namespace kinara;

AnimatorRecordSet::AnimatorRecordSet(const ControllerConstant& controller, const AnimationSet& set,
                                     const AvatarConstant* avatar)
    : m_Controller(controller), m_Set(set)
{
    memory::Allocator& a = m_Allocator;
    // Without an avatar an empty one is made here, so the Create calls below and Frame can
    // dereference m_Avatar in both cases.
    m_Avatar = avatar != nullptr
                   ? avatar
                   : CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), a);
    const ClipSet& clips = *set.m_ClipSet;
    const ValueArrayConstant& layout = *clips.m_ValueLayout;
    m_Input = CreateAvatarInput(a);
    m_Input->m_GotoStateInfos = memory::ConstructArray<GotoStateInfo>(a, controller.m_LayerCount);
    m_Input->m_GotoStateCount = controller.m_LayerCount;
    m_Memory = CreateAvatarMemory(a);
    m_Memory->m_ControllerMemory.Set(CreateControllerMemory(controller, *m_Avatar, layout, a));
    m_Workspace = CreateAvatarWorkspace(*m_Avatar, a);
    m_Workspace->m_ControllerWorkspace = CreateControllerWorkspace(controller, *m_Avatar, clips, layout, a);
    m_Output = CreateAvatarOutput(*m_Avatar, true, a);
    m_Output->m_Values = CreateValueArray(layout, a);
    m_SetMemory = CreateAnimationSetMemory(clips, false, a);
    m_Binding.m_ValueLayout = &layout;
    // Made from the same layout as the output values, so one value index fits both arrays.
    m_Binding.m_DefaultValues = CreateValueArray(layout, a);
    m_Binding.m_Avatar = m_Avatar;
    m_Binding.m_Controller = &controller;
    m_Binding.m_ClipSet = &clips;
}

ControllerMemory& AnimatorRecordSet::Memory() const
{
    return *m_Memory->m_ControllerMemory;
}

void AnimatorRecordSet::Frame(float deltaTime)
{
    m_Input->m_DeltaTime = deltaTime;
    EvaluateControllerStateMachines(*m_Avatar, *m_Input, *m_Memory, *m_Workspace, &m_Controller,
                                    *m_Set.m_ClipSet);
    EvaluateControllerLayers(m_Binding, *m_Input, *m_Output, *m_Memory, *m_Workspace, *m_SetMemory);
    CommitAvatarRootMotion(*m_Avatar, *m_Input, *m_Output, *m_Memory, *m_Workspace);
    // Cleared last, so that all three steps of the first frame still find the flag set.
    m_Memory->m_FirstEval = false;
}
