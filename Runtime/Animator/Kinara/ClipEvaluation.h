#pragma once
// Single transforms read from a muscle clip's curves (motion, body root, goals) and the
// generic root motion of a clip played on an avatar with a root-motion bone and no human.

#include "Runtime/Animator/Kinara/Float4.h"

#include <cstdint>

namespace kinara
{
struct ClipMemory;
struct ClipMuscleConstant;
struct MotionOutput;

struct ClipMotionInput
{
    float m_Time = 0.0f;         // normalized state time this frame
    float m_PreviousTime = 0.0f; // and the frame before
    int32_t m_TargetIndex = 0;
    float m_TargetTime = 1.0f;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f; // added to the clip's own
};

// The transforms' seven curves (T.x .. Q.w) from m_IndexArray; missing ones keep the default
// transform's component; the rotation ends normalised.
xform GetClipMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
xform GetClipRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime);
// goal 0..3: left foot, right foot, left hand, right hand.
xform GetClipGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int goal);
bool ClipHasMotionCurves(const ClipMuscleConstant& constant);

float ComputeNormalizedClipTime(const ClipMuscleConstant& constant, float stateTime,
                                const ClipMotionInput& input);

// The rotation about the vertical axis left when the tilt is taken out. A rotation that turns
// the up axis straight down is untilted about the x axis, so the result stays finite.
float4 YawOf(const float4& q);
// The clip's orientation offset as a rotation about the vertical axis.
float4 OrientationOffsetRotation(float degrees);

// m_DX, m_MotionX, and (with motion curves) m_MotionStartX and m_MotionStopX, with the clip's
// offsets, keep-original and loop-blend settings; a wrapped loop composes through the stop
// and start transforms. The current time is sampled before the previous one.
void EvaluateGenericRootMotion(const ClipMuscleConstant& constant, const ClipMotionInput& input,
                               MotionOutput& output, ClipMemory& memory);
// m_PrevRootX and the two feet at the previous time.
void EvaluatePreviousHumanTransforms(const ClipMuscleConstant& constant, const ClipMotionInput& input,
                                     MotionOutput& output, ClipMemory& memory);
} // namespace kinara
