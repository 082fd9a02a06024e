/*
 * Creates the kit DSP on demand from the type a subclass sets, and ties its bypass to the
 * component being enabled. Parameters reach a DSP only once it exists, so registering makes it
 * first, then sends them.
 */
#include "Runtime/Audio/AudioFilter.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioFilter, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(AudioFilter)

float ClampAudioFilterValue(float value, float lower, float upper)
{
    // Written as a negation because NaN fails every comparison; a plain "value < lower" would let
    // it through.
    if (!(value >= lower))
        return lower;
    return value > upper ? upper : value;
}

AudioFilter::AudioFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

AudioFilter::~AudioFilter()
{
    ReleaseDSP();
}

void AudioFilter::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    UpdateParameters();
}

AudioKit::DSP* AudioFilter::GetDSP()
{
    // A failed creation leaves null, so the next call tries again.
    if (m_DSP == nullptr)
        InitDSP();
    return m_DSP;
}

void AudioFilter::InitDSP()
{
    if (m_DSP != nullptr || m_DSPType == kNoDSPType)
        return;
    AudioManager* manager = GetAudioManager();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr)
        return;
    if (system->createDSPByType(static_cast<AudioKit::DSPType>(m_DSPType), &m_DSP) != AudioKit::kOK)
    {
        m_DSP = nullptr;
        return;
    }
    m_DSP->setBypass(!GetEnabled());
    m_DSP->setUserData(this);
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP != nullptr)
        m_DSP->release();
    // Cleared so that GetDSP makes a new DSP after the audio system was shut down.
    m_DSP = nullptr;
}

void AudioFilter::SetDSPParameter(int index, float value)
{
    if (m_DSP != nullptr)
        m_DSP->setParameter(index, value);
}

void AudioFilter::RegisterWithManager()
{
    if (GetDSP() == nullptr)
        return;
    // Sent before the bypass is lifted, so the effect does not start with the DSP's defaults.
    UpdateParameters();
    m_DSP->setBypass(false);
}

void AudioFilter::UnregisterFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}
