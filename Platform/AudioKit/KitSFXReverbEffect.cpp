/*
 * Mixes a reverb into interleaved audio, one frame at a time. A parameter change recomputes the
 * gains, delays and feedbacks in UpdateDerived, so Process only reads ready values and advances
 * the delay lines and filter states. The factory runs Allocate before handing the effect out,
 * since Process indexes buffers that are sized there. No lock is taken here, so SetParameter and
 * Process must not overlap.
 */
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cmath>
#include <new>

namespace AudioKit
{
namespace
{
// An environment reverb in the classic shape: the mono sum is shelved at the HF and LF references
// by room HF and room LF and scaled by room; early reflections are one tap after the reflections
// delay; the late part, after the reverb delay more, runs through four damped combs and two
// all-passes per output channel (lengths spread between left and right, scaled by density), with
// comb feedback set for the decay time and damping for the decay HF ratio. Levels in millibels.
constexpr int kReverbCombCount = 4;
constexpr int kReverbAllPassCount = 2;
constexpr int kReverbChannels = 2;
constexpr int kReverbCombLengths[kReverbCombCount] = {1116, 1188, 1277, 1356}; // at 44.1 kHz
constexpr int kReverbAllPassLengths[kReverbAllPassCount] = {556, 441};
// The right channel's lines are longer by this many samples at 44.1 kHz. Both channels are fed the
// same mono signal, so without the difference their late parts would be identical.
constexpr int kReverbStereoSpread = 23;
constexpr float kReverbMaxPreDelay = 0.4f; // reflections delay + reverb delay

// A circular delay line. The slot at index holds the oldest sample, which is read and then
// overwritten, so the delay equals length. For combs length may be smaller than the buffer; filter
// is the low-pass state of a comb's feedback and is not used by the all-passes.
struct KitReverbLine
{
    KitVector<float, kMemoryDSPBuffer> buffer;
    uint32_t length = 1;
    uint32_t index = 0;
    float filter = 0.0f;
};

class KitSFXReverbEffect final : public KitEffect
{
  public:
    explicit KitSFXReverbEffect(float sampleRate) : m_SampleRate(sampleRate) {}

    void Allocate()
    {
        const float scale = m_SampleRate / 44100.0f;
        for (int channel = 0; channel < kReverbChannels; ++channel)
        {
            // Combs get room for their longest case, the right channel at full density, so that
            // later density changes never allocate. At 48 kHz the first one gets 1239 + 2 = 1241
            // slots, and its longest length is 1240.
            for (int comb = 0; comb < kReverbCombCount; ++comb)
                m_Combs[channel][comb].buffer.assign(
                    static_cast<size_t>((kReverbCombLengths[comb] + kReverbStereoSpread) * scale) + 2, 0.0f);
            for (int pass = 0; pass < kReverbAllPassCount; ++pass)
            {
                KitReverbLine& line = m_AllPasses[channel][pass];
                line.length = static_cast<uint32_t>(
                                  (kReverbAllPassLengths[pass] + channel * kReverbStereoSpread) * scale) +
                              1;
                line.buffer.assign(line.length, 0.0f);
            }
        }
        m_PreDelay.assign(static_cast<size_t>(kReverbMaxPreDelay * m_SampleRate) + 2, 0.0f);
        // Has to follow the allocations, because comb lengths and pre-delays are bounded by the
        // buffer sizes.
        UpdateDerived();
    }

    void SetParameter(int index, float value) override
    {
        if (index < 0 || index >= 14)
            return;
        m_Parameters[index] = value;
        UpdateDerived();
    }

    void Process(const float* in, float* out, uint32_t frames, int channels) override
    {
        const uint32_t preLength = static_cast<uint32_t>(m_PreDelay.size());
        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            const float* x = in + static_cast<size_t>(frame) * channels;
            float* y = out + static_cast<size_t>(frame) * channels;
            const float mono = channels >= 2 ? 0.5f * (x[0] + x[1]) : x[0];
            // A one-pole low-pass splits the signal at the HF reference. The low part passes
            // unchanged and only the rest is scaled.
            m_HFState += m_HFCoefficient * (mono - m_HFState);
            const float shelvedHF = m_HFState + m_HFGain * (mono - m_HFState);
            // The same split at the LF reference, but here the low part is the one that is scaled.
            m_LFState += m_LFCoefficient * (shelvedHF - m_LFState);
            const float shaped = m_LFGain * m_LFState + (shelvedHF - m_LFState);
            m_PreDelay[m_PreWrite] = shaped * m_RoomGain;
            // Adding preLength keeps the unsigned subtraction from wrapping. With 1000 slots,
            // write position 10 and a delay of 50, slot 960 is read. The current sample is stored
            // first, so a delay of 0 works too.
            const float early =
                m_PreDelay[(m_PreWrite + preLength - m_ReflectionsDelay) % preLength] * m_ReflectionsGain;
            const float lateIn = m_PreDelay[(m_PreWrite + preLength - m_LateDelay) % preLength];
            m_PreWrite = (m_PreWrite + 1) % preLength;

            float wet[kReverbChannels];
            for (int channel = 0; channel < kReverbChannels; ++channel)
            {
                float sum = 0.0f;
                for (int comb = 0; comb < kReverbCombCount; ++comb)
                {
                    KitReverbLine& line = m_Combs[channel][comb];
                    const float delayed = line.buffer[line.index];
                    // The low-pass sits inside the feedback loop, so high frequencies lose more on
                    // each trip and die away sooner than low ones.
                    line.filter = delayed * (1.0f - m_Damping) + line.filter * m_Damping;
                    // A fading tail would otherwise sink into denormal floats, which many
                    // processors handle slowly.
                    if (std::fabs(line.filter) < 1e-20f)
                        line.filter = 0.0f;
                    line.buffer[line.index] = lateIn + line.filter * m_CombFeedback[comb];
                    line.index = line.index + 1 >= line.length ? 0 : line.index + 1;
                    sum += delayed;
                }
                sum *= 1.0f / kReverbCombCount;
                for (int pass = 0; pass < kReverbAllPassCount; ++pass)
                {
                    KitReverbLine& line = m_AllPasses[channel][pass];
                    const float delayed = line.buffer[line.index];
                    // The line stores this stage's input, so the write has to come before sum is
                    // replaced by the stage's output.
                    line.buffer[line.index] = sum + delayed * m_AllPassFeedback;
                    line.index = line.index + 1 >= line.length ? 0 : line.index + 1;
                    sum = delayed - sum;
                }
                wet[channel] = early + sum * m_ReverbGain;
            }
            // Channels past the second get the dry signal alone. Each input sample is read before
            // its output is written, so in and out may be the same buffer.
            for (int channel = 0; channel < channels; ++channel)
                y[channel] = m_DryGain * x[channel] + (channel < kReverbChannels ? wet[channel] : 0.0f);
        }
    }

  private:
    void UpdateDerived()
    {
        const float* p = m_Parameters;
        m_DryGain = KitMillibelsToGain(p[0]);
        m_RoomGain = KitMillibelsToGain(p[1]);
        m_HFGain = KitMillibelsToGain(p[2]);
        m_ReflectionsGain = KitMillibelsToGain(p[5]);
        m_ReverbGain = KitMillibelsToGain(p[7]);
        m_LFGain = KitMillibelsToGain(p[12]);
        // One-pole coefficient for a cutoff at the reference frequency: 5000 Hz at 48 kHz gives 1
        // - exp(-0.654), about 0.48.
        m_HFCoefficient = 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * p[11] / m_SampleRate);
        m_LFCoefficient = 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * p[13] / m_SampleRate);
        const uint32_t preLength = m_PreDelay.empty() ? 1 : static_cast<uint32_t>(m_PreDelay.size());
        // The delays must stay below the buffer size for the index arithmetic in Process, so
        // longer ones wrap around. An empty buffer counts as 1 to avoid a modulo by zero.
        m_ReflectionsDelay = static_cast<uint32_t>(p[6] * m_SampleRate) % preLength;
        m_LateDelay = static_cast<uint32_t>((p[6] + p[8]) * m_SampleRate) % preLength;
        const float scale = m_SampleRate / 44100.0f;
        const float densityScale = 0.6f + 0.4f * (p[10] / 100.0f);
        const float decay = p[3] > 0.1f ? p[3] : 0.1f;
        for (int comb = 0; comb < kReverbCombCount; ++comb)
        {
            const float length = kReverbCombLengths[comb] * scale * densityScale;
            // Feedback that brings the comb down by 60 dB, a factor of 0.001, after decay seconds.
            // A delay of 1116 samples at 44.1 kHz with a decay of 1 s gives about 0.84. Longer
            // combs get less feedback per trip, so all four fade at the same pace.
            m_CombFeedback[comb] = std::pow(10.0f, -3.0f * length / (m_SampleRate * decay));
            for (int channel = 0; channel < kReverbChannels; ++channel)
            {
                KitReverbLine& line = m_Combs[channel][comb];
                const uint32_t wanted =
                    static_cast<uint32_t>(length + channel * kReverbStereoSpread * scale) + 1;
                const uint32_t capacity = static_cast<uint32_t>(line.buffer.size());
                line.length = capacity == 0 ? 1 : (wanted < capacity ? wanted : capacity);
                // A line that has just become shorter may leave the index past its end.
                if (line.index >= line.length)
                    line.index = 0;
            }
        }
        const float ratio = p[4];
        // A ratio of 0.5 gives 0.45. The factor 0.9 keeps damping below 1 at ratio 0, where the
        // low-pass would otherwise stop taking in new samples.
        m_Damping = ratio >= 1.0f ? 0.0f : (1.0f - ratio) * 0.9f;
        m_AllPassFeedback = 0.5f * (p[9] / 100.0f);
    }

    float m_SampleRate;
    // By use: 0 dry level, 1 room, 2 room HF, 3 decay time, 4 decay HF ratio, 5 reflections level,
    // 6 reflections delay, 7 reverb level, 8 reverb delay, 9 all-pass feedback in percent, 10
    // density in percent, 11 HF reference, 12 room LF, 13 LF reference. Times are in seconds and
    // references in hertz.
    float m_Parameters[14] = {0, -10000, 0, 1, 0.5f, -10000, 0.02f, 0, 0.04f, 100, 100, 5000, 0, 250};
    KitReverbLine m_Combs[kReverbChannels][kReverbCombCount];
    KitReverbLine m_AllPasses[kReverbChannels][kReverbAllPassCount];
    KitVector<float, kMemoryDSPBuffer> m_PreDelay;
    uint32_t m_PreWrite = 0;
    uint32_t m_ReflectionsDelay = 0;
    uint32_t m_LateDelay = 0;
    float m_DryGain = 1.0f, m_RoomGain = 0.0f, m_HFGain = 1.0f, m_LFGain = 1.0f;
    float m_ReflectionsGain = 0.0f, m_ReverbGain = 1.0f;
    float m_HFCoefficient = 1.0f, m_LFCoefficient = 0.0f;
    float m_HFState = 0.0f, m_LFState = 0.0f;
    float m_CombFeedback[kReverbCombCount] = {};
    float m_Damping = 0.0f;
    float m_AllPassFeedback = 0.5f;
};
} // namespace

KitEffect* CreateKitSFXReverbEffect(float sampleRate)
{
    KitSFXReverbEffect* reverb = KitNew<KitSFXReverbEffect>(kMemoryDSPBuffer, sampleRate);
    if (reverb == nullptr)
        return nullptr;
    // The vectors report a lack of memory by throwing; callers of this factory see a null pointer
    // for that as well.
    try
    {
        reverb->Allocate();
    }
    catch (const std::bad_alloc&)
    {
        KitDelete(reverb, kMemoryDSPBuffer);
        return nullptr;
    }
    return reverb;
}
} // namespace AudioKit
