#pragma once
// A muscle clip sampled at a state's time turned into what a human avatar takes from it: the
// pose relative to the clip's motion transform, and the frame's root motion (delta, motion
// transform, previous feet, target) with the clip's import settings, the loop pose correction,
// the wrap of a loop and mirroring.

#include "Runtime/Animator/Kinara/Float4.h"

#include <cstdint>

namespace kinara
{
struct ClipMemory;
struct ClipMotionInput;
struct ClipMuscleConstant;
struct ClipOutput;
struct HumanPose;
struct MotionOutput;
struct ValueDelta;

// The clip output sampled at the current time; m_PrevRootX and the previous feet of the
// motion output already hold the previous time's (EvaluatePreviousHumanTransforms).
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipMotionInput& input,
                       const ClipOutput& output, MotionOutput& motion, HumanPose& pose, ClipMemory& memory);
// The pose parts the clip has curves for: body root, goal transforms, body and finger muscles.
void ClipValuesToHumanPose(const ClipMuscleConstant& constant, const ClipOutput& output, HumanPose& pose);
// The same from the start of each curve.
void ClipStartValuesToHumanPose(const ClipMuscleConstant& constant, const ValueDelta* deltas,
                                uint32_t deltaCount, HumanPose& pose);
// a o b^-1 with b's full inverse (scale included).
xform XFormMulInverse(const xform& a, const xform& b);
} // namespace kinara
