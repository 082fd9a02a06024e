/*
 * Thickens the signal by mixing it with three delayed copies whose delays swing slowly. Each frame
 * first works out the three delays from one shared phase, then writes the input into a circular
 * line and reads the taps back from it. The write index and phase move on once per frame and
 * persist between blocks. The line must be allocated before any processing, which the factory sees
 * to before it returns the effect.
 */
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cmath>
#include <new>

namespace AudioKit
{
namespace
{
// Three taps of the input, each delayed by delay x (1 + depth sin(2 pi rate t + phase)) with the
// phases a third of a turn apart, read with linear interpolation and mixed with the dry signal.
constexpr float kChorusMaxDelayMs = 200.0f; // 100 ms at full depth
constexpr int kChorusLineChannels = 2;      // the kit mixes in stereo; further channels pass through

class KitChorusEffect final : public KitEffect
{
  public:
    explicit KitChorusEffect(float sampleRate) : m_SampleRate(sampleRate)
    {
        // The spare frames leave room for the interpolation's second sample. At 48000 Hz this
        // gives 9600 + 4 = 9604 frames.
        m_Capacity = static_cast<uint32_t>(std::ceil(kChorusMaxDelayMs * sampleRate / 1000.0f)) + 4;
    }

    // Kept apart from the constructor so that the factory can catch a failed allocation and still
    // delete the object properly.
    void Allocate() { m_Line.assign(static_cast<size_t>(m_Capacity) * kChorusLineChannels, 0.0f); }

    void SetParameter(int index, float value) override
    {
        switch (index)
        {
        case 0:
            m_Dry = value;
            break;
        case 1:
        case 2:
        case 3:
            m_Wet[index - 1] = value;
            break;
        case 4:
            // The delay is kept as a fraction of frames, not rounded: 40 ms at 48000 Hz is 1920
            // frames.
            m_DelayFrames = value * m_SampleRate / 1000.0;
            break;
        case 5:
            m_Rate = value;
            break;
        case 6:
            m_Depth = value;
            break;
        default:
            break;
        }
    }

    void Process(const float* in, float* out, uint32_t frames, int channels) override
    {
        const int used = channels < kChorusLineChannels ? channels : kChorusLineChannels;
        const double phaseStep = 2.0 * M_PI * m_Rate / m_SampleRate;
        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            double delays[3];
            for (int tap = 0; tap < 3; ++tap)
            {
                const double d =
                    m_DelayFrames * (1.0 + m_Depth * std::sin(m_Phase + tap * (2.0 * M_PI / 3.0)));
                // At least one frame of delay keeps the later of the two interpolated samples no
                // newer than the one just written; the upper limit keeps both inside the line's
                // history.
                delays[tap] = d < 1.0 ? 1.0 : (d > m_Capacity - 3 ? m_Capacity - 3 : d);
            }
            for (int channel = 0; channel < channels; ++channel)
            {
                const size_t at = static_cast<size_t>(frame) * channels + channel;
                const float x = in[at];
                if (channel >= used)
                {
                    out[at] = x;
                    continue;
                }
                // The input is stored before the taps are read, because a delay of one frame
                // touches this slot.
                m_Line[static_cast<size_t>(m_Write) * kChorusLineChannels + channel] = x;
                double wet = 0.0;
                for (int tap = 0; tap < 3; ++tap)
                {
                    // Adding the capacity keeps the position positive for the unsigned conversion.
                    // With capacity 9604, write index 10 and delay 100.25 it is 9513.75, so the
                    // result lies three quarters of the way from sample 9513 to 9514.
                    const double position = m_Write + m_Capacity - delays[tap];
                    const uint32_t whole = static_cast<uint32_t>(position);
                    const double fraction = position - whole;
                    const float a =
                        m_Line[static_cast<size_t>(whole % m_Capacity) * kChorusLineChannels + channel];
                    const float b =
                        m_Line[static_cast<size_t>((whole + 1) % m_Capacity) * kChorusLineChannels + channel];
                    wet += m_Wet[tap] * (a + (b - a) * fraction);
                }
                out[at] = static_cast<float>(m_Dry * x + wet);
            }
            m_Write = (m_Write + 1) % m_Capacity;
            m_Phase += phaseStep;
            // One subtraction is enough as long as a step is shorter than a full turn.
            if (m_Phase > 2.0 * M_PI)
                m_Phase -= 2.0 * M_PI;
        }
    }

  private:
    double m_SampleRate;
    uint32_t m_Capacity;
    uint32_t m_Write = 0;
    double m_Phase = 0.0;
    float m_Dry = 0.5f;
    float m_Wet[3] = {0.5f, 0.5f, 0.5f};
    double m_DelayFrames = 0.0;
    double m_Rate = 0.8;
    double m_Depth = 0.03;
    KitVector<float, kMemoryDSPBuffer> m_Line;
};
} // namespace

KitEffect* CreateKitChorusEffect(float sampleRate)
{
    KitChorusEffect* chorus = KitNew<KitChorusEffect>(kMemoryDSPBuffer, sampleRate);
    if (chorus == nullptr)
        return nullptr;
    try
    {
        chorus->Allocate();
    }
    catch (const std::bad_alloc&)
    {
        // The effect is complete apart from its line, so it is deleted the normal way.
        KitDelete(chorus, kMemoryDSPBuffer);
        return nullptr;
    }
    return chorus;
}
} // namespace AudioKit
