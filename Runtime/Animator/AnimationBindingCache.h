#pragma once
// What connects one animator's evaluated values to its hierarchy: which transform stands for
// which rig node (avatar bindings), and per animated value of its controller's clips the
// transform property, field, custom property or reference it drives (controller bindings),
// with the value layout and the defaults the evaluation starts from. Then the write-back steps
// and the change notifications that follow them. Bound objects are listened to: one that is
// destroyed is dropped from every record. Binding runs on the main thread and allocates from
// the animator's allocator; nothing here reports errors (what does not resolve stays unbound).
//
// With a transform hierarchy every animated transform is a real one; an optimized animator
// exposes only the transforms directly below its binding root, the rest of its pose stays in
// the kinara records.
#include "Runtime/Animator/IAnimationBinding.h"
#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"
#include "Runtime/Animator/TransformNotice.h"

#include <cstdint>
#include <vector>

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

// An exposed transform of an optimized animator: the rig node its name names (-1 when none) and
// the rig node whose world pose it follows.
struct ExposedTransform
{
    Transform* transform = nullptr;
    int32_t nameNode = -1;
    int32_t drivingNode = -1;
};

struct AvatarBindings
{
    // Rig nodes; 0 without an avatar skeleton.
    uint32_t m_NodeCount = 0;
    // Per rig node its transform, null where none is bound (a generic rig binds none).
    Transform** m_NodeTransforms = nullptr;
    // The change bits the bound node transforms are notified with: 3 when any is bound.
    int m_ChangeMask = 0;
    // Optimized animators only.
    uint32_t m_ExposedCount = 0;
    ExposedTransform* m_Exposed = nullptr;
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
    BoundProperty* m_TransformRecords = nullptr;
    uint32_t m_FloatCount = 0;
    BoundProperty* m_FloatRecords = nullptr;
    uint32_t m_ReferenceCount = 0;
    BoundProperty* m_ReferenceRecords = nullptr;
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
// The binding root's children that carry a rig node's name, or whose skinned mesh's root bone is
// one (they follow that node).
AvatarBindings* BindAvatarOptimized(Transform& bindingRoot, const kinara::AvatarConstant* avatar,
                                    kinara::memory::Allocator& allocator);
void DestroyAvatarBindings(AvatarBindings* bindings, kinara::memory::Allocator& allocator);
// Undoes the destruction listening only (records from a chained allocator need no freeing).
void StopListeningToAvatarBindings(AvatarBindings& bindings);

// allowConstantSampling drops the constant transform bindings whose values the transforms
// already hold. Null for a null set.
ControllerBindings* BindControllerInHierarchy(CustomBindingRegistry& registry,
                                              const kinara::AnimationSet* set, Transform& bindingRoot,
                                              const kinara::AvatarConstant* avatar,
                                              const kinara::ControllerConstant* controller,
                                              bool allowConstantSampling,
                                              kinara::memory::Allocator& allocator);
// No transform records: the pose stays in the kinara records. A float or reference curve binds
// on the exposed transform of its rig node; one whose path names no rig node stays unbound.
ControllerBindings* BindControllerOptimized(CustomBindingRegistry& registry, const kinara::AnimationSet* set,
                                            Transform& bindingRoot, const kinara::AvatarConstant* avatar,
                                            const kinara::ControllerConstant* controller,
                                            bool allowConstantSampling, kinara::memory::Allocator& allocator);
void DestroyControllerBindings(ControllerBindings* bindings, kinara::memory::Allocator& allocator);
void StopListeningToControllerBindings(ControllerBindings& bindings);

// Nodes 1 and up with a bound transform take the local pose's position and normalised
// rotation; nothing is notified.
void WriteAvatarPoseToTransforms(const AvatarBindings& bindings, const kinara::SkeletonPose& localPose);
// Each exposed transform takes the world position and normalised rotation of its driving node,
// and is told of the move (main thread).
void WriteExposedTransforms(const AvatarBindings& bindings, const kinara::SkeletonPose& worldPose);
// Every transform record with a target other than the animator's own transform; unnotified.
void WriteBoundTransforms(const ControllerBindings& bindings, const kinara::ValueArray& values,
                          Transform& animatorTransform);
bool HasRootTransformBindings(const ControllerBindings& bindings);
// The root values into the animator's own transform, which is then notified of what changed.
void WriteRootTransform(const ControllerBindings& bindings, const kinara::ValueArray& values,
                        Transform& animatorTransform);
// The bound transforms' change bits to the animator's children, then the avatar's bits not
// sent already.
// Without a transform hierarchy the animator's own transform is notified instead.
void NotifyBoundTransforms(Transform& animatorTransform, const ControllerBindings* controller,
                           const AvatarBindings* avatar, bool hasTransformHierarchy = true);
void NotifyAvatarTransforms(Transform& animatorTransform, const AvatarBindings& avatar,
                            bool hasTransformHierarchy, int maskFilter);

// The silent half of NotifyBoundTransforms for a transform hierarchy: the cached placements
// below the animator are dropped now and the messages it would send are listed (in its order),
// so a job that owns the hierarchy can do the walk and the main thread only sends. False (and
// nothing listed) where the bits ask for more than a message (a parent change refreshes
// activation); stack is the walk's scratch, kept by the caller so a frame allocates nothing.
bool ListBoundTransformNotices(Transform& animatorTransform, const ControllerBindings* controller,
                               const AvatarBindings* avatar, std::vector<TransformNotice>& notices,
                               std::vector<Transform*>& stack);
void SendTransformNotices(const std::vector<TransformNotice>& notices);
// Float values into their records; each written object told once per run.
void WriteBoundFloats(const ControllerBindings& bindings, const kinara::ValueArray& values);
void WriteBoundReferences(const ControllerBindings& bindings, const kinara::ValueArray& values);
