#pragma once
// What connects one animator's evaluated values to its hierarchy: which transform stands for
// which rig node (avatar bindings), and per animated value of its controller's clips the
// transform property, field, custom property or reference it drives (controller bindings),
// with the value layout and the defaults the evaluation starts from. Then the write-back steps
// and the change notifications that follow them. Bound objects are listened to: one that is
// destroyed is dropped from every record. Binding runs on the main thread and allocates from
// the animator's allocator; nothing here reports errors (what does not resolve stays unbound).
//
// Built for animators with a transform hierarchy; optimized hierarchies are not bound yet.
#include "Runtime/Animator/IAnimationBinding.h"
#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"

#include <cstdint>

class CustomBindingRegistry;
class Transform;

namespace kinara
{
struct AnimationSet;
struct AvatarConstant;
struct ControllerConstant;
struct SkeletonPose;
namespace memory
{
class Allocator;
}
} // namespace kinara

struct AvatarBindings
{
    // Rig nodes; 0 without an avatar skeleton.
    uint32_t m_NodeCount = 0;
    // Per rig node its transform, null where none is bound (a generic rig binds none).
    Transform** m_NodeTransforms = nullptr;
    // The change bits the bound node transforms are notified with: 3 when any is bound.
    int m_ChangeMask = 0;
};

// Transform records have kind 1 position, 2 rotation or 3 scale and their transform as target.
enum : int32_t
{
    kBoundTransformPosition = 1,
    kBoundTransformRotation = 2,
    kBoundTransformScale = 3,
};

struct ControllerBindings
{
    uint32_t m_TransformCount = 0;
    BoundCurve* m_TransformRecords = nullptr;
    uint32_t m_FloatCount = 0;
    BoundCurve* m_FloatRecords = nullptr;
    uint32_t m_ReferenceCount = 0;
    BoundCurve* m_ReferenceRecords = nullptr;
    // OR of 3 per bound position or rotation record and 11 per bound scale record.
    int m_ChangeMask = 0;
    kinara::AnimatedValueBinding m_ValueBinding;
    // Trimming dropped every constant transform binding.
    bool m_ConstantSampling = false;
    // Among the values of their property, those that drive the binding root; -1 when none.
    int32_t m_RootPositionIndex = -1;
    int32_t m_RootRotationIndex = -1;
    int32_t m_RootScaleIndex = -1;

    // What m_ValueBinding points at, owned here.
    kinara::ValueArrayConstant* m_ValueLayout = nullptr;
    kinara::ValueArray* m_DefaultValues = nullptr;
    // Per rig node and per root-motion skeleton node (null without them).
    kinara::SkeletonNodeValueIndices* m_NodeValueIndices = nullptr;
    kinara::SkeletonNodeValueIndices* m_RootMotionValueIndices = nullptr;
    uint8_t* m_LayerRootFlags = nullptr;
};

// Avatar may be null (nothing is bound).
AvatarBindings* BindAvatarInHierarchy(Transform& bindingRoot, const kinara::AvatarConstant* avatar,
                                      kinara::memory::Allocator& allocator);
void DestroyAvatarBindings(AvatarBindings* bindings, kinara::memory::Allocator& allocator);

// allowConstantSampling drops the constant transform bindings whose values the transforms
// already hold. Null for a null set.
ControllerBindings* BindControllerInHierarchy(CustomBindingRegistry& registry,
                                              const kinara::AnimationSet* set, Transform& bindingRoot,
                                              const kinara::AvatarConstant* avatar,
                                              const kinara::ControllerConstant* controller,
                                              bool allowConstantSampling,
                                              kinara::memory::Allocator& allocator);
void DestroyControllerBindings(ControllerBindings* bindings, kinara::memory::Allocator& allocator);

// Nodes 1 and up with a bound transform take the local pose's position and normalised
// rotation; nothing is notified.
void WriteAvatarPoseToTransforms(const AvatarBindings& bindings, const kinara::SkeletonPose& localPose);
// Every transform record with a target other than the animator's own transform; unnotified.
void WriteBoundTransforms(const ControllerBindings& bindings, const kinara::ValueArray& values,
                          Transform& animatorTransform);
bool HasRootTransformBindings(const ControllerBindings& bindings);
// The root values into the animator's own transform, which is then notified of what changed.
void WriteRootTransform(const ControllerBindings& bindings, const kinara::ValueArray& values,
                        Transform& animatorTransform);
// The bound transforms' change bits to the animator's children, then the avatar's bits not
// sent already.
void NotifyBoundTransforms(Transform& animatorTransform, const ControllerBindings* controller,
                           const AvatarBindings* avatar);
void NotifyAvatarTransforms(Transform& animatorTransform, const AvatarBindings& avatar, int maskFilter);
// Float values into their records; each written object told once per run.
void WriteBoundFloats(const ControllerBindings& bindings, const kinara::ValueArray& values);
void WriteBoundReferences(const ControllerBindings& bindings, const kinara::ValueArray& values);
