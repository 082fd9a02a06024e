/*
 * Keeps the chorus settings within their limits and hands them to the DSP chosen in the
 * constructor. UpdateParameters sends the fields as they stand, so values written directly need
 * CheckConsistency first.
 */
#include "Runtime/Audio/AudioChorusFilter.h"

#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioChorusFilter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioChorusFilter)

AudioChorusFilter::AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    SetDSPType(12);
}

AudioChorusFilter::~AudioChorusFilter() = default;

void AudioChorusFilter::Reset()
{
    Super::Reset();
    m_DryMix = 0.5f;
    m_WetMix1 = 0.5f;
    m_WetMix2 = 0.5f;
    m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryMix = ClampAudioFilterValue(m_DryMix, 0.0f, 1.0f);
    m_WetMix1 = ClampAudioFilterValue(m_WetMix1, 0.0f, 1.0f);
    m_WetMix2 = ClampAudioFilterValue(m_WetMix2, 0.0f, 1.0f);
    m_WetMix3 = ClampAudioFilterValue(m_WetMix3, 0.0f, 1.0f);
    // The delay's lower bound is 0.1, unlike the 0 of the other settings.
    m_Delay = ClampAudioFilterValue(m_Delay, 0.1f, 100.0f);
    m_Rate = ClampAudioFilterValue(m_Rate, 0.0f, 20.0f);
    m_Depth = ClampAudioFilterValue(m_Depth, 0.0f, 1.0f);
}

void AudioChorusFilter::UpdateParameters()
{
    // The first argument is the DSP's parameter index, so these numbers must not follow a
    // reordering of the fields.
    SetDSPParameter(0, m_DryMix);
    SetDSPParameter(1, m_WetMix1);
    SetDSPParameter(2, m_WetMix2);
    SetDSPParameter(3, m_WetMix3);
    SetDSPParameter(4, m_Delay);
    SetDSPParameter(5, m_Rate);
    SetDSPParameter(6, m_Depth);
}
