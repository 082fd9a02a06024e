#pragma once
// The kinara records one animator evaluates with: the avatar and controller constants, the
// animation set of the controller, the bindings of both to the animator's hierarchy, and the
// animator's own input, output, memory (kept between frames) and workspace (scratch). Built in
// two parts, the avatar's and then the controller's, and destroyed in one fixed order. Main
// thread only, never while the animators' jobs run.
#include <cstddef>
#include <cstdint>

class CustomBindingRegistry;
class Transform;
struct AvatarBindings;
struct ControllerBindings;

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
namespace memory
{
class Allocator;
}
} // namespace kinara

struct AnimatorEvaluationSet
{
    // The avatar's constant, or a default one without skeletons that the set owns.
    kinara::AvatarConstant* m_AvatarConstant = nullptr;
    kinara::AvatarInput* m_Input = nullptr;
    kinara::AvatarOutput* m_Output = nullptr;
    kinara::AvatarMemory* m_Memory = nullptr;
    kinara::AvatarWorkspace* m_Workspace = nullptr;
    // Not owned.
    const kinara::ControllerConstant* m_ControllerConstant = nullptr;
    kinara::AnimationSetMemory* m_AnimationSetMemory = nullptr;
    ControllerBindings* m_ControllerBindings = nullptr;
    AvatarBindings* m_AvatarBindings = nullptr;
    // Not owned.
    const kinara::AnimationSet* m_AnimationSet = nullptr;
    // The memory tree's length once compacted into one block; 0 while its records are separate.
    int32_t m_MemorySize = 0;
    bool m_OwnsAvatarConstant = false;
};

// The avatar part: input, memory, workspace and output for the avatar (a default constant
// without one), its bindings below the binding root, and the memory's avatar root from the
// animator's world pose.
void BuildAvatarMemory(AnimatorEvaluationSet& set, Transform& animatorTransform, Transform& bindingRoot,
                       const kinara::AvatarConstant* avatar, bool hasTransformHierarchy,
                       kinara::memory::Allocator& allocator);
// The controller part, after the avatar part: the controller's bindings, its memory, the clip
// memories, its workspace, the output values and one goto-state request per layer.
void BuildControllerMemory(AnimatorEvaluationSet& set, CustomBindingRegistry& registry,
                           const kinara::ControllerConstant& controller,
                           const kinara::AnimationSet& animationSet, Transform& bindingRoot,
                           bool hasTransformHierarchy, bool allowConstantSampling,
                           kinara::memory::Allocator& allocator);
// Turns the memory tree into one block of m_MemorySize bytes (nothing when it is one already or
// there is none), so a recording can copy it whole.
void CompactEvaluationSetMemory(AnimatorEvaluationSet& set, kinara::memory::Allocator& allocator);
// Copies a recorded block of a compacted memory back over it; false (nothing changed) when the
// memory is not compacted or the sizes differ.
bool RestoreEvaluationSetMemory(AnimatorEvaluationSet& set, const void* block, size_t size);
// Destroys every record in reverse dependence and empties the set; an empty set stays empty.
void ClearEvaluationSet(AnimatorEvaluationSet& set, kinara::memory::Allocator& allocator);
