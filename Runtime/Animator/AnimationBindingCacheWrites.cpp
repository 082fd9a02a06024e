/*
 * Carries evaluated values out of the kinara records into the scene, as silent writes followed by
 * notices. Avatar poses and bound transforms are stored through the ForAnimation references, so
 * nothing hears of them until NotifyBoundTransforms sends the change masks, or
 * ListBoundTransformNotices lists the messages and SendTransformNotices delivers them. Those steps
 * belong after the writes of the same frame. Exposed transforms, the root and the floats need no
 * such follow-up, since their writers notify by themselves. Value indices are checked against the
 * value array's own counts, so a binding without a value leaves its target as it was.
 */
#include "Runtime/Animator/AnimationBindingCache.h"

#include "Runtime/Animator/BoundTransformRecords.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Animator/PropertyBinding.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Transform.h"

#include <vector>

// Writing what the bindings evaluate: avatar poses and exposed transforms, bound transforms and
// the root, the change notices, and bound floats and references. Binding is in
// AnimationBindingCache.cpp.

namespace
{
// Stores one value without notifying. The unsigned cast folds two checks into one: an index of -1
// becomes 4294967295, fails the count test and writes nothing. A property other than the three
// kinds falls through in the same way.
void WriteBoundTransformValue(Transform& transform, uint32_t property, const kinara::ValueArray& values,
                              int32_t index)
{
    if (property == kBoundTransformPosition && uint32_t(index) < values.m_PositionCount)
    {
        const kinara::float4& t = values.m_PositionValues[uint32_t(index)];
        transform.GetLocalPositionForAnimation() = Vector3f(t.x, t.y, t.z);
    }
    else if (property == kBoundTransformRotation && uint32_t(index) < values.m_QuaternionCount)
    {
        const kinara::float4& q = values.m_QuaternionValues[uint32_t(index)];
        transform.GetLocalRotationForAnimation() =
            Transform::NormalizeRotation(Quaternionf(q.x, q.y, q.z, q.w));
    }
    else if (property == kBoundTransformScale && uint32_t(index) < values.m_ScaleCount)
    {
        const kinara::float4& s = values.m_ScaleValues[uint32_t(index)];
        transform.GetLocalScaleForAnimation() = Vector3f(s.x, s.y, s.z);
        // The scale was stored through a plain reference, which cannot refresh the flags derived
        // from it, so that has to follow each scale write.
        transform.UpdateScaleFlags();
    }
}

// Starts at the children because the silent writers do not touch the animator's own transform:
// WriteBoundTransforms skips it, and WriteRootTransform notifies it separately. Without a
// hierarchy of real transforms the animator's transform stands in for all of them.
void NotifyBoundHierarchy(Transform& animatorTransform, bool hasTransformHierarchy, int mask)
{
    if (!hasTransformHierarchy)
    {
        animatorTransform.NotifyTransformChanged(mask);
        return;
    }
    const int count = animatorTransform.GetChildrenCount();
    for (int i = 0; i < count; ++i)
        if (Transform* child = animatorTransform.GetChild(i))
            child->NotifyTransformChanged(mask);
}
} // namespace

void WriteAvatarPoseToTransforms(const AvatarBindings& bindings, const kinara::SkeletonPose& localPose)
{
    using namespace kinara;
    // The smaller count bounds both arrays: 60 bound nodes with a pose of 50 stop at node 49. With
    // a count of 0 or 1 the loop does not run.
    const uint32_t count =
        bindings.m_NodeCount < localPose.m_Count ? bindings.m_NodeCount : localPose.m_Count;
    // Node 0 is the rig's root and is left out. Scale is not copied from the pose either, so bound
    // transforms keep the one they have.
    for (uint32_t i = 1; i < count; ++i)
        if (Transform* transform = bindings.m_NodeTransforms[i])
        {
            const xform& x = localPose.m_X[i];
            transform->GetLocalPositionForAnimation() = Vector3f(x.t.x, x.t.y, x.t.z);
            transform->GetLocalRotationForAnimation() =
                Transform::NormalizeRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
        }
}

void WriteExposedTransforms(const AvatarBindings& bindings, const kinara::SkeletonPose& worldPose)
{
    for (uint32_t i = 0; i < bindings.m_ExposedCount; ++i)
    {
        const ExposedTransform& exposed = bindings.m_Exposed[i];
        // Entries that cannot be placed are passed over one by one, and the transform keeps its
        // last placement. The pose holds world placements, which is why the world setter is used
        // below and not the local references.
        if (exposed.transform == nullptr || exposed.drivingNode < 0 ||
            uint32_t(exposed.drivingNode) >= worldPose.m_Count)
            continue;
        const kinara::xform& x = worldPose.m_X[uint32_t(exposed.drivingNode)];
        // Told like any move: renderers and colliders below an exposed transform follow it.
        exposed.transform->SetPositionAndRotation(
            Vector3f(x.t.x, x.t.y, x.t.z),
            Transform::NormalizeRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w)));
    }
}

void WriteBoundTransforms(const ControllerBindings& bindings, const kinara::ValueArray& values,
                          Transform& animatorTransform)
{
    using namespace kinara;
    ForEachBoundTransformRecord(
        bindings,
        [&](const BoundProperty& record, int32_t index)
        {
            Transform* transform = static_cast<Transform*>(record.targetObject);
            // For transform records customWord holds the property, one of the three
            // kBoundTransform kinds. The animator's own transform is excluded because its values
            // go through WriteRootTransform, which also notifies it.
            if (record.kind != kBoundPropertyNone && transform != nullptr && transform != &animatorTransform)
                WriteBoundTransformValue(*transform, record.customWord, values, index);
        });
}

bool HasRootTransformBindings(const ControllerBindings& bindings)
{
    using namespace kinara;
    return bindings.m_RootPositionIndex != -1 || bindings.m_RootRotationIndex != -1 ||
           bindings.m_RootScaleIndex != -1;
}

void WriteRootTransform(const ControllerBindings& bindings, const kinara::ValueArray& values,
                        Transform& animatorTransform)
{
    using namespace kinara;
    // Collects one bit per bound root property. A root bound in position and scale but not in
    // rotation ends with kPositionChanged | kScaleChanged.
    int mask = 0;
    if (bindings.m_RootPositionIndex != -1)
    {
        WriteBoundTransformValue(animatorTransform, kBoundTransformPosition, values,
                                 bindings.m_RootPositionIndex);
        mask |= kPositionChanged;
    }
    if (bindings.m_RootRotationIndex != -1)
    {
        WriteBoundTransformValue(animatorTransform, kBoundTransformRotation, values,
                                 bindings.m_RootRotationIndex);
        mask |= kRotationChanged;
    }
    if (bindings.m_RootScaleIndex != -1)
    {
        WriteBoundTransformValue(animatorTransform, kBoundTransformScale, values, bindings.m_RootScaleIndex);
        mask |= kScaleChanged;
    }
    // One notice after all the writes, so that listeners see the finished placement and not a new
    // position with the old rotation.
    animatorTransform.NotifyTransformChanged(mask);
}

void NotifyBoundTransforms(Transform& animatorTransform, const ControllerBindings* controller,
                           const AvatarBindings* avatar, bool hasTransformHierarchy)
{
    // Bits the controller has sent are masked out of the avatar's. With 11 from the controller and
    // 3 from the avatar, 3 & ~11 is 0 and the hierarchy is walked once. With no controller, ~0
    // lets the avatar's 3 through whole.
    const int sent = controller != nullptr ? controller->m_ChangeMask : 0;
    if (sent != 0)
        NotifyBoundHierarchy(animatorTransform, hasTransformHierarchy, sent);
    if (avatar != nullptr)
        NotifyAvatarTransforms(animatorTransform, *avatar, hasTransformHierarchy, ~sent);
}

void NotifyAvatarTransforms(Transform& animatorTransform, const AvatarBindings& avatar,
                            bool hasTransformHierarchy, int maskFilter)
{
    const int mask = avatar.m_ChangeMask & maskFilter;
    if (mask != 0)
        NotifyBoundHierarchy(animatorTransform, hasTransformHierarchy, mask);
}

bool ListBoundTransformNotices(Transform& animatorTransform, const ControllerBindings* controller,
                               const AvatarBindings* avatar, std::vector<TransformNotice>& notices,
                               std::vector<Transform*>& stack)
{
    // Cleared before the early return, so a caller that gets false cannot send the notices of an
    // earlier frame.
    notices.clear();
    const int sent = controller != nullptr ? controller->m_ChangeMask : 0;
    const int avatarMask = avatar != nullptr ? avatar->m_ChangeMask & ~sent : 0;
    // Decided before any transform is marked: a caller that gets false can fall back to
    // NotifyBoundTransforms with the hierarchy still untouched.
    if (((sent | avatarMask) & kParentChanged) != 0)
        return false;
    // As Notify does: each child's subtree in order, the child with the bits, those below it
    // moved as well.
    for (const int mask : {sent, avatarMask})
    {
        if (mask == 0)
            continue;
        const int count = animatorTransform.GetChildrenCount();
        for (int i = 0; i < count; ++i)
        {
            Transform* child = animatorTransform.GetChild(i);
            if (child == nullptr)
                continue;
            stack.clear();
            stack.push_back(child);
            while (!stack.empty())
            {
                // This refers to the transform itself and not to the stack's slot, so it stays
                // valid through the pop and the pushes below.
                Transform& transform = *stack.back();
                stack.pop_back();
                // Marked whether or not a notice follows: a transform that takes no message still
                // has a cached placement to drop, and so may those below it.
                transform.MarkChangedSilently();
                if (transform.SupportsTransformChanged())
                    notices.push_back({&transform, &transform == child ? mask : mask | kPositionChanged});
                // Pushed last to first, so they come off the stack in order.
                for (int c = transform.GetChildrenCount() - 1; c >= 0; --c)
                    if (Transform* next = transform.GetChild(c))
                        stack.push_back(next);
            }
        }
    }
    return true;
}

// The notices hold plain pointers that are used without a check, so the list has to be sent while
// the listed transforms still exist.
void SendTransformNotices(const std::vector<TransformNotice>& notices)
{
    for (const TransformNotice& notice : notices)
    {
        MessageData data = MessageData::FromInt(notice.mask);
        notice.transform->SendEngineMessage(kOnTransformChanged, data);
    }
}

void WriteBoundFloats(const ControllerBindings& bindings, const kinara::ValueArray& values)
{
    using namespace kinara;
    // Record i takes value i, so the arrays run in parallel and only their common length is used.
    const uint32_t count =
        bindings.m_FloatCount < values.m_FloatCount ? bindings.m_FloatCount : values.m_FloatCount;
    for (uint32_t i = 0; i < count; ++i)
        if (bindings.m_FloatRecords[i].kind != kBoundPropertyNone)
            WriteBoundFloat(bindings.m_FloatRecords[i], values.m_FloatValues[i]);
    // A second pass once the last value is stored, so an object driven by several curves is not
    // told while some of its fields are still old.
    NotifyBoundFieldWrites(bindings.m_FloatRecords, count);
}

void WriteBoundReferences(const ControllerBindings& bindings, const kinara::ValueArray& values)
{
    using namespace kinara;
    // Reference curves are evaluated as integers, hence the int count and values. With 4 records
    // and 3 values the fourth reference stays as it is.
    const uint32_t count =
        bindings.m_ReferenceCount < values.m_IntCount ? bindings.m_ReferenceCount : values.m_IntCount;
    for (uint32_t i = 0; i < count; ++i)
        if (bindings.m_ReferenceRecords[i].kind != kBoundPropertyNone)
            WriteBoundReference(bindings.m_ReferenceRecords[i], values.m_IntValues[i]);
}
