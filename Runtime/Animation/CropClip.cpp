/*
 * Cuts each kind of curve of a clip to a time range and appends the results to another clip.
 * CropClip fixes the range and the loop time once, CropRecords walks one curve list, and CropInto
 * crops a single curve.
 */
#include "Runtime/Animation/CropClip.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Curves/AnimationCurveEditing.h"

#include <utility>

namespace
{
// The scripting wrap mode "once", which curves store as clamp.
constexpr int kWrapOnce = 1;

template <class T>
bool CropInto(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& out, float start, float end,
              bool addLoopFrame, float loopTime)
{
    if (!CropCurve(source, start, end, out))
        return false;
    out.SetPreInfinity(kWrapOnce);
    out.SetPostInfinity(kWrapOnce);
    if (addLoopFrame)
        AddLoopFrame(out, loopTime);
    return true;
}

template <class Records>
void CropRecords(const Records& source, Records& destination, float start, float end, bool addLoopFrame,
                 float loopTime)
{
    for (const auto& record : source)
    {
        // A fresh record for each curve, so one that CropInto rejects leaves nothing behind in the
        // destination.
        typename Records::value_type cropped;
        if (!CropInto(record.curve, cropped.curve, start, end, addLoopFrame, loopTime))
            continue;
        cropped.path = record.path;
        cropped.hash = record.hash;
        // Only records that have an attribute, such as FloatCurve, carry these three fields; the
        // others skip the block at compile time.
        if constexpr (requires { cropped.attribute; })
        {
            cropped.attribute = record.attribute;
            cropped.classID = record.classID;
            cropped.script = record.script;
        }
        // Source and destination must be different clips, as appending to the list being walked
        // could invalidate the loop.
        destination.push_back(std::move(cropped));
    }
}
} // namespace

void CropClip(AnimationClip& source, AnimationClip& destination, float start, float end, bool addLoopFrame)
{
    if (start > end)
        std::swap(start, end);
    // Relative to start: a range of 1 to 3 seconds at 30 samples per second gives 2 + 1/30, about
    // 2.033.
    const float loopTime = (end - start) + 1.0f / source.GetSampleRate();
    CropRecords(source.GetRotationCurves(), destination.GetRotationCurves(), start, end, addLoopFrame,
                loopTime);
    CropRecords(source.GetPositionCurves(), destination.GetPositionCurves(), start, end, addLoopFrame,
                loopTime);
    CropRecords(source.GetScaleCurves(), destination.GetScaleCurves(), start, end, addLoopFrame, loopTime);
    CropRecords(source.GetFloatCurves(), destination.GetFloatCurves(), start, end, addLoopFrame, loopTime);
    destination.NotifyClipChanged(true);
}
