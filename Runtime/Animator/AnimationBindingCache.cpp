/*
 * Resolves path hashes against a live transform hierarchy once and keeps the resulting pointers
 * and value indices in bindings. Binding walks the hierarchy into a temporary path list, then
 * matches that list against the rig's identifiers; the optimized route collects by node names and
 * makes no transform records. The bindings listen to the objects they point at: a deletion clears
 * the pointer but keeps the slot, so the indices of other slots hold. Listeners carry the address
 * of the bindings, which is why the destroy functions stop listening before they free.
 */
#include "Runtime/Animator/AnimationBindingCache.h"

#include "Runtime/Animator/BoundTransformRecords.h"
#include "Runtime/Animator/IAnimatorSkinnedMeshes.h"
#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Animator/PropertyBinding.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Transform.h"

#include <cmath>
#include <vector>

// Binding an avatar and a controller to the transforms and properties they drive. Writing what
// they evaluate is in AnimationBindingCacheWrites.cpp.

namespace binding_cache
{
using namespace kinara;

// Compared per component: a difference equal to or above this counts as a change and keeps the
// constant binding.
constexpr float kConstantTolerance = 0.00001f;
// Contains the bits of the position and rotation mask (11 is 8 + 2 + 1, 3 is 2 + 1), so or-ing
// both together gives 11 again.
constexpr int kScaleChangeMask = 11;
constexpr int kPositionRotationChangeMask = 3;

struct PathEntry
{
    uint32_t pathHash;
    Transform* transform;
    // Index into the identifiers that Collect was given, or -1 when the path's hash is not among
    // them.
    int32_t node;
};
// Temporary memory: a list lives only as long as the bind call that fills it, and nothing in the
// bindings may point into it.
typedef std::vector<PathEntry, StlLabelledAllocator<PathEntry, MemoryLabel::TempAlloc>> PathList;

// The identifiers that name the rig's nodes: their path hashes, or for optimized animators the
// hashes of their names.
struct NodeIDs
{
    const uint32_t* ids = nullptr;
    uint32_t count = 0;

    // Linear search in which the first match wins. The position found is the rig node index that
    // the rest of the code uses, and -1 stands for no match.
    int32_t Find(uint32_t hash) const
    {
        for (uint32_t i = 0; i < count; ++i)
            if (ids[i] == hash)
                return int32_t(i);
        return -1;
    }
};

// Gives -1 for a missing rig as well as for an unknown path, so callers need just the one test for
// a negative node.
int32_t RigNodeOf(const Skeleton* rig, uint32_t pathHash)
{
    return rig != nullptr ? NodeIDs{rig->m_ID.Get(), rig->m_Count}.Find(pathHash) : -1;
}

// Depth first, a parent before its children, with the binding root as the first entry. The path
// register is passed by value, so each child extends its parent's path and siblings do not affect
// one another. Searches that take the first match depend on this order.
void Collect(Transform& transform, uint32_t pathRegister, const NodeIDs& nodes, PathList& out)
{
    const uint32_t hash = PathHashOf(pathRegister);
    out.push_back({hash, &transform, nodes.Find(hash)});
    const int count = transform.GetChildrenCount();
    for (int i = 0; i < count; ++i)
        if (Transform* child = transform.GetChild(i))
            Collect(*child, AppendPathHash(pathRegister, child->GetName()), nodes, out);
}

// A missing rig yields an empty list rather than an error: Collect still records the hierarchy,
// with node -1 in its entries.
NodeIDs RigIDs(const Skeleton* rig)
{
    return rig != nullptr ? NodeIDs{rig->m_ID.Get(), rig->m_Count} : NodeIDs();
}

// Name hashes stand in for path hashes here, but an index found in this list is still used as a
// rig node index, so the array has to run parallel to the rig's nodes.
NodeIDs NameIDs(const AvatarConstant* avatar)
{
    return avatar != nullptr ? NodeIDs{avatar->m_SkeletonNameIDArray.Get(), avatar->m_SkeletonNameIDCount}
                             : NodeIDs();
}

const Skeleton* RigOf(const AvatarConstant* avatar)
{
    return avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
}

// When two transforms share a path, for example siblings of the same name, the one collected first
// is returned. The pointer goes into the list's storage and stays usable only while the list is
// not changed.
const PathEntry* FindPath(const PathList& paths, uint32_t pathHash)
{
    for (const PathEntry& entry : paths)
        if (entry.pathHash == pathHash)
            return &entry;
    return nullptr;
}

// Where a float or reference curve binds: its path's transform, or in an optimized animator the
// first collected transform standing for the rig node its path names (none when it names no
// rig node: the curve would otherwise drive the binding root).
const PathEntry* FindTarget(const PathList& paths, uint32_t pathHash, const Skeleton* rig, bool optimized)
{
    if (!optimized)
        return FindPath(paths, pathHash);
    // Two steps, because the list was collected by names while the curve carries a path hash. If
    // the hash sits at index 5 of the rig's identifiers, the target is the first entry whose node
    // is 5.
    const int32_t node = RigNodeOf(rig, pathHash);
    if (node < 0)
        return nullptr;
    for (const PathEntry& entry : paths)
        if (entry.node == node)
            return &entry;
    return nullptr;
}

// Runs when a listened transform is deleted. It empties the slots but leaves both counts alone,
// since nodes are looked up by position. The scan does not stop at the first hit, because a
// transform may fill more than one slot.
void OnAvatarTargetEvent(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kObjectEventDeleted)
        return;
    AvatarBindings& bindings = *static_cast<AvatarBindings*>(userData);
    for (uint32_t i = 0; i < bindings.m_NodeCount; ++i)
        if (bindings.m_NodeTransforms[i] == sender)
            bindings.m_NodeTransforms[i] = nullptr;
    for (uint32_t i = 0; i < bindings.m_ExposedCount; ++i)
        if (bindings.m_Exposed[i].transform == sender)
            bindings.m_Exposed[i].transform = nullptr;
}

// A transform record keeps its property (customWord): the value indices of the records after
// it count the properties of those before.
void ClearRecordsOf(BoundProperty* records, uint32_t count, Object* target, bool keepProperty)
{
    for (uint32_t i = 0; i < count; ++i)
        if (records[i].targetObject == target)
        {
            // Saved first, because the assignment that resets the record also overwrites
            // customWord.
            const uint32_t property = records[i].customWord;
            records[i] = BoundProperty();
            if (keepProperty)
                records[i].customWord = property;
        }
}

void OnControllerTargetEvent(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kObjectEventDeleted)
        return;
    ControllerBindings& bindings = *static_cast<ControllerBindings*>(userData);
    // One object can be the target of records in all three arrays, so each is searched. Float and
    // reference records are reset whole: they are read by their own array position, and
    // FillDefaultValues passes over those whose kind is kBoundPropertyNone.
    ClearRecordsOf(bindings.m_TransformRecords, bindings.m_TransformCount, sender, true);
    ClearRecordsOf(bindings.m_FloatRecords, bindings.m_FloatCount, sender, false);
    ClearRecordsOf(bindings.m_ReferenceRecords, bindings.m_ReferenceCount, sender, false);
}

void Listen(Object* target, ObjectEventCallback callback, void* userData)
{
    // A transform with position, rotation and scale records comes through here three times with
    // the same callback and bindings. The test keeps it to one registration, so a single removal
    // is enough later.
    if (target != nullptr && !target->HasEventListener(callback, userData))
        target->AddEventListener(callback, userData);
}

void StopListening(Object* target, ObjectEventCallback callback, void* userData)
{
    // The counterpart of Listen: the first record of a target removes the listener and the later
    // ones find nothing to remove. Slots cleared by a deletion hold null and are skipped.
    if (target != nullptr && target->HasEventListener(callback, userData))
        target->RemoveEventListener(callback, userData);
}

// The address of the bindings is the listener's user data, so removal has to be given the same
// object that was used for adding, and the bindings must not move in between.
void ListenToRecords(const BoundProperty* records, uint32_t count, ControllerBindings& bindings, bool listen)
{
    for (uint32_t i = 0; i < count; ++i)
        if (listen)
            Listen(records[i].targetObject, &OnControllerTargetEvent, &bindings);
        else
            StopListening(records[i].targetObject, &OnControllerTargetEvent, &bindings);
}

int ValueFloatCount(uint32_t property)
{
    // Anything but a rotation counts as three floats. This is also the step by which the packed
    // constant values are walked, so it has to agree with how they were stored.
    return property == kBoundTransformRotation ? 4 : 3;
}

// The first binding from which every constant binding's stored value is what its transform
// already holds.
// The current value of transform binding i: its transform's local value, or in an optimized
// animator its rig node's in the avatar's pose. False when there is none to compare.
bool CurrentTransformValue(const AnimationSet& set, uint32_t i, const int32_t* found, const PathList& paths,
                           const AvatarConstant* avatar, bool optimized, float (&current)[4])
{
    const uint32_t property = set.m_TransformBindings[i].m_Property;
    if (optimized)
    {
        const SkeletonPose* pose = avatar != nullptr ? avatar->m_AvatarSkeletonPose.Get() : nullptr;
        const int32_t node = RigNodeOf(RigOf(avatar), set.m_TransformBindings[i].m_PathHash);
        // The node index comes from the rig while the pose has its own count, so the index is
        // checked against the pose before it is used.
        if (pose == nullptr || node < 0 || uint32_t(node) >= pose->m_Count)
            return false;
        const xform& x = pose->m_X[uint32_t(node)];
        const float4& v = property == kBoundTransformPosition   ? x.t
                          : property == kBoundTransformRotation ? x.q
                                                                : x.s;
        // The fourth component is copied for each property; the caller compares only the first
        // three for a position or a scale.
        current[0] = v.x, current[1] = v.y, current[2] = v.z, current[3] = v.w;
        return true;
    }
    // The path had no transform in the hierarchy, so there is no value to compare.
    if (found[i] < 0)
        return false;
    const Transform& transform = *paths[size_t(found[i])].transform;
    if (property == kBoundTransformPosition)
    {
        const Vector3f& p = transform.GetLocalPosition();
        current[0] = p.x, current[1] = p.y, current[2] = p.z;
    }
    else if (property == kBoundTransformRotation)
    {
        const Quaternionf& q = transform.GetLocalRotation();
        current[0] = q.x, current[1] = q.y, current[2] = q.z, current[3] = q.w;
    }
    else
    {
        const Vector3f& v = transform.GetLocalScale();
        current[0] = v.x, current[1] = v.y, current[2] = v.z;
    }
    return true;
}

// Returns how many leading transform bindings to keep; those before m_FirstConstant always stay.
// Only a tail can be dropped, so one differing constant also keeps the equal ones in front of it.
// With m_FirstConstant 4, eight bindings and a difference at binding 5 alone, the result is 6:
// binding 4 stays, 6 and 7 go.
uint32_t TrimConstantTransformBindings(const AnimationSet& set, const int32_t* found, const PathList& paths,
                                       const AvatarConstant* avatar, bool optimized)
{
    uint32_t kept = set.m_FirstConstant;
    const float* constant = set.m_ConstantValues;
    const float* end = set.m_ConstantValues + set.m_ConstantValueCount;
    for (uint32_t i = set.m_FirstConstant; i < set.m_TransformCount; ++i)
    {
        const uint32_t property = set.m_TransformBindings[i].m_Property;
        const int size = ValueFloatCount(property);
        if (constant == nullptr || constant + size > end)
        {
            // No stored value to compare: keep the binding.
            kept = i + 1;
            continue;
        }
        // Filled only when the call returns true. A binding without a current value does not raise
        // the kept count, so an unresolved path does not hold back the trimming. The comparison is
        // by component, so a rotation stored with all signs flipped counts as different and stays.
        float current[4];
        if (CurrentTransformValue(set, i, found, paths, avatar, optimized, current))
            for (int k = 0; k < size; ++k)
                if (std::fabs(current[k] - constant[k]) >= kConstantTolerance)
                    kept = i + 1;
        // Moves on whether or not the binding was kept, since the values are packed one after
        // another: a rotation followed by a position puts the position's floats at offset 4.
        constant += size;
    }
    return kept;
}

// Makes one byte per layer, set to 1 when the layer's mask gives the root motion bone a weight
// above zero. Nothing here writes a 0, so the result relies on ConstructArray handing out zeroed
// elements. Null is returned only when the allocation fails.
uint8_t* BuildLayerRootFlags(const ControllerConstant& controller, const AvatarConstant* avatar,
                             memory::Allocator& allocator)
{
    uint8_t* flags = memory::ConstructArray<uint8_t>(allocator, controller.m_LayerCount);
    if (flags == nullptr)
        return nullptr;
    const Skeleton* rig = RigOf(avatar);
    // Without a valid root motion bone there is nothing to look for, and the flags go back as they
    // were allocated.
    if (rig == nullptr || avatar->m_RootMotionBoneIndex < 0 ||
        uint32_t(avatar->m_RootMotionBoneIndex) >= rig->m_Count)
        return flags;
    // Masks name bones by path hash, not by index, so the bone's index is turned into its
    // identifier first.
    const uint32_t rootID = rig->m_ID[uint32_t(avatar->m_RootMotionBoneIndex)];
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const SkeletonMask* mask = controller.Layer(l).m_SkeletonMask.Get();
        // A layer without a mask keeps its flag at 0.
        if (mask == nullptr)
            continue;
        for (uint32_t e = 0; e < mask->m_Count; ++e)
            if (mask->m_Data[e].m_PathHash == rootID && mask->m_Data[e].m_Weight > 0.0f)
                flags[l] = 1;
    }
    return flags;
}

// Fills the default values from what the bound objects hold at this moment, then applies the
// controller's own defaults. The caller has to have created both the value layout and the default
// values, as they are dereferenced without a test.
void FillDefaultValues(ControllerBindings& bindings, const ControllerConstant* controller,
                       const ClipSet& clipSet)
{
    ValueArray& values = *bindings.m_DefaultValues;
    ForEachBoundTransformRecord(
        bindings,
        [&](const BoundProperty& record, int32_t index)
        {
            // The cast holds because BindController stores nothing but transforms as targets of
            // these records. A record without a target leaves its default value as it was.
            const Transform* transform = static_cast<const Transform*>(record.targetObject);
            if (transform == nullptr)
                return;
            // Values are kept in one array per property, so the index counts within that property
            // only. It is checked against that array's own count because the layout, not the
            // records, decided the size.
            if (record.customWord == kBoundTransformPosition && uint32_t(index) < values.m_PositionCount)
            {
                const Vector3f& p = transform->GetLocalPosition();
                values.m_PositionValues[uint32_t(index)] = float4(p.x, p.y, p.z, 0.0f);
            }
            else if (record.customWord == kBoundTransformRotation &&
                     uint32_t(index) < values.m_QuaternionCount)
            {
                const Quaternionf& q = transform->GetLocalRotation();
                values.m_QuaternionValues[uint32_t(index)] = float4(q.x, q.y, q.z, q.w);
            }
            else if (record.customWord == kBoundTransformScale && uint32_t(index) < values.m_ScaleCount)
            {
                const Vector3f& s = transform->GetLocalScale();
                values.m_ScaleValues[uint32_t(index)] = float4(s.x, s.y, s.z, 0.0f);
            }
        });
    // Both counts limit the loop, as the records come from the animation set and the values from
    // the layout. Unbound records are skipped and their values stay untouched.
    for (uint32_t i = 0; i < bindings.m_FloatCount && i < values.m_FloatCount; ++i)
        if (bindings.m_FloatRecords[i].kind != kBoundPropertyNone)
            values.m_FloatValues[i] = ReadBoundFloat(bindings.m_FloatRecords[i]);
    for (uint32_t i = 0; i < bindings.m_ReferenceCount && i < values.m_IntCount; ++i)
        if (bindings.m_ReferenceRecords[i].kind != kBoundPropertyNone)
            values.m_IntValues[i] = ReadBoundReference(bindings.m_ReferenceRecords[i]);
    // Comes last, so where the parameter map leads to a slot already filled above, the
    // controller's default is the value that remains.
    if (controller != nullptr && clipSet.m_ParameterMap != nullptr && controller->m_Values.Get() != nullptr &&
        controller->m_DefaultValues.Get() != nullptr)
        ValueArrayRemapCopy(*controller->m_Values, *controller->m_DefaultValues, *bindings.m_ValueLayout,
                            values, clipSet.m_ParameterMap);
}
} // namespace binding_cache

// Gives null only when the bindings object itself can't be allocated. With no rig, an empty rig or
// a failed array, the caller gets bindings with a node count of zero, which it still has to
// destroy.
AvatarBindings* BindAvatarInHierarchy(Transform& bindingRoot, const kinara::AvatarConstant* avatar,
                                      kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    using namespace binding_cache;
    AvatarBindings* bindings = memory::Construct<AvatarBindings>(allocator);
    const Skeleton* rig = RigOf(avatar);
    if (bindings == nullptr || rig == nullptr || rig->m_Count == 0)
        return bindings;
    PathList paths;
    // Just a starting guess to spare reallocations: the hierarchy may hold more transforms than
    // that, and the list then grows.
    paths.reserve(rig->m_Count * 2);
    Collect(bindingRoot, kEmptyPathRegister, RigIDs(rig), paths);

    bindings->m_NodeCount = rig->m_Count;
    bindings->m_NodeTransforms = memory::ConstructArray<Transform*>(allocator, rig->m_Count);
    uint8_t* needed = memory::ConstructArray<uint8_t>(allocator, rig->m_Count);
    if (bindings->m_NodeTransforms == nullptr || needed == nullptr)
    {
        memory::Free(allocator, needed);
        // The count was set before the allocations were tested. It goes back to zero so that later
        // loops over the nodes do not run; a node array that did get allocated stays with the
        // bindings and is freed with them.
        bindings->m_NodeCount = 0;
        return bindings;
    }
    // Only a human rig drives transforms through its pose: the hips and their ancestors, and
    // every rig node a human bone maps to.
    if (avatar->m_HumanSkeletonIndexCount != 0)
    {
        // Entry 0 of the map is taken as the hips. The climb ends at a parent index outside the
        // rig: with hips at node 2 and parents 1, 0 and -1, nodes 2, 1 and 0 are marked.
        const int32_t* map = avatar->m_HumanSkeletonIndexArray.Get();
        for (int32_t node = map[0]; node >= 0 && uint32_t(node) < rig->m_Count;
             node = rig->m_Node[uint32_t(node)].m_ParentId)
            needed[node] = 1;
        for (uint32_t h = 0; h < avatar->m_HumanSkeletonIndexCount; ++h)
            if (map[h] >= 0 && uint32_t(map[h]) < rig->m_Count)
                needed[map[h]] = 1;
    }
    // The null test lets the first collected transform of a node win; a later one with the same
    // path is neither stored nor listened to. The change mask is set only once some transform is
    // really bound.
    for (const PathEntry& entry : paths)
        if (entry.node >= 0 && needed[entry.node] != 0 && bindings->m_NodeTransforms[entry.node] == nullptr)
        {
            bindings->m_NodeTransforms[entry.node] = entry.transform;
            bindings->m_ChangeMask = kPositionRotationChangeMask;
            Listen(entry.transform, &OnAvatarTargetEvent, bindings);
        }
    memory::Free(allocator, needed);
    return bindings;
}

// Exposes those direct children of the binding root that stand for a rig node or carry a skinned
// mesh with a root bone in the rig. As in the hierarchy version, null means the bindings object
// could not be allocated, and empty bindings are a normal result.
AvatarBindings* BindAvatarOptimized(Transform& bindingRoot, const kinara::AvatarConstant* avatar,
                                    kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    using namespace binding_cache;
    AvatarBindings* bindings = memory::Construct<AvatarBindings>(allocator);
    const Skeleton* rig = RigOf(avatar);
    if (bindings == nullptr || avatar == nullptr)
        return bindings;
    PathList paths;
    Collect(bindingRoot, kEmptyPathRegister, NameIDs(avatar), paths);
    std::vector<ExposedTransform, StlLabelledAllocator<ExposedTransform, MemoryLabel::TempAlloc>> kept;
    for (const PathEntry& entry : paths)
    {
        // Collect walked the whole hierarchy, but deeper descendants are not exposed.
        if (entry.transform->GetParent() != &bindingRoot)
            continue;
        // Both indices start as the child's own node, which is -1 when its name is not in the rig.
        ExposedTransform exposed{entry.transform, entry.node, entry.node};
        // A skinned mesh follows its root bone.
        if (GameObject* gameObject = entry.transform->GetGameObject())
            if (const uint32_t rootBone = GetAnimatorSkinnedMeshes().GetRootBoneNameHash(*gameObject))
                if (const int32_t node = RigNodeOf(rig, rootBone); node >= 0)
                    exposed.drivingNode = node;
        // Tested after the skinned mesh lookup, so a mesh whose own name is no rig node is still
        // kept when its root bone was found: a child with node -1 and a root bone at node 7 ends
        // up driven by 7.
        if (exposed.drivingNode != -1)
            kept.push_back(exposed);
    }
    if (kept.empty())
        return bindings;
    bindings->m_Exposed = memory::ConstructArray<ExposedTransform>(allocator, kept.size());
    if (bindings->m_Exposed == nullptr)
        return bindings;
    // Set only after the array exists, so a failed allocation leaves a count of zero and no loop
    // touches the null array.
    bindings->m_ExposedCount = uint32_t(kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
    {
        bindings->m_Exposed[i] = kept[i];
        // The callback gets the address of the bindings, not of the temporary list, so a deletion
        // reaches the stored copy.
        Listen(kept[i].transform, &OnAvatarTargetEvent, bindings);
    }
    return bindings;
}

// Ends the tracking without freeing anything. From here on a deleted transform is no longer
// cleared from the slots, so the pointers must not be relied on afterwards.
void StopListeningToAvatarBindings(AvatarBindings& bindings)
{
    using namespace binding_cache;
    for (uint32_t i = 0; i < bindings.m_NodeCount; ++i)
        StopListening(bindings.m_NodeTransforms[i], &OnAvatarTargetEvent, &bindings);
    for (uint32_t i = 0; i < bindings.m_ExposedCount; ++i)
        StopListening(bindings.m_Exposed[i].transform, &OnAvatarTargetEvent, &bindings);
}

void DestroyAvatarBindings(AvatarBindings* bindings, kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    using namespace binding_cache;
    if (bindings == nullptr)
        return;
    // Has to come before the arrays are freed: they are the only record of which transforms hold a
    // listener, and a listener left behind would be called with a freed address.
    StopListeningToAvatarBindings(*bindings);
    memory::Free(allocator, bindings->m_NodeTransforms);
    memory::Free(allocator, bindings->m_Exposed);
    memory::Free(allocator, bindings);
}

namespace binding_cache
{
// Does the work for both kinds of animator. Paths are resolved first, since trimming needs the
// current values; the kept count then sizes the records, the layout and the node indices. Default
// values are read once the records have their targets, and listening starts at the end. Null means
// there is no set or an allocation that the records depend on failed.
ControllerBindings* BindController(CustomBindingRegistry& registry, const AnimationSet* set,
                                   Transform& bindingRoot, const AvatarConstant* avatar,
                                   const ControllerConstant* controller, bool allowConstantSampling,
                                   bool optimized, memory::Allocator& allocator)
{
    if (set == nullptr)
        return nullptr;
    ControllerBindings* bindings = memory::Construct<ControllerBindings>(allocator);
    if (bindings == nullptr)
        return nullptr;
    const Skeleton* rig = RigOf(avatar);
    PathList paths;
    Collect(bindingRoot, kEmptyPathRegister, optimized ? NameIDs(avatar) : RigIDs(rig), paths);

    // For each transform binding, the index of its entry in the path list. It stays at -1 for a
    // path that isn't in the hierarchy, and for all bindings of an optimized animator, which go by
    // rig node instead.
    std::vector<int32_t, StlLabelledAllocator<int32_t, MemoryLabel::TempAlloc>> found(set->m_TransformCount,
                                                                                      -1);
    if (!optimized)
        for (uint32_t i = 0; i < set->m_TransformCount; ++i)
            if (const PathEntry* entry = FindPath(paths, set->m_TransformBindings[i].m_PathHash))
                found[i] = int32_t(entry - paths.data());

    uint32_t kept = set->m_TransformCount;
    if (allowConstantSampling)
        kept = TrimConstantTransformBindings(*set, found.data(), paths, avatar, optimized);
    // True only if the whole constant tail was dropped: with 4 animated and 3 constant bindings,
    // kept has to be 4. It is also true when the set has no constant bindings at all.
    bindings->m_ConstantSampling = allowConstantSampling && kept == set->m_FirstConstant;

    // An optimized animator's pose stays in the kinara records: no transform records.
    const uint32_t records = optimized ? 0 : kept;
    bindings->m_TransformCount = records;
    bindings->m_TransformRecords = memory::ConstructArray<BoundProperty>(allocator, records);
    bindings->m_FloatCount = set->m_FloatCount;
    bindings->m_FloatRecords = memory::ConstructArray<BoundProperty>(allocator, set->m_FloatCount);
    bindings->m_ReferenceCount = set->m_ReferenceCount;
    bindings->m_ReferenceRecords = memory::ConstructArray<BoundProperty>(allocator, set->m_ReferenceCount);
    if ((records != 0 && bindings->m_TransformRecords == nullptr) ||
        (set->m_FloatCount != 0 && bindings->m_FloatRecords == nullptr) ||
        (set->m_ReferenceCount != 0 && bindings->m_ReferenceRecords == nullptr))
    {
        DestroyControllerBindings(bindings, allocator);
        return nullptr;
    }

    // The transform records keep their property in customWord; their kind says it as well.
    int32_t counters[3] = {-1, -1, -1};
    // Picked by property minus one, like the counters, so the position, rotation and scale
    // constants have to be 1, 2 and 3.
    int32_t* rootIndices[3] = {&bindings->m_RootPositionIndex, &bindings->m_RootRotationIndex,
                               &bindings->m_RootScaleIndex};
    for (uint32_t i = 0; i < records; ++i)
    {
        const uint32_t property = set->m_TransformBindings[i].m_Property;
        BoundProperty& record = bindings->m_TransformRecords[i];
        // An unknown property gets no index and leaves its record as constructed. The node index
        // loop further down skips the same bindings, which keeps both numberings equal.
        if (property < kBoundTransformPosition || property > kBoundTransformScale)
            continue;
        // Counted before the target is looked up, so an unresolved binding still uses up its
        // index. Position, rotation, position gives 0, 0, 1, even when the first position has no
        // transform.
        const int32_t index = ++counters[property - 1];
        record.kind = int32_t(property);
        record.customWord = property;
        if (found[i] < 0)
            continue;
        Transform* transform = paths[size_t(found[i])].transform;
        record.targetObject = transform;
        bindings->m_ChangeMask |=
            property == kBoundTransformScale ? kScaleChangeMask : kPositionRotationChangeMask;
        // The root's own index is noted per property, counted within that property's values like
        // the indices above.
        if (transform == &bindingRoot)
            *rootIndices[property - 1] = index;
    }
    // A curve without a target leaves its record as constructed, but the record still takes its
    // place, so record i keeps belonging to binding i.
    for (uint32_t i = 0; i < set->m_FloatCount; ++i)
        if (const PathEntry* entry = FindTarget(paths, set->m_FloatBindings[i].path, rig, optimized))
            BindProperty(registry, set->m_FloatBindings[i], *entry->transform, bindings->m_FloatRecords[i]);
    for (uint32_t i = 0; i < set->m_ReferenceCount; ++i)
        if (const PathEntry* entry = FindTarget(paths, set->m_ReferenceBindings[i].path, rig, optimized))
            BindCustomReference(registry, set->m_ReferenceBindings[i], *entry->transform,
                                bindings->m_ReferenceRecords[i]);

    const ClipSet* clipSet = set->m_ClipSet;
    // Without a clip set or its layout, the value arrays and node indices stay null, and the
    // bindings are still returned with their records.
    if (clipSet != nullptr && clipSet->m_ValueLayout != nullptr)
    {
        // The layout shrinks by the number of bindings dropped: 10 bindings with 7 kept turn a
        // layout of 25 entries into one of 22. The counts are unsigned, so the test below gives 0
        // where the subtraction would wrap around.
        const uint32_t trimmed = set->m_TransformCount - kept;
        const uint32_t layoutCount = clipSet->m_ValueLayout->m_Count;
        bindings->m_ValueLayout = CopyValueArrayConstant(
            *clipSet->m_ValueLayout, layoutCount >= trimmed ? layoutCount - trimmed : 0, allocator);
        if (bindings->m_ValueLayout != nullptr)
            bindings->m_DefaultValues = CreateValueArray(*bindings->m_ValueLayout, allocator);
        if (rig != nullptr && rig->m_Count != 0)
        {
            bindings->m_NodeValueIndices =
                memory::ConstructArray<SkeletonNodeValueIndices>(allocator, rig->m_Count);
            if (bindings->m_NodeValueIndices != nullptr)
            {
                // -1 marks a property of the node that no kept binding animates.
                for (uint32_t n = 0; n < rig->m_Count; ++n)
                    bindings->m_NodeValueIndices[n] = {-1, -1, -1};
                // Repeats the numbering of the record loop, but over the kept bindings: an
                // optimized animator has no records and still needs the indices.
                int32_t nodeCounters[3] = {-1, -1, -1};
                for (uint32_t i = 0; i < kept; ++i)
                {
                    const uint32_t property = set->m_TransformBindings[i].m_Property;
                    if (property < kBoundTransformPosition || property > kBoundTransformScale)
                        continue;
                    const int32_t index = ++nodeCounters[property - 1];
                    // An optimized animator goes straight from path hash to rig node. Otherwise
                    // the node was already worked out when the matching transform was collected.
                    const int32_t node = optimized ? RigNodeOf(rig, set->m_TransformBindings[i].m_PathHash)
                                         : found[i] >= 0 ? paths[size_t(found[i])].node
                                                         : -1;
                    if (node < 0)
                        continue;
                    // Only the slot of the binding's own property is set, so a node with just a
                    // rotation curve keeps -1 for position and scale.
                    SkeletonNodeValueIndices& triple = bindings->m_NodeValueIndices[node];
                    (property == kBoundTransformPosition   ? triple.position
                     : property == kBoundTransformRotation ? triple.rotation
                                                           : triple.scale) = index;
                }
            }
        }
        // The root-motion skeleton's nodes read the rig nodes they map to.
        const Skeleton* motion = avatar != nullptr ? avatar->m_RootMotionSkeleton.Get() : nullptr;
        // Node indices exist only when there is a rig, so this test also covers the use of the
        // rig's count in the loop. The map must have one entry per motion node, as it is read by
        // motion node index.
        if (motion != nullptr && bindings->m_NodeValueIndices != nullptr &&
            avatar->m_RootMotionSkeletonIndexCount == motion->m_Count && motion->m_Count != 0)
        {
            bindings->m_RootMotionValueIndices =
                memory::ConstructArray<SkeletonNodeValueIndices>(allocator, motion->m_Count);
            if (bindings->m_RootMotionValueIndices != nullptr)
                for (uint32_t n = 0; n < motion->m_Count; ++n)
                {
                    const int32_t rigNode = avatar->m_RootMotionSkeletonIndexArray[n];
                    bindings->m_RootMotionValueIndices[n] = rigNode >= 0 && uint32_t(rigNode) < rig->m_Count
                                                                ? bindings->m_NodeValueIndices[rigNode]
                                                                : SkeletonNodeValueIndices{-1, -1, -1};
                }
        }
        if (controller != nullptr)
            bindings->m_LayerRootFlags = BuildLayerRootFlags(*controller, avatar, allocator);
        if (bindings->m_DefaultValues != nullptr)
        {
            const SkeletonPose* pose = avatar != nullptr ? avatar->m_AvatarSkeletonPose.Get() : nullptr;
            // With no transform records to read from, an optimized animator takes its default pose
            // from the avatar. The smaller count limits the copy: 60 rig nodes and 58 pose nodes
            // copy 58. It runs before FillDefaultValues so that the controller's defaults are
            // still applied on top.
            if (optimized && rig != nullptr && pose != nullptr && bindings->m_NodeValueIndices != nullptr)
                SkeletonPoseToValueArray(rig->m_Count < pose->m_Count ? rig->m_Count : pose->m_Count, *pose,
                                         bindings->m_NodeValueIndices, *bindings->m_DefaultValues);
            FillDefaultValues(*bindings, controller, *clipSet);
        }
    }
    // Gathers plain pointers for evaluation and owns none of them. Layout, default values, root
    // motion indices and layer flags are freed with the bindings; avatar, controller and clip set
    // are not, so they must stay alive as long as this is in use.
    AnimatedValueBinding& value = bindings->m_ValueBinding;
    value.m_ValueLayout = bindings->m_ValueLayout;
    value.m_DefaultValues = bindings->m_DefaultValues;
    value.m_RootMotionNodeIndices = bindings->m_RootMotionValueIndices;
    value.m_LayerRootFlags = bindings->m_LayerRootFlags;
    value.m_Avatar = avatar;
    value.m_Controller = controller;
    value.m_ClipSet = clipSet;

    // Done once the targets are final. A property record bound to some other object than its
    // transform is covered too, since the listener goes on the record's target object.
    ListenToRecords(bindings->m_TransformRecords, bindings->m_TransformCount, *bindings, true);
    ListenToRecords(bindings->m_FloatRecords, bindings->m_FloatCount, *bindings, true);
    ListenToRecords(bindings->m_ReferenceRecords, bindings->m_ReferenceCount, *bindings, true);
    return bindings;
}
} // namespace binding_cache

ControllerBindings* BindControllerInHierarchy(CustomBindingRegistry& registry,
                                              const kinara::AnimationSet* set, Transform& bindingRoot,
                                              const kinara::AvatarConstant* avatar,
                                              const kinara::ControllerConstant* controller,
                                              bool allowConstantSampling,
                                              kinara::memory::Allocator& allocator)
{
    // Not optimized: transform records are made for the kept bindings, and constants are compared
    // with the live local values of the transforms.
    return binding_cache::BindController(registry, set, bindingRoot, avatar, controller,
                                         allowConstantSampling, false, allocator);
}

ControllerBindings* BindControllerOptimized(CustomBindingRegistry& registry, const kinara::AnimationSet* set,
                                            Transform& bindingRoot, const kinara::AvatarConstant* avatar,
                                            const kinara::ControllerConstant* controller,
                                            bool allowConstantSampling, kinara::memory::Allocator& allocator)
{
    // Optimized: the transform record count is zero, constants are compared with the avatar's
    // pose, and float and reference curves find their target through the rig node.
    return binding_cache::BindController(registry, set, bindingRoot, avatar, controller,
                                         allowConstantSampling, true, allocator);
}

// Leaves the records and their targets in place but ends the tracking of deletions. A later
// DestroyControllerBindings goes through the same records and finds no listener left to remove.
void StopListeningToControllerBindings(ControllerBindings& bindings)
{
    using namespace binding_cache;
    ListenToRecords(bindings.m_TransformRecords, bindings.m_TransformCount, bindings, false);
    ListenToRecords(bindings.m_FloatRecords, bindings.m_FloatCount, bindings, false);
    ListenToRecords(bindings.m_ReferenceRecords, bindings.m_ReferenceCount, bindings, false);
}

void DestroyControllerBindings(ControllerBindings* bindings, kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    using namespace binding_cache;
    if (bindings == nullptr)
        return;
    // The records are needed to find the listened objects, so this precedes the frees below. The
    // pointers in m_ValueBinding refer to the arrays released here, so a copy of it must not be
    // used after this call.
    StopListeningToControllerBindings(*bindings);
    DestroyValueArray(bindings->m_DefaultValues, allocator);
    DestroyValueArrayConstant(bindings->m_ValueLayout, allocator);
    memory::Free(allocator, bindings->m_NodeValueIndices);
    memory::Free(allocator, bindings->m_RootMotionValueIndices);
    memory::Free(allocator, bindings->m_LayerRootFlags);
    memory::Free(allocator, bindings->m_TransformRecords);
    memory::Free(allocator, bindings->m_FloatRecords);
    memory::Free(allocator, bindings->m_ReferenceRecords);
    memory::Free(allocator, bindings);
}
