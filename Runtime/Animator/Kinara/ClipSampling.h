#pragma once
// A state's normalized time to a clip's local time, and the curves of a muscle clip sampled at
// that time: streamed cubics through a key cache that moves forward with time, dense frames
// with a linear blend, constants copied. Single curves read through the same cache.

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstdint>

namespace kinara
{
struct Clip;
struct ClipMuscleConstant;
struct ConstantClip;
struct DenseClip;
struct StreamedClip;

// The key a streamed curve holds at the cached time: its frame's time and c0..c3.
struct StreamedKeyCache
{
    float m_Time = 0.0f;
    float m_Coefficients[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(StreamedKeyCache) == 20);

// Per clip slot, kept between frames.
struct ClipMemory
{
    StreamedKeyCache* m_KeyCache = nullptr;
    uint32_t m_StreamedCount = 0;
    float m_CachedTime;
    // The word of the first frame later than the cached time.
    uint32_t m_Position = 0;
    uint32_t m_ConstantCount = 0;
    // How often a time earlier than the cached one restarted the stream.
    uint32_t m_Rescans = 0;

    ClipMemory();
};

struct ClipOutput
{
    uint32_t m_Count = 0;
    float* m_Values = nullptr;
};

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(uint32_t valueCount, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// Looping: the fraction of state time + cycle offset (its whole part the loop count);
// otherwise the state time clamped to [0, 1]. Reverse then takes 1 minus it. Returns the time
// in seconds between start and stop.
float ComputeClipTime(float stateTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      bool reverse, float& normalizedTime, float& loopCount);

// Applies the frames up to the time; a time before the cached one restarts from the first
// frame. Never reads past the stream's words; keys of curves past the cache are skipped.
void SeekStreamedClip(const Clip& clip, ClipMemory& memory, float time);
// Streamed curves, then dense, then constant, at most the output's count.
void SampleClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);

// One curve by its index over all three parts; 0 for an index past them.
float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve);
float SampleStreamedCurve(const StreamedClip& streamed, ClipMemory& memory, uint32_t curve, float time);
float SampleDenseCurve(const DenseClip& dense, uint32_t curve, float time);
float SampleConstantCurve(const ConstantClip& constants, uint32_t curve);
} // namespace kinara
