/*
 * Feeds a kit reverb DSP from stored settings. Resetting or loading fills the members and the
 * consistency check limits them; the parameter update then lets a standard preset overwrite them
 * before it sends them to the DSP by index. The preset number therefore decides whether the stored
 * values or the kit's record are heard, and whatever a preset writes stays in the members
 * afterwards.
 */
#include "Runtime/Audio/AudioReverbFilter.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioReverbFilter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioReverbFilter)

AudioReverbFilter::AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    // Tells the base class which kind of kit DSP to use. The parameter numbers in UpdateParameters
    // belong to this type, so the two must change together.
    SetDSPType(AudioKit::kDSPTypeSFXReverb);
}

AudioReverbFilter::~AudioReverbFilter() = default;

void AudioReverbFilter::Reset()
{
    Super::Reset();
    m_DryLevel = 0.0f;
    m_Room = 0.0f;
    m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = 100.0f;
    m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0.0f;
    m_ReverbPreset = kUserPreset;
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryLevel = ClampAudioFilterValue(m_DryLevel, -10000.0f, 0.0f);
    m_Room = ClampAudioFilterValue(m_Room, -10000.0f, 0.0f);
    m_RoomHF = ClampAudioFilterValue(m_RoomHF, -10000.0f, 0.0f);
    m_DecayTime = ClampAudioFilterValue(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = ClampAudioFilterValue(m_DecayHFRatio, 0.1f, 2.0f);
    m_ReflectionsLevel = ClampAudioFilterValue(m_ReflectionsLevel, -10000.0f, 1000.0f);
    m_ReverbLevel = ClampAudioFilterValue(m_ReverbLevel, -10000.0f, 2000.0f);
    m_ReverbDelay = ClampAudioFilterValue(m_ReverbDelay, 0.0f, 0.1f);
    m_Diffusion = ClampAudioFilterValue(m_Diffusion, 0.0f, 100.0f);
    m_Density = ClampAudioFilterValue(m_Density, 0.0f, 100.0f);
    m_HFReference = ClampAudioFilterValue(m_HFReference, 20.0f, 20000.0f);
    m_RoomLF = ClampAudioFilterValue(m_RoomLF, -10000.0f, 0.0f);
    m_LFReference = ClampAudioFilterValue(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::UpdateParameters()
{
    // A number without a kit record gives null, and the stored values go out as they are. With a
    // record the members themselves are overwritten, so a later return to the user preset starts
    // from the last preset's values. The dry level is not taken from the record and stays as set.
    if (const AudioKit::ReverbProperties* preset = AudioKit::GetReverbPreset(m_ReverbPreset))
    {
        m_Room = static_cast<float>(preset->room);
        m_RoomHF = static_cast<float>(preset->roomHF);
        m_RoomLF = static_cast<float>(preset->roomLF);
        m_DecayTime = preset->decayTime;
        m_DecayHFRatio = preset->decayHFRatio;
        m_ReflectionsLevel = static_cast<float>(preset->reflections);
        m_ReverbLevel = static_cast<float>(preset->reverb);
        m_ReverbDelay = preset->reverbDelay;
        m_HFReference = preset->hfReference;
        m_LFReference = preset->lfReference;
        m_Diffusion = preset->diffusion;
        m_Density = preset->density;
    }
    // The index is the kit's numbering for this DSP type, not the order used in Reset: the
    // low-frequency room level, for instance, is 12 and follows the high-frequency reference.
    SetDSPParameter(0, m_DryLevel);
    SetDSPParameter(1, m_Room);
    SetDSPParameter(2, m_RoomHF);
    SetDSPParameter(3, m_DecayTime);
    SetDSPParameter(4, m_DecayHFRatio);
    SetDSPParameter(5, m_ReflectionsLevel);
    SetDSPParameter(6, m_ReflectionsDelay);
    SetDSPParameter(7, m_ReverbLevel);
    SetDSPParameter(8, m_ReverbDelay);
    SetDSPParameter(9, m_Diffusion);
    SetDSPParameter(10, m_Density);
    SetDSPParameter(11, m_HFReference);
    SetDSPParameter(12, m_RoomLF);
    SetDSPParameter(13, m_LFReference);
}
