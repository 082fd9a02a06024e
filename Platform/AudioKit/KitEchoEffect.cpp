/*
 * Repeats the signal after a fixed delay, each repeat scaled by the decay. A circular line holds
 * the input plus the decayed feedback, and each frame reads its oldest entry before overwriting
 * the current one. Setting the delay is what creates the line, so a new effect has none until
 * parameter 0 arrives. With no line, processing falls back to the dry signal.
 */
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cmath>
#include <new>

namespace AudioKit
{
namespace
{
// A feedback delay: out = dry x + wet d, where d is the line's output delay frames ago and the
// line takes x + decay d. The line holds the delay of the first two channels (the kit mixes in
// stereo; further channels pass through) and is made anew, silent, when the delay changes.
constexpr float kEchoMaxDelayMs = 5000.0f;
constexpr int kEchoLineChannels = 2;

class KitEchoEffect final : public KitEffect
{
  public:
    explicit KitEchoEffect(float sampleRate) : m_SampleRate(sampleRate)
    {
        m_MaxDelay = static_cast<uint32_t>(std::ceil(kEchoMaxDelayMs * sampleRate / 1000.0f));
    }

    void Allocate()
    {
        // One frame more than the delay keeps the read and write slots apart. With a delay of 3
        // and capacity 4, writing slot 0 reads slot 1, which was written three frames ago.
        m_Capacity = m_Delay + 1;
        m_Line.assign(static_cast<size_t>(m_Capacity) * kEchoLineChannels, 0.0f);
        m_Write = 0;
    }

    void SetParameter(int index, float value) override
    {
        switch (index)
        {
        case 0:
        {
            // Adding a half rounds to the nearest frame; 500 ms at 48000 Hz gives 24000.
            uint32_t delay = static_cast<uint32_t>(value * m_SampleRate / 1000.0f + 0.5f);
            delay = delay < 1 ? 1 : (delay > m_MaxDelay ? m_MaxDelay : delay);
            // Setting the same delay again keeps the line, and with it the echoes still sounding.
            if (delay != m_Delay)
            {
                m_Delay = delay;
                try
                {
                    Allocate();
                }
                catch (const std::bad_alloc&)
                {
                    // An empty line is the sign Process checks for, so a failed allocation
                    // silences the echo but not the sound.
                    m_Line.clear();
                }
            }
            break;
        }
        case 1:
            m_Decay = value;
            break;
        case 3:
            m_Dry = value;
            break;
        case 4:
            m_Wet = value;
            break;
        default:
            break;
        }
    }

    void Process(const float* in, float* out, uint32_t frames, int channels) override
    {
        if (m_Line.empty())
        {
            for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i)
                out[i] = m_Dry * in[i];
            return;
        }
        const int used = channels < kEchoLineChannels ? channels : kEchoLineChannels;
        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            const uint32_t readAt = (m_Write + m_Capacity - m_Delay) % m_Capacity;
            for (int channel = 0; channel < channels; ++channel)
            {
                const size_t at = static_cast<size_t>(frame) * channels + channel;
                const float x = in[at];
                if (channel >= used)
                {
                    out[at] = x;
                    continue;
                }
                const float delayed = m_Line[static_cast<size_t>(readAt) * kEchoLineChannels + channel];
                // With a decay of 0.5, a single sample of 1 comes back as 1, 0.5, 0.25 and so on,
                // one delay apart.
                m_Line[static_cast<size_t>(m_Write) * kEchoLineChannels + channel] = x + m_Decay * delayed;
                out[at] = m_Dry * x + m_Wet * delayed;
            }
            m_Write = (m_Write + 1) % m_Capacity;
        }
    }

  private:
    float m_SampleRate;
    uint32_t m_MaxDelay;
    uint32_t m_Capacity = 0;
    uint32_t m_Write = 0;
    // Clamped delays are at least 1, so the first one set always differs from this and builds the
    // line.
    uint32_t m_Delay = 0;
    float m_Decay = 0.5f;
    float m_Dry = 1.0f;
    float m_Wet = 1.0f;
    KitVector<float, kMemoryDSPBuffer> m_Line;
};
} // namespace

KitEffect* CreateKitEchoEffect(float sampleRate)
{
    KitEchoEffect* echo = KitNew<KitEchoEffect>(kMemoryDSPBuffer, sampleRate);
    return echo;
}
} // namespace AudioKit
