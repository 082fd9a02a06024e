/*
 * Turns a state's time into clip time and reads curve values there, either all at once into a
 * ClipOutput or one at a time. Streamed curves go through ClipMemory, whose key cache and stream
 * position are shared by both ways of reading, so a seek made for one curve serves the others at
 * that time. Dense and constant curves are read straight from the clip and keep no state. Times
 * that mostly grow are cheap; a step back walks the stream again from its start.
 */
#include "Runtime/Animator/Kinara/ClipSampling.h"

#include "Runtime/Animator/Kinara/Clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kinara
{
namespace
{
float WordFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

// Horner form of the cubic, with time counted from the key. Coefficients {0, 1, 2, 3} at 2 seconds
// past the key give ((0*2+1)*2+2)*2+3 = 11; at the key itself the result is the last coefficient.
float EvaluateKey(const StreamedKeyCache& key, float time)
{
    const float d = time - key.m_Time;
    const float* c = key.m_Coefficients;
    return ((c[0] * d + c[1]) * d + c[2]) * d + c[3];
}

// The two frames around the time and the fraction between them; false without frames.
bool DenseFrames(const DenseClip& dense, float time, uint32_t& first, uint32_t& second, float& fraction)
{
    if (dense.m_FrameCount <= 0 || dense.m_CurveCount == 0 ||
        uint64_t(dense.m_FrameCount) * dense.m_CurveCount > dense.m_SampleArrayCount ||
        dense.m_SampleArray.IsNull())
        return false;
    // At 30 samples a second from time 0, 0.05 s gives x = 1.5: frames 1 and 2 with fraction 0.5.
    // Past the end both indices clamp to the last frame, so the fraction no longer matters and the
    // last sample holds.
    const float x = (time - dense.m_BeginTime) * dense.m_SampleRate;
    float whole;
    fraction = std::modf(x, &whole);
    // Limited while still a float: a time far past the clip must not overflow the index.
    const float last = float(dense.m_FrameCount - 1);
    first = uint32_t(std::clamp(whole, 0.0f, last));
    second = uint32_t(std::clamp(whole + 1.0f, 0.0f, last));
    if (!std::isfinite(fraction))
        fraction = 0.0f;
    return true;
}
} // namespace

static void SeekStream(const StreamedClip& streamed, ClipMemory& memory, float time);

// Minus infinity lies before any finite time, so the first seek walks forward from word 0 and
// isn't counted as a rescan.
ClipMemory::ClipMemory() : m_CachedTime(-std::numeric_limits<float>::infinity()) {}

// `curveCount` covers all three parts; what the streamed and dense curves leave over is constant.
// With 10 curves, 3 streamed and 4 dense, 3 constants are copied. If the key cache can't be
// allocated, the streamed count stays 0 and the seek skips the keys instead of writing through
// null.
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator)
{
    ClipMemory* memory = memory::Construct<ClipMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    memory->m_KeyCache = memory::ConstructArray<StreamedKeyCache>(allocator, streamed);
    memory->m_StreamedCount = memory->m_KeyCache != nullptr ? streamed : 0;
    const uint64_t animated = uint64_t(streamed) + clip.m_DenseClip.m_CurveCount;
    memory->m_ConstantCount = curveCount > animated ? uint32_t(curveCount - animated) : 0;
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The cache pointer lives inside the memory, so the cache has to be released first.
    if (memory->m_KeyCache != nullptr)
        allocator.Deallocate(memory->m_KeyCache);
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(uint32_t valueCount, memory::Allocator& allocator)
{
    ClipOutput* output = memory::Construct<ClipOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Values = memory::ConstructArray<float>(allocator, valueCount);
    // The count follows the allocation, so SampleClip never writes to a missing array.
    output->m_Count = output->m_Values != nullptr ? valueCount : 0;
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    if (output->m_Values != nullptr)
        allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

float ComputeClipTime(float stateTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      bool reverse, float& normalizedTime, float& loopCount)
{
    // State time 2.25 with offset 0.5 gives 2.75 when looping: normalized 0.75, loop count 2, and
    // 2.5 s in a range of 1 to 3 s. Reversed it is 0.25 and 1.5 s. Without looping the offset is
    // left out of the normalized time, but `loopCount` still receives the whole part of the sum.
    float loops = 0.0f;
    float normalized = std::modf(stateTime + cycleOffset, &loops);
    if (!loop)
        normalized = std::clamp(stateTime, 0.0f, 1.0f);
    if (reverse)
        normalized = 1.0f - normalized;
    normalizedTime = normalized;
    loopCount = loops;
    return startTime + (stopTime - startTime) * normalized;
}

static void SeekStream(const StreamedClip& streamed, ClipMemory& memory, float time)
{
    if (memory.m_CachedTime == time)
        return;
    // Cached keys may belong to frames later than the new time, and the stream can only be read
    // forward, so the walk starts over.
    if (memory.m_CachedTime > time)
    {
        memory.m_CachedTime = -std::numeric_limits<float>::infinity();
        memory.m_Position = 0;
        ++memory.m_Rescans;
    }
    const uint32_t* words = streamed.data.Get();
    const uint64_t wordCount = words != nullptr ? streamed.dataCount : 0;
    uint64_t position = memory.m_Position;
    // A frame is its time, its key count and five words per key: the curve index and four
    // coefficients. Three keys make 2 + 15 = 17 words.
    while (position + 2 <= wordCount)
    {
        const float frameTime = WordFloat(words[position]);
        // Written as a negation so that a NaN frame time ends the walk too.
        if (!(frameTime <= time))
            break;
        const uint64_t keys = words[position + 1];
        const uint64_t end = position + 2 + keys * 5;
        if (end > wordCount)
            break; // a damaged frame: stay before it
        for (uint64_t k = 0; k < keys; ++k)
        {
            const uint32_t* key = words + position + 2 + k * 5;
            if (key[0] >= memory.m_StreamedCount)
                continue;
            // Later frames overwrite earlier ones, which leaves each curve with its last key among
            // the frames applied.
            StreamedKeyCache& entry = memory.m_KeyCache[key[0]];
            entry.m_Time = frameTime;
            for (int c = 0; c < 4; ++c)
                entry.m_Coefficients[c] = WordFloat(key[1 + c]);
        }
        position = end;
    }
    memory.m_CachedTime = time;
    memory.m_Position = uint32_t(position);
}

void SeekStreamedClip(const Clip& clip, ClipMemory& memory, float time)
{
    SeekStream(clip.m_StreamedClip, memory, time);
}

void SampleClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    float* values = output.m_Values;
    const uint32_t capacity = values != nullptr ? output.m_Count : 0;
    uint32_t written = 0;
    const uint32_t streamed = std::min(clip.m_StreamedClip.curveCount, memory.m_StreamedCount);
    if (streamed != 0)
    {
        SeekStreamedClip(clip, memory, time);
        const uint32_t count = std::min(streamed, capacity);
        for (uint32_t i = 0; i < count; ++i)
            values[i] = EvaluateKey(memory.m_KeyCache[i], time);
    }
    // The clip's own count is used here, not the cached one, so dense values keep their places
    // even when the key cache is missing.
    written = clip.m_StreamedClip.curveCount;
    const DenseClip& dense = clip.m_DenseClip;
    uint32_t first = 0, second = 0;
    float fraction = 0.0f;
    if (dense.m_CurveCount != 0 && DenseFrames(dense, time, first, second, fraction))
    {
        const float* a = dense.m_SampleArray.Get() + uint64_t(first) * dense.m_CurveCount;
        const float* b = dense.m_SampleArray.Get() + uint64_t(second) * dense.m_CurveCount;
        for (uint32_t c = 0; c < dense.m_CurveCount && uint64_t(written) + c < capacity; ++c)
            values[written + c] = a[c] + fraction * (b[c] - a[c]);
    }
    // The dense count is added even if no dense frame could be read; those slots then keep their
    // old values and the constants don't shift.
    const uint64_t constantsAt = uint64_t(written) + dense.m_CurveCount;
    const float* constants = clip.m_ConstantClip.data.Get();
    if (memory.m_ConstantCount != 0 && constants != nullptr)
    {
        const uint64_t count = std::min<uint64_t>(memory.m_ConstantCount, clip.m_ConstantClip.dataCount);
        for (uint64_t c = 0; c < count && constantsAt + c < capacity; ++c)
            values[constantsAt + c] = constants[c];
    }
}

float SampleStreamedCurve(const StreamedClip& streamed, ClipMemory& memory, uint32_t curve, float time)
{
    if (curve >= memory.m_StreamedCount)
        return 0.0f;
    // The seek moves the shared cache for all streamed curves, so reading several curves at one
    // time before going to the next avoids rescans.
    SeekStream(streamed, memory, time);
    const StreamedKeyCache& key = memory.m_KeyCache[curve];
    const float x = time - key.m_Time;
    const float* c = key.m_Coefficients;
    return c[3] + x * (c[2] + x * (c[1] + c[0] * x));
}

float SampleDenseCurve(const DenseClip& dense, uint32_t curve, float time)
{
    uint32_t first = 0, second = 0;
    float fraction = 0.0f;
    if (curve >= dense.m_CurveCount || !DenseFrames(dense, time, first, second, fraction))
        return 0.0f;
    const float a = dense.m_SampleArray[uint64_t(first) * dense.m_CurveCount + curve];
    const float b = dense.m_SampleArray[uint64_t(second) * dense.m_CurveCount + curve];
    return a + fraction * (b - a);
}

float SampleConstantCurve(const ConstantClip& constants, uint32_t curve)
{
    return curve < constants.dataCount && !constants.data.IsNull() ? constants.data[curve] : 0.0f;
}

float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve)
{
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    const uint32_t dense = clip.m_DenseClip.m_CurveCount;
    if (curve < streamed)
        return SampleStreamedCurve(clip.m_StreamedClip, memory, curve, time);
    // The sum is widened so that two large counts can't wrap and send the curve to the wrong part.
    if (uint64_t(curve) < uint64_t(streamed) + dense)
        return SampleDenseCurve(clip.m_DenseClip, curve - streamed, time);
    return SampleConstantCurve(clip.m_ConstantClip, uint32_t(uint64_t(curve) - streamed - dense));
}
} // namespace kinara
