#pragma once
// The output stage: every mixed block passes a peak limiter on its way to the output, so that
// however many voices sum, what is heard stays below full scale and is never clipped. Below the
// ceiling the block passes unchanged (a gain of exactly 1); above it one gain for both channels
// falls at once to what keeps the peak at the ceiling, holds while the peak lasts and comes back
// smoothly, so a loud passage is turned down rather than flattened. A sample that is not a
// number (a user DSP's fault) leaves as silence and does not touch the gain.

#include <cstdint>

namespace AudioKit
{
// The highest level the output reaches: -1 dBFS.
constexpr float kKitOutputCeiling = 0.891251f;
// A peak holds the gain for 20 ms (a bass wave's period), and so does every later peak that
// comes within 10 % of it, so a steady wave keeps one gain; after that the gain returns with a
// time constant of 150 ms.
constexpr double kKitLimiterHoldSeconds = 0.020;
constexpr float kKitLimiterHoldShare = 0.9f;
constexpr double kKitLimiterReleaseSeconds = 0.150;

struct KitOutputLimiter
{
    float envelope = 0.0f;   // the held peak the gain follows
    float release = 0.0f;    // the envelope's factor per frame once the hold is over
    uint32_t holdFrames = 0; // frames a new peak holds
    uint32_t holdLeft = 0;
};

// Unlimited, with the times at this output rate.
void ResetKitOutputLimiter(KitOutputLimiter& limiter, int sampleRate);
// Limits count interleaved stereo frames in place.
void LimitKitOutput(KitOutputLimiter& limiter, float* frames, uint32_t count);
} // namespace AudioKit
