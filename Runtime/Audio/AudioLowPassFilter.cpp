/*
 * Wraps the kit's DSP type 3 and keeps the distance curve filled with at least one key, so that it
 * has a level to give.
 */
#include "Runtime/Audio/AudioLowPassFilter.h"

#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioLowPassFilter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioLowPassFilter)

AudioLowPassFilter::AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    SetDSPType(3);
}

AudioLowPassFilter::~AudioLowPassFilter() = default;

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    // Emptied so that CheckConsistency seeds it again from the cutoff just reset.
    m_LowpassLevelCustomCurve.RemoveKeys(0, m_LowpassLevelCustomCurve.GetKeyCount());
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_CutoffFrequency = ClampAudioFilterValue(m_CutoffFrequency, 10.0f, 22000.0f);
    m_LowpassResonanceQ = ClampAudioFilterValue(m_LowpassResonanceQ, 1.0f, 10.0f);
    // Uses the clamped cutoff, so the level stays within 0 and 1: 5000 gives about 0.773, which
    // 22000 - 21990 x level turns back into about 5008.
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddKey(KeyframeTpl<float>(0.0f, 1.0f - m_CutoffFrequency / 22000.0f));
}

void AudioLowPassFilter::UpdateParameters()
{
    SetDSPParameter(0, m_CutoffFrequency);
    SetDSPParameter(1, m_LowpassResonanceQ);
}
