#pragma once
// A controller's clips merged into one list of animated values: the clip slots with their
// curve maps, one value layout, a value mask per layer, the parameters that curves drive, and
// the transform values that no clip animates with their constants. Built once per controller
// (and per override list), read only afterwards; the per-animator sampling memory of its slots
// is the AnimationSetMemory.
//
// A clip's curves are numbered by its bindings in order: a Transform position or scale takes 3
// curves, a rotation 4, anything else 1. Bindings merge in this order: Transform bindings first
// (by attribute, then path), the others by class ID, reference flag, custom type, path, script
// and attribute; bindings equal in all of these are one value.

#include "Runtime/Animator/GenericBinding.h"
#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstdint>

namespace kinara
{
struct ClipMemory;
struct ClipMuscleConstant;
struct ClipOutput;
struct ControllerConstant;
struct ValueArrayConstant;
struct ValueArrayMask;

// The five curve maps of a clip slot, one entry per value of that kind in the layout.
enum ClipCurveMap
{
    kPositionCurveMap,
    kRotationCurveMap,
    kScaleCurveMap,
    kFloatCurveMap,
    kReferenceCurveMap,
    kClipCurveMapCount,
};

struct ClipSlot
{
    // Null for an empty slot (no clip, or a clip without muscle clip).
    const ClipMuscleConstant* m_Clip = nullptr;
    int32_t m_SlotIndex = -1;
    // The curves worth sampling: up to the last animated binding, and every muscle curve.
    uint32_t m_SampledCurveCount = 0;
    // Per value of the map's kind, the clip curve of its first component, -1 when the clip
    // does not animate it; null when the layout has no value of that kind.
    int16_t* m_CurveMaps[kClipCurveMapCount] = {};
    // The objects the clip's reference curves select, ClipSet::m_ReferenceStride bytes apart
    // (the clip's own table: valid while the clip keeps its muscle clip).
    const void* m_ReferenceTable = nullptr;
};

struct ClipSet
{
    // Twice the most clips one blend tree can weigh at once, at least 2.
    uint32_t m_BlendSlotCapacity = 0;
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    ClipSlot* m_Slots = nullptr;
    uint32_t m_ParameterCount = 0;
    // Per controller parameter the float value that drives it, -1 when none.
    int32_t* m_ParameterMap = nullptr;
    // Floats (type 1), then references (3), then transforms (6, 7, 8).
    ValueArrayConstant* m_ValueLayout = nullptr;
    // Per layer the values it may write.
    ValueArrayMask** m_LayerMasks = nullptr;
    // The float value of the "GravityWeight" port, -1 when no clip animates it.
    int32_t m_GravityWeightIndex = -1;
    int32_t m_ReferenceStride = -1;
};

struct TransformBinding
{
    uint32_t m_PathHash = 0;
    // 1 position, 2 rotation, 3 scale.
    uint32_t m_Property = 0;
};

struct AnimationSet
{
    uint32_t m_FloatCount = 0;
    GenericBinding* m_FloatBindings = nullptr;
    uint32_t m_ReferenceCount = 0;
    GenericBinding* m_ReferenceBindings = nullptr;
    // The transform bindings from here on are constant in every clip that has them.
    uint32_t m_FirstConstant = 0;
    uint32_t m_TransformCount = 0;
    TransformBinding* m_TransformBindings = nullptr;
    // The values of the constant transform bindings in order, 3, 4 or 3 floats each.
    uint32_t m_ConstantValueCount = 0;
    float* m_ConstantValues = nullptr;
    ClipSet* m_ClipSet = nullptr;
};

// What the set takes of one clip slot's clip; all null for a missing clip.
struct AnimationSetClip
{
    const ClipMuscleConstant* m_MuscleClip = nullptr;
    // The clip's bindings; their curves must lie within the muscle clip's (a checked clip's do).
    const GenericBinding* m_Bindings = nullptr;
    uint32_t m_BindingCount = 0;
    const void* m_ReferenceTable = nullptr;
};

// Per animator: a clip memory per slot (null for an empty one) and one output for the largest.
struct AnimationSetMemory
{
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemories = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
};

// Bytes between entries of a clip's reference table (object references kept as instance IDs).
constexpr int32_t kClipReferenceStride = 4;

// Null for a null controller. A clip index past 32767 curves is not mapped.
AnimationSet* CreateAnimationSet(const ControllerConstant* controller, const AnimationSetClip* clips,
                                 uint32_t clipCount, memory::Allocator& allocator);
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);

// Empty slots; the blend slot capacity from the controller's trees.
ClipSet* CreateClipSet(const ControllerConstant& controller, uint32_t clipCount,
                       memory::Allocator& allocator);
void DestroyClipSet(ClipSet* set, memory::Allocator& allocator);

// With constantSampling, each slot samples only its sampled curves; else all of the clip's.
AnimationSetMemory* CreateAnimationSetMemory(const ClipSet& set, bool constantSampling,
                                             memory::Allocator& allocator);
void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator);
} // namespace kinara
