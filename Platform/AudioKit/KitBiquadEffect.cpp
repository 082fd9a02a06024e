/*
 * Filters interleaved audio with one recursive second-order section per channel. A parameter
 * change stores the value and recomputes the five coefficients at once, so the sample loop only
 * multiplies and adds. The last two inputs and outputs of each channel live in the object between
 * calls, which lets a signal cut into blocks come out the same as one long block.
 */
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cmath>

namespace AudioKit
{
namespace
{
// A second-order low- or high-pass (the audio-EQ cookbook's biquads). The resonance scales the
// Butterworth Q: 1 is maximally flat, higher values peak at the cutoff. The cutoff stays below
// 0.49 of the sample rate.
class KitBiquadEffect final : public KitEffect
{
  public:
    KitBiquadEffect(bool highPass, float sampleRate) : m_HighPass(highPass), m_SampleRate(sampleRate) {}

    void SetParameter(int index, float value) override
    {
        if (index == 0)
            m_Cutoff = value;
        else if (index == 1)
            m_Resonance = value;
        else
            return;
        UpdateCoefficients();
    }

    void Process(const float* in, float* out, uint32_t frames, int channels) override
    {
        for (int channel = 0; channel < channels && channel < kKitMaxChannels; ++channel)
        {
            // The history is worked on in locals and stored back after the block; the order is x1,
            // x2, y1, y2.
            double x1 = m_State[channel][0], x2 = m_State[channel][1];
            double y1 = m_State[channel][2], y2 = m_State[channel][3];
            for (uint32_t frame = 0; frame < frames; ++frame)
            {
                const size_t at = static_cast<size_t>(frame) * channels + channel;
                // The input is read before the output slot is written, so filtering a buffer in
                // place works.
                const double x = in[at];
                const double y = m_B0 * x + m_B1 * x1 + m_B2 * x2 - m_A1 * y1 - m_A2 * y2;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                out[at] = static_cast<float>(y);
            }
            m_State[channel][0] = x1;
            m_State[channel][1] = x2;
            // Denormals would slow the filter to a crawl once the input falls silent.
            m_State[channel][2] = std::fabs(y1) < 1e-20 ? 0.0 : y1;
            m_State[channel][3] = std::fabs(y2) < 1e-20 ? 0.0 : y2;
        }
    }

  private:
    void UpdateCoefficients()
    {
        // At 44100 Hz the limit is 21609, so a requested cutoff of 22000 is computed as 21609.
        const double nyquistLimit = 0.49 * m_SampleRate;
        const double cutoff = m_Cutoff < nyquistLimit ? m_Cutoff : nyquistLimit;
        const double w0 = 2.0 * M_PI * cutoff / m_SampleRate;
        // The resonance must not be zero, since q divides in the next step.
        const double q = M_SQRT1_2 * m_Resonance;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double cosW0 = std::cos(w0);
        const double a0 = 1.0 + alpha;
        if (m_HighPass)
        {
            m_B0 = (1.0 + cosW0) / 2.0 / a0;
            m_B1 = -(1.0 + cosW0) / a0;
        }
        else
        {
            m_B0 = (1.0 - cosW0) / 2.0 / a0;
            m_B1 = (1.0 - cosW0) / a0;
        }
        m_B2 = m_B0;
        m_A1 = -2.0 * cosW0 / a0;
        m_A2 = (1.0 - alpha) / a0;
    }

    bool m_HighPass;
    double m_SampleRate;
    double m_Cutoff = 5000.0;
    double m_Resonance = 1.0;
    // These start values pass the signal through unchanged until the first parameter is set.
    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    double m_State[kKitMaxChannels][4] = {};
};
} // namespace

KitEffect* CreateKitBiquadEffect(bool highPass, float sampleRate)
{
    return KitNew<KitBiquadEffect>(kMemoryDSPBuffer, highPass, sampleRate);
}
} // namespace AudioKit
