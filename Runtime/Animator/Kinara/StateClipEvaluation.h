#pragma once
// The clips one state of a layer plays, each into its own blend slot of the layer: its values
// from the curves (defaults where it has none), its root motion and, on a human avatar, its
// pose; additive layers take the clip's start off, loop-blended clips bend their last frame
// onto their first. Every clip evaluated leaves a record for its events.

#include <cstdint>

namespace kinara
{
struct AnimatedValueBinding;
struct AnimationSetMemory;
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarWorkspace;
struct ClipMuscleConstant;
struct ClipOutput;
struct ClipSlot;
struct HumanPose;
struct SkeletonPose;
struct ValueArray;
struct ValueArrayConstant;
struct ValueArrayMask;
struct xform;

// Advances slot by the clips evaluated. directOutput (layer 0) takes the first slot's values.
void EvaluateStateClips(const AnimatedValueBinding& binding, const AvatarInput& input, uint32_t layerIndex,
                        bool additive, bool current, uint32_t& slot, AvatarMemory& memory,
                        AvatarWorkspace& workspace, ValueArray* directOutput, AnimationSetMemory& setMemory,
                        float weightFactor);

// Values from the clip's curves through the slot's curve maps, the defaults elsewhere; the
// mask says which the clip animates.
void ApplyClipCurvesToValues(const ClipSlot& clip, const ClipOutput& output, const ValueArray& defaults,
                             int32_t referenceStride, ValueArray& destination, ValueArrayMask& clipMask);
// The clip's first and last curve values of the masked values.
void FillStartStopValues(const ClipSlot& clip, const ValueArrayMask& clipMask, ValueArray& start,
                         ValueArray& stop);
void SubtractReferenceValues(ValueArray& values, const ValueArray& start, const ValueArrayMask& clipMask);
void LoopBlendValues(ValueArray& values, const ValueArray& start, const ValueArray& stop,
                     const ValueArrayMask& clipMask, float normalizedTime);
// result = pose relative to reference: muscles subtracted, transforms relative, scales 1.
void HumanPoseSub(HumanPose& result, const HumanPose& pose, const HumanPose& reference);
// The motion transforms (start into start, stop into stop, current into values) moved onto the
// root-motion bone of a non-human avatar, through its root-motion skeleton.
void BakeGenericRootMotion(const AvatarConstant& avatar, const AnimatedValueBinding& binding,
                           const xform& motionStart, const xform& motionStop, const xform& motion,
                           ValueArray& start, ValueArray& stop, ValueArray& values, SkeletonPose& local,
                           SkeletonPose& global);
} // namespace kinara
