/*
 * Wraps the kit's DSP type 6: CheckConsistency limits the delay, decay and mix levels, and
 * UpdateParameters sends them on unclamped.
 */
#include "Runtime/Audio/AudioEchoFilter.h"

#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioEchoFilter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioEchoFilter)

AudioEchoFilter::AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    SetDSPType(6);
}

AudioEchoFilter::~AudioEchoFilter() = default;

void AudioEchoFilter::Reset()
{
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = 1.0f;
    m_DryMix = 1.0f;
}

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // Unsigned, so a negative number stored here wraps to a huge one and ends at 5000; 7 becomes
    // 10.
    m_Delay = m_Delay < 10 ? 10 : (m_Delay > 5000 ? 5000 : m_Delay);
    m_DecayRatio = ClampAudioFilterValue(m_DecayRatio, 0.0f, 1.0f);
    m_WetMix = ClampAudioFilterValue(m_WetMix, 0.0f, 1.0f);
    m_DryMix = ClampAudioFilterValue(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::UpdateParameters()
{
    SetDSPParameter(0, static_cast<float>(m_Delay));
    SetDSPParameter(1, m_DecayRatio);
    // Index 2 is not sent and keeps the DSP's own value; dry goes before wet here.
    SetDSPParameter(3, m_DryMix);
    SetDSPParameter(4, m_WetMix);
}
