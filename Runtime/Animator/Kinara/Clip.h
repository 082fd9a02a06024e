#pragma once
// The curve data of a muscle clip, all curves numbered in one index space: the streamed curves
// first (StreamedClip.h), then the densely sampled ones, then the constant ones (index minus
// the two counts selects the constant value).

#include "Runtime/Animator/Kinara/OffsetPtr.h"
#include "Runtime/Animator/Kinara/StreamedClip.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

#include <cstdint>

namespace kinara
{
// m_FrameCount frames of m_CurveCount values, frame after frame, from m_BeginTime on.
struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    uint32_t m_SampleArrayCount = 0;
    OffsetPtr<float> m_SampleArray;

    static const char* GetTypeString() { return "DenseClip"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_FrameCount, "m_FrameCount");
        blob.Transfer(m_CurveCount, "m_CurveCount");
        blob.Transfer(m_SampleRate, "m_SampleRate");
        blob.Transfer(m_BeginTime, "m_BeginTime");
        blob.TransferArray(m_SampleArrayCount, m_SampleArray, "m_SampleArray");
    }
};

// One value per constant curve.
struct ConstantClip
{
    uint32_t dataCount = 0;
    OffsetPtr<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    template <class Blob> void TransferBlob(Blob& blob) { blob.TransferArray(dataCount, data, "data"); }
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    // The clip's value array, one entry per curve.
    OffsetPtr<ValueArrayConstant> m_Binding;

    static const char* GetTypeString() { return "Clip"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_StreamedClip, "m_StreamedClip");
        blob.Transfer(m_DenseClip, "m_DenseClip");
        blob.Transfer(m_ConstantClip, "m_ConstantClip");
        blob.TransferPtr(m_Binding, "m_Binding");
    }
};

// Streamed + dense + constant.
inline uint64_t GetClipCurveCount(const Clip& clip)
{
    return uint64_t(clip.m_StreamedClip.curveCount) + clip.m_DenseClip.m_CurveCount +
           clip.m_ConstantClip.dataCount;
}
} // namespace kinara
