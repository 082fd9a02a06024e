/*
 * Checks muscle clip data before sampling relies on it, and tests whether a curve's key values can
 * serve as indices. CheckClipMuscleConstant compares counts with arrays, stops at the first
 * mismatch and leaves its text in `reason`. CheckClipCurveIndexValues then reads just the part of
 * the clip that holds the curve. It uses the counts and arrays without testing them again, so the
 * first check has to have passed before it runs.
 */
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"

#include <cmath>
#include <cstdio>

namespace kinara
{
namespace
{
bool CheckDenseClip(const DenseClip& dense, std::string& reason)
{
    if (dense.m_FrameCount < 0)
    {
        reason = "the dense curves have a negative frame count";
        return false;
    }
    // The negative case is gone by now, so the cast keeps the value. The product is taken in 64
    // bits because 65536 frames of 65536 curves would wrap to 0 in 32 and match an empty array.
    const uint64_t samples = uint64_t(static_cast<uint32_t>(dense.m_FrameCount)) * dense.m_CurveCount;
    if (samples != dense.m_SampleArrayCount ||
        (dense.m_SampleArrayCount != 0 && dense.m_SampleArray.IsNull()))
    {
        reason = "the dense curves hold " + std::to_string(dense.m_SampleArrayCount) + " samples, not " +
                 std::to_string(dense.m_FrameCount) + " frames of " + std::to_string(dense.m_CurveCount);
        return false;
    }
    if (dense.m_CurveCount != 0 &&
        (dense.m_FrameCount == 0 || !std::isfinite(dense.m_SampleRate) || !std::isfinite(dense.m_BeginTime)))
    {
        reason = "the dense curves have no frames or no finite rate and start";
        return false;
    }
    return true;
}

bool IsIndexValue(float value, uint32_t limit)
{
    // NaN fails both comparisons and is refused. Fractions pass: with limit 3, 2.5 is accepted and
    // 3.0 is not.
    return value >= 0.0f && value < static_cast<float>(limit);
}
} // namespace

bool CheckClipMuscleConstant(const ClipMuscleConstant& constant, std::string& reason)
{
    const Clip* clip = constant.m_Clip.Get();
    if (clip == nullptr)
    {
        reason = "the muscle clip has no curve data";
        return false;
    }
    if (!CheckStreamedClip(clip->m_StreamedClip, constant.m_StopTime, reason) ||
        !CheckDenseClip(clip->m_DenseClip, reason))
        return false;
    if (clip->m_ConstantClip.dataCount != 0 && clip->m_ConstantClip.data.IsNull())
    {
        reason = "the constant curves lack their values";
        return false;
    }
    const uint64_t curves = GetClipCurveCount(*clip);
    for (int i = 0; i < muscleclip::kCurveCount; ++i)
    {
        const int32_t index = constant.m_IndexArray[i];
        if (index < -1 || (index >= 0 && static_cast<uint64_t>(index) >= curves))
        {
            reason = std::string("muscle curve \"") + muscleclip::GetCurveName(i) + "\" names curve " +
                     std::to_string(index) + " of " + std::to_string(curves);
            return false;
        }
    }
    if (constant.m_ValueArrayDeltaCount != curves ||
        (constant.m_ValueArrayDeltaCount != 0 && constant.m_ValueArrayDelta.IsNull()))
    {
        reason = "the muscle clip has " + std::to_string(constant.m_ValueArrayDeltaCount) +
                 " start and stop values for " + std::to_string(curves) + " curves";
        return false;
    }
    return true;
}

bool CheckClipCurveIndexValues(const Clip& clip, uint64_t curve, uint32_t limit, std::string& reason)
{
    // `curve` is rebased below and the lambda captures by reference, so the message needs this
    // copy of the index over all three parts.
    const uint64_t named = curve;
    auto refuse = [&](float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value);
        reason = "reference curve " + std::to_string(named) + " selects entry " + text + " of " +
                 std::to_string(limit);
        return false;
    };
    const StreamedClip& streamed = clip.m_StreamedClip;
    const DenseClip& dense = clip.m_DenseClip;
    if (curve < streamed.curveCount)
    {
        StreamedClipFrameReader reader(streamed.data.Get(), streamed.dataCount);
        float time;
        uint32_t keyCount;
        const StreamedKey* keys;
        // Coefficient 3 is the cubic's value at its key's own time, so the keys are tested and the
        // course between them is not.
        while (reader.Next(time, keyCount, keys))
            for (uint32_t k = 0; k < keyCount; ++k)
                if (keys[k].curveIndex == curve && !IsIndexValue(keys[k].coefficients[3], limit))
                    return refuse(keys[k].coefficients[3]);
        return true;
    }
    // Each part counts from 0: with 3 streamed and 4 dense curves, curve 8 becomes 5 here and 1
    // once the dense count is taken off too.
    curve -= streamed.curveCount;
    if (curve < dense.m_CurveCount)
    {
        const float* samples = dense.m_SampleArray.Get();
        for (int32_t frame = 0; frame < dense.m_FrameCount; ++frame)
        {
            const float value = samples[uint64_t(frame) * dense.m_CurveCount + curve];
            if (!IsIndexValue(value, limit))
                return refuse(value);
        }
        return true;
    }
    curve -= dense.m_CurveCount;
    if (curve < clip.m_ConstantClip.dataCount && !IsIndexValue(clip.m_ConstantClip.data.Get()[curve], limit))
        return refuse(clip.m_ConstantClip.data.Get()[curve]);
    return true;
}
} // namespace kinara
