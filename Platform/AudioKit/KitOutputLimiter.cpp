/*
 * Limits interleaved stereo float frames in place, using a peak envelope that rises at once, holds
 * for a while and then decays. The reset turns the sample rate into a per-frame release factor and
 * a hold count, and the limiter stores envelope and hold back so that gain runs on smoothly from
 * one block to the next.
 */
#include "Platform/AudioKit/Internal/KitOutputLimiter.h"

#include <cmath>

namespace AudioKit
{
void ResetKitOutputLimiter(KitOutputLimiter& limiter, int sampleRate)
{
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    limiter.envelope = 0.0f;
    // Applied once per frame, this factor brings the envelope down to 1/e, about 37%, after
    // kKitLimiterReleaseSeconds.
    limiter.release = static_cast<float>(std::exp(-1.0 / (kKitLimiterReleaseSeconds * rate)));
    limiter.holdFrames = static_cast<uint32_t>(kKitLimiterHoldSeconds * rate);
    limiter.holdLeft = 0;
}

void LimitKitOutput(KitOutputLimiter& limiter, float* frames, uint32_t count)
{
    float envelope = limiter.envelope;
    uint32_t holdLeft = limiter.holdLeft;
    for (uint32_t i = 0; i < count; ++i)
    {
        float& left = frames[i * 2];
        float& right = frames[i * 2 + 1];
        // An infinite peak would stay in the envelope for good, so such a frame is silenced and
        // leaves envelope and hold as they were.
        if (!std::isfinite(left) || !std::isfinite(right))
        {
            left = right = 0.0f;
            continue;
        }
        const float peak = std::fmax(std::fabs(left), std::fabs(right));
        if (peak >= envelope * kKitLimiterHoldShare)
        {
            envelope = std::fmax(envelope, peak);
            holdLeft = limiter.holdFrames;
        }
        else if (holdLeft > 0)
            --holdLeft;
        else
            envelope = std::fmax(envelope * limiter.release, peak);
        // The envelope is never below the frame's peak, so the frame ends at the ceiling at most.
        if (envelope > kKitOutputCeiling)
        {
            const float gain = kKitOutputCeiling / envelope;
            left *= gain;
            right *= gain;
        }
    }
    limiter.envelope = envelope;
    limiter.holdLeft = holdLeft;
}
} // namespace AudioKit
