/*
 * Wraps the kit's DSP type 8 and feeds it one level as parameter 0; UpdateParameters does not
 * clamp, so CheckConsistency has to run first.
 */
#include "Runtime/Audio/AudioDistortionFilter.h"

#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioDistortionFilter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioDistortionFilter)

AudioDistortionFilter::AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    SetDSPType(8);
}

AudioDistortionFilter::~AudioDistortionFilter() = default;

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // For example 1.7 becomes 1, and a NaN becomes 0.
    m_DistortionLevel = ClampAudioFilterValue(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::UpdateParameters()
{
    SetDSPParameter(0, m_DistortionLevel);
}
