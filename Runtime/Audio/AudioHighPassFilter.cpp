/*
 * Wraps the kit's DSP type 5, with the cutoff as parameter 0 and the resonance as parameter 1,
 * both limited in CheckConsistency before they are sent.
 */
#include "Runtime/Audio/AudioHighPassFilter.h"

#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioHighPassFilter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioHighPassFilter)

AudioHighPassFilter::AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    SetDSPType(5);
}

AudioHighPassFilter::~AudioHighPassFilter() = default;

void AudioHighPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // For example 5 becomes 10 and 30000 becomes 22000; a NaN gives the lower bound.
    m_CutoffFrequency = ClampAudioFilterValue(m_CutoffFrequency, 10.0f, 22000.0f);
    m_HighpassResonanceQ = ClampAudioFilterValue(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::UpdateParameters()
{
    SetDSPParameter(0, m_CutoffFrequency);
    SetDSPParameter(1, m_HighpassResonanceQ);
}
