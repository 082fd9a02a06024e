/*
 * Merges the bindings of a controller's clips into one list of animated values and prepares the
 * tables for reading them. CreateAnimationSet builds the ClipSet, merges the clips' bindings,
 * gives each merged binding a kind and an index within that kind, and from these writes the
 * binding arrays, curve maps, value layout and layer masks. The order matters: maps and layout
 * rely on the final indices, masks on the layout. CreateAnimationSetMemory then allocates the
 * sampling state for a finished set. What a Create function allocates goes back through its
 * Destroy counterpart with the same allocator.
 */
#include "Runtime/Animator/Kinara/AnimationSet.h"

#include "Runtime/Animator/Kinara/BlendTreeClips.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/PortIDTable.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace kinara
{
namespace
{

// What a merged binding becomes in the value layout.
enum ValueKind : uint32_t
{
    // KindOf and the layout add 0, 1 or 2 to the position code, so the codes of position, rotation
    // and scale must stay consecutive.
    kKindFloat = kFloatType,
    kKindReference = kIntType,
    kKindPosition = kPositionType,
    kKindRotation = kQuaternionType,
    kKindScale = kScaleType,
    kKindNone = kLastType, // takes curves, has no value
};

// How a merged binding behaves over the clips that carry it. It can go from constant to animated
// but never back, so one differing clip settles it.
enum ConstantState
{
    kStateNew,
    kStateConstant,
    kStateAnimated,
};

bool IsTransformValue(const GenericBinding& binding)
{
    return binding.classID == kTransformBindingClassID && binding.attribute >= kBindTransformPosition &&
           binding.attribute <= kBindTransformScale;
}

// Decides which bindings are the same value: those equal under this order share one map entry.
// Transforms come first, by property and then path; their script, custom type and reference flag
// are ignored. Other bindings compare every field, so two float curves that differ only in script
// stay apart.
struct MergeOrder
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const
    {
        const bool aTransform = a.classID == kTransformBindingClassID;
        const bool bTransform = b.classID == kTransformBindingClassID;
        if (aTransform != bTransform)
            return aTransform;
        if (aTransform)
        {
            if (a.attribute != b.attribute)
                return a.attribute < b.attribute;
            return a.path < b.path;
        }
        if (a.classID != b.classID)
            return int32_t(a.classID) < int32_t(b.classID);
        if (a.isPPtrCurve != b.isPPtrCurve)
            return a.isPPtrCurve < b.isPPtrCurve;
        if (a.customType != b.customType)
            return a.customType < b.customType;
        if (a.path != b.path)
            return a.path < b.path;
        if (a.script != b.script)
            return a.script < b.script;
        return a.attribute < b.attribute;
    }
};

// The outcome for one binding over the clips. constants counts only in the constant state;
// valueIndex is the position within the kind, -1 for a binding without a value.
struct MergedBinding
{
    ConstantState state = kStateNew;
    float constants[4] = {};
    uint32_t kind = kKindNone;
    int32_t valueIndex = -1;
};

// A node-based map, so the pointers to keys and entries that CreateAnimationSet collects stay
// valid.
typedef std::map<GenericBinding, MergedBinding, MergeOrder,
                 StlLabelledAllocator<std::pair<const GenericBinding, MergedBinding>, MemoryLabel::TempAlloc>>
    MergeMap;

// Gives raw storage without construction: the caller must write an element before reading it.
template <class T> T* NewSetArray(memory::Allocator& allocator, size_t count, size_t alignment = alignof(T))
{
    if (count == 0)
        return nullptr;
    return static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignment));
}

// Curves are numbered streamed first, then dense, then constant, so this is also the index of the
// first constant curve.
uint32_t AnimatedCurveCount(const Clip& clip)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount;
}

// The constant values of the curves from `first` on, false when they are not constant curves.
bool ReadConstants(const Clip& clip, uint32_t first, int count, float* values)
{
    const uint32_t animated = AnimatedCurveCount(clip);
    // With 10 streamed and 5 dense curves, a rotation at curve 17 reads constants 2 to 5 and needs
    // a dataCount of at least 6. The sum is 64-bit so that it cannot wrap.
    if (first < animated || uint64_t(first - animated) + count > clip.m_ConstantClip.dataCount)
        return false;
    std::memcpy(values, clip.m_ConstantClip.data.Get() + (first - animated), sizeof(float) * count);
    return true;
}

// Folds one clip into the map. Bindings carry no curve number: a binding's first curve is the sum
// of the curve counts before it, so they must be walked in stored order with none left out.
void Merge(const AnimationSetClip& clip, MergeMap& merged)
{
    const Clip& curves = *clip.m_MuscleClip->m_Clip;
    const uint32_t animated = AnimatedCurveCount(curves);
    uint32_t curve = 0;
    for (uint32_t b = 0; b < clip.m_BindingCount; ++b)
    {
        const GenericBinding& binding = clip.m_Bindings[b];
        const int size = GetBindingCurveCount(binding);
        MergedBinding& entry = merged[binding];
        float constants[4];
        // Only transform values can become constant; any other binding counts as animated even
        // when its curves never change.
        if (!IsTransformValue(binding) || curve < animated || !ReadConstants(curves, curve, size, constants))
            entry.state = kStateAnimated;
        else if (entry.state == kStateNew)
        {
            // Position (0, 1, 0) in two clips stays constant; (0, 2, 0) in a third makes it
            // animated. The comparison is bit by bit, so 0.0 and -0.0 count as different.
            std::memcpy(entry.constants, constants, sizeof(float) * size);
            entry.state = kStateConstant;
        }
        else if (entry.state == kStateConstant &&
                 std::memcmp(entry.constants, constants, sizeof(float) * size) != 0)
            entry.state = kStateAnimated;
        curve += uint32_t(size);
    }
}

// Attribute 2 of a Transform gives the position kind plus 1, rotation. A Transform attribute
// outside 1 to 3 and a muscle curve get no value, yet their curves still count when curve numbers
// are added up.
uint32_t KindOf(const GenericBinding& binding)
{
    if (IsTransformValue(binding))
        return kKindPosition + (binding.attribute - kBindTransformPosition);
    if (binding.classID == kTransformBindingClassID)
        return kKindNone;
    if (binding.isPPtrCurve != 0)
        return kKindReference;
    if (binding.classID == kAnimatorBindingClassID && binding.customType == kMuscleCurveCustomType)
        return kKindNone;
    return kKindFloat;
}

int MapOfKind(uint32_t kind)
{
    switch (kind)
    {
    case kKindPosition:
        return kPositionCurveMap;
    case kKindRotation:
        return kRotationCurveMap;
    case kKindScale:
        return kScaleCurveMap;
    case kKindFloat:
        return kFloatCurveMap;
    case kKindReference:
        return kReferenceCurveMap;
    default:
        return -1;
    }
}

// Builds the slot's tables from value index to the clip's first curve for that value, one per
// kind, and finds how many leading curves need sampling. The clip must have been merged and the
// value indices assigned first, since each of its bindings is taken to be in the map.
void FillCurveMaps(const AnimationSetClip& clip, const MergeMap& merged,
                   const uint32_t (&mapSizes)[kClipCurveMapCount], ClipSlot& slot,
                   memory::Allocator& allocator)
{
    for (int map = 0; map < kClipCurveMapCount; ++map)
    {
        slot.m_CurveMaps[map] = NewSetArray<int16_t>(allocator, mapSizes[map], 2);
        // -1 stays where the clip has no curve for a value.
        if (slot.m_CurveMaps[map] != nullptr)
            std::fill_n(slot.m_CurveMaps[map], mapSizes[map], int16_t(-1));
    }
    uint32_t curve = 0;
    uint32_t sampled = 0;
    for (uint32_t b = 0; b < clip.m_BindingCount; ++b)
    {
        const GenericBinding& binding = clip.m_Bindings[b];
        const MergedBinding& entry = merged.find(binding)->second;
        const int map = MapOfKind(entry.kind);
        // Entries are 16 bits wide, so a curve beyond 32767 stays unmapped.
        if (map >= 0 && slot.m_CurveMaps[map] != nullptr &&
            curve <= uint32_t(std::numeric_limits<int16_t>::max()))
            slot.m_CurveMaps[map][entry.valueIndex] = int16_t(curve);
        curve += uint32_t(GetBindingCurveCount(binding));
        // An animated position at curves 0 to 2, followed by a rotation that is constant in the
        // whole set, gives 3 and not 7.
        if (entry.state == kStateAnimated)
            sampled = curve;
    }
    // Curves named by the muscle clip's index array have to be sampled too: an index of 9 raises
    // the count to at least 10.
    for (int32_t index : clip.m_MuscleClip->m_IndexArray)
        if (index >= 0)
            sampled = std::max(sampled, uint32_t(index) + 1);
    slot.m_SampledCurveCount = sampled;
}

// Flags the layout values that a layer lets through. Floats pass in every layer; with no skeleton
// mask, or an empty one, everything passes.
ValueArrayMask* BuildLayerMask(const LayerConstant& layer, const ValueArrayConstant& layout,
                               memory::Allocator& allocator)
{
    ValueArrayMask* mask = CreateValueArrayMask(layout, allocator);
    if (mask == nullptr)
        return nullptr;
    const SkeletonMask* skeletonMask = layer.m_SkeletonMask.Get();
    const uint32_t elements = skeletonMask != nullptr ? skeletonMask->m_Count : 0;
    for (uint32_t i = 0; i < layout.m_Count; ++i)
    {
        const ValueConstant& value = layout.m_ValueArray[i];
        bool passes = elements == 0 || value.m_Type == kFloatType;
        // A transform value's ID is its path hash, so position, rotation and scale of one
        // transform pass or fail together.
        for (uint32_t e = 0; !passes && e < elements; ++e)
            passes =
                skeletonMask->m_Data[e].m_Weight > 0.0f && skeletonMask->m_Data[e].m_PathHash == value.m_ID;
        if (!passes)
            continue;
        uint8_t* flags = nullptr;
        uint32_t count = 0;
        switch (value.m_Type)
        {
        case kFloatType:
            flags = mask->m_FloatValues.Get(), count = mask->m_FloatCount;
            break;
        case kIntType:
            flags = mask->m_IntValues.Get(), count = mask->m_IntCount;
            break;
        case kPositionType:
            flags = mask->m_PositionValues.Get(), count = mask->m_PositionCount;
            break;
        case kQuaternionType:
            flags = mask->m_QuaternionValues.Get(), count = mask->m_QuaternionCount;
            break;
        case kScaleType:
            flags = mask->m_ScaleValues.Get(), count = mask->m_ScaleCount;
            break;
        default:
            break;
        }
        // m_Index counts within the value's own type, which is why flags and count are picked by
        // type first.
        if (flags != nullptr && value.m_Index < count)
            flags[value.m_Index] = 1;
    }
    return mask;
}
} // namespace

// Builds what depends only on the controller and the clip count; CreateAnimationSet fills in the
// layout, curve maps and layer masks. The clip count is 0 when the slots cannot be allocated, so
// loops over them do nothing.
ClipSet* CreateClipSet(const ControllerConstant& controller, uint32_t clipCount, memory::Allocator& allocator)
{
    ClipSet* set = memory::Construct<ClipSet>(allocator);
    if (set == nullptr)
        return nullptr;
    set->m_LayerCount = controller.m_LayerCount;
    set->m_Slots = memory::ConstructArray<ClipSlot>(allocator, clipCount);
    set->m_ClipCount = set->m_Slots != nullptr ? clipCount : 0;
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    const uint32_t parameterCount = parameters != nullptr ? parameters->m_Count : 0;
    set->m_ParameterMap = NewSetArray<int32_t>(allocator, parameterCount);
    if (set->m_ParameterMap != nullptr)
    {
        std::fill_n(set->m_ParameterMap, parameterCount, -1);
        set->m_ParameterCount = parameterCount;
    }
    uint32_t largest = 0;
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const LayerConstant& layer = controller.Layer(l);
        if (!layer.HasStateMachine() || layer.m_StateMachineIndex >= controller.m_StateMachineCount)
            continue;
        const StateMachineConstant& machine = controller.StateMachine(layer.m_StateMachineIndex);
        for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        {
            const StateConstant& state = machine.State(s);
            for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
                if (const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get())
                    largest = std::max(largest, GetBlendTreeMaxBlendCount(*tree));
        }
    }
    // A tree blending up to 5 clips gives 10 slots; a controller without trees gives 2.
    set->m_BlendSlotCapacity = std::max(2u, 2 * largest);
    set->m_LayerMasks = memory::ConstructArray<ValueArrayMask*>(allocator, controller.m_LayerCount);
    return set;
}

// Frees the curve maps and masks before the arrays that point to them, and the set itself last.
// The muscle clips are not the set's own and are left alone. No destructors run.
void DestroyClipSet(ClipSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t l = 0; set->m_LayerMasks != nullptr && l < set->m_LayerCount; ++l)
        DestroyValueArrayMask(set->m_LayerMasks[l], allocator);
    for (uint32_t s = 0; s < set->m_ClipCount; ++s)
        for (int16_t* map : set->m_Slots[s].m_CurveMaps)
            memory::Free(allocator, map);
    memory::Free(allocator, set->m_Slots);
    memory::Free(allocator, set->m_ParameterMap);
    memory::Free(allocator, set->m_LayerMasks);
    DestroyValueArrayConstant(set->m_ValueLayout, allocator);
    allocator.Deallocate(set);
}

// Null without a controller, or when the clip set or the set record cannot be allocated. clips
// must hold clipCount entries, and the muscle clips must outlive the set, whose slots point to
// them.
AnimationSet* CreateAnimationSet(const ControllerConstant* controller, const AnimationSetClip* clips,
                                 uint32_t clipCount, memory::Allocator& allocator)
{
    if (controller == nullptr)
        return nullptr;
    ClipSet* clipSet = CreateClipSet(*controller, clipCount, allocator);
    if (clipSet == nullptr)
        return nullptr;
    clipSet->m_ReferenceStride = kClipReferenceStride;

    MergeMap merged;
    for (uint32_t j = 0; j < clipSet->m_ClipCount; ++j)
    {
        ClipSlot& slot = clipSet->m_Slots[j];
        // Set before the skip below, so slot j stays clip j even when the clip has no data.
        slot.m_SlotIndex = int32_t(j);
        const AnimationSetClip& clip = clips[j];
        if (clip.m_MuscleClip == nullptr || clip.m_MuscleClip->m_Clip.IsNull())
            continue;
        slot.m_Clip = clip.m_MuscleClip;
        slot.m_ReferenceTable = clip.m_ReferenceTable;
        Merge(clip, merged);
    }

    // Animated bindings in merge order, then the constant ones.
    std::vector<
        std::pair<const GenericBinding*, MergedBinding*>,
        StlLabelledAllocator<std::pair<const GenericBinding*, MergedBinding*>, MemoryLabel::TempAlloc>>
        listed;
    listed.reserve(merged.size());
    // Two passes put constant transforms behind the animated ones, so the single index
    // m_FirstConstant can divide them.
    for (ConstantState pass : {kStateAnimated, kStateConstant})
        for (auto& [binding, entry] : merged)
            if (entry.state == pass)
                listed.emplace_back(&binding, &entry);

    uint32_t counts[kClipCurveMapCount] = {};
    uint32_t floats = 0, references = 0, transforms = 0, constantFloats = 0;
    // Indices follow the listed order: animated position A, animated rotation A and constant
    // position B get position 0, rotation 0 and position 1. A constant position and a constant
    // rotation add 3 + 4 = 7 to constantFloats.
    for (auto& [binding, entry] : listed)
    {
        entry->kind = KindOf(*binding);
        const int map = MapOfKind(entry->kind);
        if (map >= 0)
            entry->valueIndex = int32_t(counts[map]++);
        floats += entry->kind == kKindFloat;
        references += entry->kind == kKindReference;
        if (map >= 0 && map <= kScaleCurveMap)
        {
            ++transforms;
            if (entry->state == kStateConstant)
                constantFloats += uint32_t(GetBindingCurveCount(*binding));
        }
    }

    AnimationSet* set = memory::Construct<AnimationSet>(allocator);
    if (set == nullptr)
    {
        DestroyClipSet(clipSet, allocator);
        return nullptr;
    }
    set->m_ClipSet = clipSet;
    set->m_FloatBindings = NewSetArray<GenericBinding>(allocator, floats, 4);
    set->m_ReferenceBindings = NewSetArray<GenericBinding>(allocator, references, 4);
    set->m_TransformBindings = NewSetArray<TransformBinding>(allocator, transforms, 4);
    set->m_ConstantValues = NewSetArray<float>(allocator, constantFloats, 4);
    set->m_FirstConstant = transforms;
    bool seenConstant = false;
    for (auto& [binding, entry] : listed)
    {
        if (entry->kind == kKindFloat && set->m_FloatBindings != nullptr)
            set->m_FloatBindings[set->m_FloatCount++] = *binding;
        else if (entry->kind == kKindReference && set->m_ReferenceBindings != nullptr)
            set->m_ReferenceBindings[set->m_ReferenceCount++] = *binding;
        else if (MapOfKind(entry->kind) >= 0 && set->m_TransformBindings != nullptr)
        {
            if (entry->state == kStateConstant && !seenConstant)
            {
                seenConstant = true;
                set->m_FirstConstant = set->m_TransformCount;
            }
            set->m_TransformBindings[set->m_TransformCount++] = {binding->path, binding->attribute};
            if (entry->state == kStateConstant && set->m_ConstantValues != nullptr)
            {
                const int size = GetBindingCurveCount(*binding);
                // Constants lie packed in binding order, 3 or 4 floats each, so a reader has to
                // add up the sizes from m_FirstConstant on.
                std::memcpy(set->m_ConstantValues + set->m_ConstantValueCount, entry->constants,
                            sizeof(float) * size);
                set->m_ConstantValueCount += uint32_t(size);
            }
        }
    }

    // Runs after every clip is merged, since the maps are sized by the final counts.
    for (uint32_t j = 0; j < clipSet->m_ClipCount; ++j)
        if (clipSet->m_Slots[j].m_Clip != nullptr)
            FillCurveMaps(clips[j], merged, counts, clipSet->m_Slots[j], allocator);

    // The layout: floats, references, then transforms, each kind indexed on its own.
    const uint32_t layoutCount = floats + references + transforms;
    ValueArrayConstant* layout = memory::Construct<ValueArrayConstant>(allocator);
    clipSet->m_ValueLayout = layout;
    if (layout != nullptr && layoutCount > 0)
    {
        ValueConstant* entries = memory::ConstructArray<ValueConstant>(allocator, layoutCount);
        if (entries != nullptr)
        {
            uint32_t next = 0;
            for (uint32_t i = 0; i < set->m_FloatCount; ++i)
                entries[next++] = {set->m_FloatBindings[i].attribute, 0, kFloatType, i};
            for (uint32_t i = 0; i < set->m_ReferenceCount; ++i)
                entries[next++] = {set->m_ReferenceBindings[i].attribute, 0, kIntType, i};
            uint32_t perKind[3] = {};
            for (uint32_t i = 0; i < set->m_TransformCount; ++i)
            {
                const TransformBinding& binding = set->m_TransformBindings[i];
                // Recounts per property in the order that gave the value indices above, so both
                // agree; changing one order means changing the other.
                const uint32_t k = binding.m_Property - kBindTransformPosition;
                entries[next++] = {binding.m_PathHash, 0, kPositionType + k, perKind[k]++};
            }
            layout->m_Count = next;
            layout->m_ValueArray.Set(entries);
        }
    }

    if (layout != nullptr && clipSet->m_LayerMasks != nullptr)
        for (uint32_t l = 0; l < controller->m_LayerCount; ++l)
            clipSet->m_LayerMasks[l] = BuildLayerMask(controller->Layer(l), *layout, allocator);

    // Parameters driven by Animator curves.
    const ValueArrayConstant* parameters = controller->m_Values.Get();
    for (uint32_t j = 0; j < set->m_FloatCount && clipSet->m_ParameterMap != nullptr; ++j)
    {
        const GenericBinding& binding = set->m_FloatBindings[j];
        if (binding.classID != kAnimatorBindingClassID)
            continue;
        for (uint32_t p = 0; p < clipSet->m_ParameterCount; ++p)
            if (parameters->m_ValueArray[p].m_ID == binding.attribute)
            {
                // An Animator float curve drives the parameter whose ID equals its attribute. When
                // several curves name one parameter, the last is kept.
                clipSet->m_ParameterMap[p] = int32_t(j);
                break;
            }
    }

    const uint32_t gravity = GetPortID(kGravityWeightPort);
    for (uint32_t i = 0; layout != nullptr && i < layout->m_Count; ++i)
        if (layout->m_ValueArray[i].m_ID == gravity)
        {
            // The first entry with the ID decides; floats lead the layout, so a float is found
            // before a transform.
            clipSet->m_GravityWeightIndex = int32_t(layout->m_ValueArray[i].m_Index);
            break;
        }
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    memory::Free(allocator, set->m_FloatBindings);
    memory::Free(allocator, set->m_ReferenceBindings);
    memory::Free(allocator, set->m_TransformBindings);
    memory::Free(allocator, set->m_ConstantValues);
    DestroyClipSet(set->m_ClipSet, allocator);
    allocator.Deallocate(set);
}

// Allocates one clip memory per slot; slots without a clip keep null. With constantSampling only
// the curves up to m_SampledCurveCount get memory, because the bindings after them are constant
// throughout the set and their values were gathered when it was built.
AnimationSetMemory* CreateAnimationSetMemory(const ClipSet& set, bool constantSampling,
                                             memory::Allocator& allocator)
{
    AnimationSetMemory* memory = memory::Construct<AnimationSetMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_ClipMemories = memory::ConstructArray<ClipMemory*>(allocator, set.m_ClipCount);
    memory->m_ClipCount = memory->m_ClipMemories != nullptr ? set.m_ClipCount : 0;
    uint32_t largest = 0;
    for (uint32_t s = 0; s < memory->m_ClipCount; ++s)
    {
        const ClipSlot& slot = set.m_Slots[s];
        if (slot.m_Clip == nullptr || slot.m_Clip->m_Clip.IsNull())
            continue;
        const uint64_t all = GetClipCurveCount(*slot.m_Clip);
        const uint32_t count =
            constantSampling ? slot.m_SampledCurveCount : uint32_t(std::min<uint64_t>(all, UINT32_MAX));
        memory->m_ClipMemories[s] = CreateClipMemory(*slot.m_Clip->m_Clip, count, allocator);
        largest = std::max(largest, count);
    }
    // One output, sized for the largest count, serves all clips, so it holds the samples of one
    // clip at a time.
    memory->m_ClipOutput = CreateClipOutput(largest, allocator);
    return memory;
}

void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    for (uint32_t s = 0; s < memory->m_ClipCount; ++s)
        DestroyClipMemory(memory->m_ClipMemories[s], allocator);
    memory::Free(allocator, memory->m_ClipMemories);
    DestroyClipOutput(memory->m_ClipOutput, allocator);
    allocator.Deallocate(memory);
}
} // namespace kinara
