/*
 * Keeps a kit 3D reverb in step with a scene component. The preset number picks either a standard
 * kit record or the stored values; the result is copied back into the stored values and sent to
 * the kit. Registering creates or reactivates the kit reverb and lists the zone with the manager,
 * unregistering only silences and unlists it, and destruction releases it. A null kit reverb means
 * there is nothing to drive, and the methods that send to it then return early.
 */
#include "Runtime/Audio/AudioReverbZone.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(AudioReverbZone, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioReverbZone)

namespace
{
int32_t ClampZoneLevel(int32_t value, int32_t lower, int32_t upper)
{
    return std::clamp(value, lower, upper);
}
} // namespace

AudioReverbZone::AudioReverbZone(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    // The default preset's record replaces the member initialisers, so a new zone's stored values
    // already agree with its preset number.
    SyncPresetFields();
}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    // The manager holds a pointer to this zone, so it must be taken off the list before the memory
    // goes.
    if (AudioManager* manager = GetAudioManager())
        manager->RemoveReverbZone(this);
}

void AudioReverbZone::Reset()
{
    Super::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    SyncPresetFields();
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    m_MinDistance = ClampAudioFilterValue(m_MinDistance, 0.0f, 3.4e38f);
    // The minimum is limited first because it is the lower bound here: a minimum of 20 with a
    // maximum of 5 gives 20 and 20.
    m_MaxDistance = ClampAudioFilterValue(m_MaxDistance, m_MinDistance, 3.4e38f);
    m_ReverbPreset = std::clamp(m_ReverbPreset, 0, kUserPreset);
    m_Room = ClampZoneLevel(m_Room, -10000, 0);
    m_RoomHF = ClampZoneLevel(m_RoomHF, -10000, 0);
    m_DecayTime = ClampAudioFilterValue(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = ClampAudioFilterValue(m_DecayHFRatio, 0.1f, 2.0f);
    m_Reflections = ClampZoneLevel(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = ClampAudioFilterValue(m_ReflectionsDelay, 0.0f, 0.3f);
    m_Reverb = ClampZoneLevel(m_Reverb, -10000, 2000);
    m_ReverbDelay = ClampAudioFilterValue(m_ReverbDelay, 0.0f, 0.1f);
    m_HFReference = ClampAudioFilterValue(m_HFReference, 1000.0f, 20000.0f);
    m_RoomRolloffFactor = ClampAudioFilterValue(m_RoomRolloffFactor, 0.0f, 10.0f);
    m_Diffusion = ClampAudioFilterValue(m_Diffusion, 0.0f, 100.0f);
    m_Density = ClampAudioFilterValue(m_Density, 0.0f, 100.0f);
    m_LFReference = ClampAudioFilterValue(m_LFReference, 20.0f, 1000.0f);
    m_RoomLF = ClampZoneLevel(m_RoomLF, -10000, 0);
}

// A preset with a kit record is copied whole, and the stored values play no part. Otherwise the
// record is filled by position, so the order below must match the declaration of ReverbProperties;
// the literals fill the fields for which the zone stores no value.
void AudioReverbZone::BuildReverbProperties(int preset, AudioKit::ReverbProperties& out) const
{
    if (const AudioKit::ReverbProperties* standard = AudioKit::GetReverbPreset(preset))
    {
        out = *standard;
        return;
    }
    out = AudioKit::ReverbProperties{0,
                                     -1,
                                     1.0f,
                                     m_Room,
                                     m_RoomHF,
                                     m_RoomLF,
                                     m_DecayTime,
                                     m_DecayHFRatio,
                                     1.0f,
                                     m_Reflections,
                                     m_ReflectionsDelay,
                                     m_Reverb,
                                     m_ReverbDelay,
                                     0.25f,
                                     0.0f,
                                     m_HFReference,
                                     m_LFReference,
                                     m_Diffusion,
                                     m_Density,
                                     AudioKit::kReverbDefaultFlags};
}

// Works through a local record: a kit preset replaces the stored levels and times, while the user
// preset reads them into the record and writes the same values back.
void AudioReverbZone::SyncPresetFields()
{
    AudioKit::ReverbProperties properties;
    BuildReverbProperties(m_ReverbPreset, properties);
    m_Room = properties.room;
    m_RoomHF = properties.roomHF;
    m_DecayTime = properties.decayTime;
    m_DecayHFRatio = properties.decayHFRatio;
    m_Reflections = properties.reflections;
    m_ReflectionsDelay = properties.reflectionsDelay;
    m_Reverb = properties.reverb;
    m_ReverbDelay = properties.reverbDelay;
    m_HFReference = properties.hfReference;
    m_Diffusion = properties.diffusion;
    m_Density = properties.density;
    m_LFReference = properties.lfReference;
    m_RoomLF = properties.roomLF;
    m_RoomRolloffFactor = 0.0f;
}

// The preset is expanded after the base class has finished and before anything is sent, so loaded
// values that disagree with a kit preset never reach the kit. A zone without a kit reverb gets its
// settings later, from InitReverb.
void AudioReverbZone::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    SyncPresetFields();
    ApplyReverb();
}

// Sends the place and the sound properties together. Call it after a change of preset or stored
// values, because Update repeats only the position and distances.
void AudioReverbZone::ApplyReverb()
{
    if (m_KitReverb == nullptr)
        return;
    // Without a game object or transform the reverb sits at the origin.
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const AudioKit::Vector kitPosition{position.x, position.y, position.z};
    m_KitReverb->set3DAttributes(&kitPosition, m_MinDistance, m_MaxDistance);
    AudioKit::ReverbProperties properties;
    BuildReverbProperties(m_ReverbPreset, properties);
    m_KitReverb->setProperties(&properties);
}

void AudioReverbZone::InitReverb()
{
    AudioManager* manager = GetAudioManager();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr)
        return;
    // A zone that was registered before still has its kit reverb, so it is reused and only made
    // active again.
    if (m_KitReverb == nullptr && !manager->CheckResult(system->createReverb(&m_KitReverb), ""))
    {
        // Null is what the other methods test for, so a failed creation must not leave anything
        // else here.
        m_KitReverb = nullptr;
        return;
    }
    m_KitReverb->setActive(true);
    ApplyReverb();
    system->update();
}

void AudioReverbZone::ReleaseReverb()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->release();
    // Makes a second release do nothing and lets InitReverb create a new reverb later.
    m_KitReverb = nullptr;
}

// Picks up a moved object and changed distances; the properties are not sent again.
void AudioReverbZone::Update()
{
    if (m_KitReverb == nullptr)
        return;
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const AudioKit::Vector kitPosition{position.x, position.y, position.z};
    m_KitReverb->set3DAttributes(&kitPosition, m_MinDistance, m_MaxDistance);
}

// The zone joins the manager's list even when no kit reverb could be made; its Update then does
// nothing.
void AudioReverbZone::RegisterWithManager()
{
    InitReverb();
    if (AudioManager* manager = GetAudioManager())
        manager->AddReverbZone(this);
}

void AudioReverbZone::UnregisterFromManager()
{
    // Only switched off, not released, so that registering again can reuse it.
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(false);
    if (AudioManager* manager = GetAudioManager())
        manager->RemoveReverbZone(this);
}
