#pragma once
// A clip compiled for the animator: its curves (Clip.h), which of them drive the body (the
// index of each of the 134 muscle-clip curves in the clip's value array, MuscleCurveNames.h),
// the transforms and speeds of root motion, the time range and the loop settings. A blob in the
// owning clip's chained allocator, read with the clip and never changed afterwards.

#include "Runtime/Animator/Kinara/Clip.h"
#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/MuscleCurveNames.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"

#include <cstdint>
#include <string>

namespace kinara
{
// A curve's value at the clip's start and stop (loop blending, additive layers).
struct ValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static const char* GetTypeString() { return "ValueDelta"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_Start, "m_Start");
        blob.Transfer(m_Stop, "m_Stop");
    }
};

struct ClipMuscleConstant
{
    HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX;
    xform m_RightFootStartX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0.0f;
    float m_Level = 0.0f;
    float m_CycleOffset = 0.0f;
    float m_AverageAngularSpeed = 0.0f;
    // Per muscle-clip curve its index among the clip's curves, -1 when the clip lacks it.
    int32_t m_IndexArray[muscleclip::kCurveCount];
    // One per curve of the clip.
    uint32_t m_ValueArrayDeltaCount = 0;
    OffsetPtr<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    ClipMuscleConstant()
    {
        for (int32_t& index : m_IndexArray)
            index = -1;
    }

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.SetVersion(2);
        blob.Transfer(m_DeltaPose, "m_DeltaPose");
        blob.Transfer(m_StartX, "m_StartX");
        blob.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
        blob.Transfer(m_RightFootStartX, "m_RightFootStartX");
        blob.Transfer(m_MotionStartX, "m_MotionStartX");
        blob.Transfer(m_MotionStopX, "m_MotionStopX");
        blob.Transfer(m_AverageSpeed, "m_AverageSpeed");
        blob.TransferPtr(m_Clip, "m_Clip");
        blob.Transfer(m_StartTime, "m_StartTime");
        blob.Transfer(m_StopTime, "m_StopTime");
        blob.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
        blob.Transfer(m_Level, "m_Level");
        blob.Transfer(m_CycleOffset, "m_CycleOffset");
        blob.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
        blob.TransferStaticVector(m_IndexArray, "m_IndexArray");
        blob.TransferArray(m_ValueArrayDeltaCount, m_ValueArrayDelta, "m_ValueArrayDelta");
        blob.Transfer(m_Mirror, "m_Mirror");
        blob.Transfer(m_LoopTime, "m_LoopTime");
        blob.Transfer(m_LoopBlend, "m_LoopBlend");
        blob.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
        blob.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
        blob.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
        blob.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
        blob.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
        blob.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
        blob.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
        blob.Align();
    }
};

// Streamed + dense + constant curves; 0 without curve data.
inline uint64_t GetClipCurveCount(const ClipMuscleConstant& constant)
{
    const Clip* clip = constant.m_Clip.Get();
    return clip != nullptr ? GetClipCurveCount(*clip) : 0;
}

// Whether a muscle clip read from a file can be sampled: the streamed frames (CheckStreamedClip
// up to m_StopTime), dense samples of frame count x curve count at a finite rate and start, a
// constant per constant curve, every m_IndexArray entry -1 or a curve, and one ValueDelta per
// curve. False with the reason.
bool CheckClipMuscleConstant(const ClipMuscleConstant& constant, std::string& reason);

// Whether every value curve `curve` takes at its keys (its constant, its dense samples, the
// value of each streamed key) is an index below limit, in a muscle clip CheckClipMuscleConstant
// accepted. False with the reason.
bool CheckClipCurveIndexValues(const Clip& clip, uint64_t curve, uint32_t limit, std::string& reason);
} // namespace kinara
