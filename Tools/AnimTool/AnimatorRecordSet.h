#pragma once
// Every kinara record one animator needs to evaluate a controller on an avatar, made in one
// allocator, and one frame of the controller evaluation over them. The tool's stand-in for the
// animator's own evaluation set: parameters go straight into the controller memory.

#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"

namespace kinara
{
struct AnimationSet;
struct AnimationSetMemory;
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ControllerConstant;
struct ControllerMemory;
} // namespace kinara

class AnimatorRecordSet
{
  public:
    // The controller and its set must outlive this; the avatar may be null (no rig).
    AnimatorRecordSet(const kinara::ControllerConstant& controller, const kinara::AnimationSet& set,
                      const kinara::AvatarConstant* avatar);
    AnimatorRecordSet(const AnimatorRecordSet&) = delete;
    AnimatorRecordSet& operator=(const AnimatorRecordSet&) = delete;

    // State machines, layers, root commit; the first evaluation flag is cleared afterwards.
    void Frame(float deltaTime);

    kinara::ControllerMemory& Memory() const;
    kinara::AvatarMemory& AvatarMemory() const { return *m_Memory; }
    kinara::AvatarWorkspace& Workspace() const { return *m_Workspace; }
    kinara::AvatarOutput& Output() const { return *m_Output; }
    const kinara::AvatarConstant& Avatar() const { return *m_Avatar; }

  private:
    kinara::memory::ChainedAllocator m_Allocator{1 << 16};
    const kinara::ControllerConstant& m_Controller;
    const kinara::AnimationSet& m_Set;
    const kinara::AvatarConstant* m_Avatar = nullptr;
    kinara::AvatarInput* m_Input = nullptr;
    kinara::AvatarMemory* m_Memory = nullptr;
    kinara::AvatarWorkspace* m_Workspace = nullptr;
    kinara::AvatarOutput* m_Output = nullptr;
    kinara::AnimationSetMemory* m_SetMemory = nullptr;
    kinara::AnimatedValueBinding m_Binding;
};
