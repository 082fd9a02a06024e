// Feeds arbitrary bytes to the clip reader as a whole clip object, then uses what it kept as the
// players of clips do: the range, the events of a wrapped window, a write, and, for a muscle
// clip that passed its checks, every access the animator's sampler makes (each streamed frame
// into a key cache of the streamed curves, the dense frames at both ends, the constants, the
// muscle-curve indices into one output value per curve, the start and stop values, and each
// reference curve's entry). Bad input must be refused or read with messages, never crash or
// touch memory outside the input and the clip.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
float SampleMuscleClip(const AnimationClip& clip)
{
    const kinara::ClipMuscleConstant* muscle = clip.GetMuscleClip();
    if (muscle == nullptr)
        return 0.0f;
    const kinara::Clip& curves = *muscle->m_Clip.Get();
    const uint64_t count = kinara::GetClipCurveCount(curves);
    std::vector<float> output(count, 0.0f);
    std::vector<kinara::StreamedKey> cache(curves.m_StreamedClip.curveCount);
    kinara::StreamedClipFrameReader reader(curves.m_StreamedClip.data.Get(), curves.m_StreamedClip.dataCount);
    float time;
    uint32_t keys;
    const kinara::StreamedKey* frame;
    while (reader.Next(time, keys, frame) && time <= muscle->m_StopTime)
        for (uint32_t k = 0; k < keys; ++k)
            cache[frame[k].curveIndex] = frame[k];
    for (uint32_t c = 0; c < curves.m_StreamedClip.curveCount; ++c)
        output[c] = cache[c].coefficients[3];
    const kinara::DenseClip& dense = curves.m_DenseClip;
    for (int32_t f : {int32_t(0), dense.m_FrameCount - 1})
        for (uint32_t c = 0; f >= 0 && c < dense.m_CurveCount; ++c)
            output[curves.m_StreamedClip.curveCount + c] =
                dense.m_SampleArray[uint64_t(f) * dense.m_CurveCount + c];
    for (uint32_t c = 0; c < curves.m_ConstantClip.dataCount; ++c)
        output[curves.m_StreamedClip.curveCount + dense.m_CurveCount + c] = curves.m_ConstantClip.data[c];
    float sum = 0.0f;
    for (int32_t index : muscle->m_IndexArray)
        if (index >= 0)
            sum += output[size_t(index)] + muscle->m_ValueArrayDelta[uint32_t(index)].m_Start;
    const AnimationClipBindingConstant& bindings = clip.GetBindingConstant();
    uint64_t next = 0;
    for (const GenericBinding& binding : bindings.genericBindings)
    {
        if (binding.isPPtrCurve != 0 && output[next] >= 0.0f)
            sum += float(bindings.pptrCurveMapping[uint32_t(output[next])].GetInstanceID());
        next += uint64_t(GetBindingCurveCount(binding));
    }
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ToolEngine* s_ClipFuzzEngine = new ToolEngine();
    (void)s_ClipFuzzEngine;
    LogCapture log;
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    bytes.assign(data, data + size);
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    ReadObjectFromMemory(*clip, bytes, 0);
    clip->CheckConsistency();
    clip->FinishLoading(0);
    volatile float sink = clip->GetRange().second + clip->GetLength() + SampleMuscleClip(*clip);
    (void)sink;
    const std::pair<float, float> range = clip->GetRange();
    int fired = 0;
    clip->FireEventsInRange(range.second - 0.01f, range.first + 0.01f, [&](AnimationEvent&) { ++fired; });
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*clip, written, 0);
    DeleteObjectAndUnpersist(clip);
    return 0;
}
