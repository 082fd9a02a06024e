/*
 * Plays one main sound and any number of overlapping one-shots for a game object, and keeps their
 * kit channels in step with the source's settings. Channels feed a dry group, which runs through a
 * wet group carrying the object's filters, or past it when effects are bypassed, into one of the
 * manager's groups. Setters store a limited value and push it to the live channels. The manager
 * schedules, pauses and steps the source, and finds it again from a channel's user data. When the
 * last channel ends, the filters are disconnected and the source leaves the manager's list.
 */
#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(AudioSource, kConcreteClass, &AudioSource::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(AudioSource)

namespace
{
// Below the lower bound, or not a number: the lower bound.
float ClampSourceValue(float value, float lower, float upper)
{
    if (!(value >= lower))
        return lower;
    return value > upper ? upper : value;
}

float AtLeastSourceValue(float value, float lower)
{
    // Written as a negated comparison so that NaN also becomes the lower bound. There is no upper
    // bound.
    return !(value >= lower) ? lower : value;
}

// A curve without keys gets the default key(s); a single key's value is kept in 0..1.
void CheckSourceCurve(AnimationCurve& curve, float firstValue, bool secondKey)
{
    if (curve.GetKeyCount() == 0)
    {
        curve.AddKey(KeyframeTpl<float>(0.0f, firstValue));
        if (secondKey)
            curve.AddKey(KeyframeTpl<float>(1.0f, 0.0f));
    }
    else if (curve.GetKeyCount() == 1)
    {
        // The key is a copy, so the limited value only takes effect by removing the old key and
        // adding the new one. Curves with two or more keys are left as they are.
        KeyframeTpl<float> key = curve.GetKey(0);
        key.value = ClampSourceValue(key.value, 0.0f, 1.0f);
        curve.RemoveKeys(0, 1);
        curve.AddKey(key);
    }
}

// Outside its keys the curve holds its end value: with keys at 0 and 1, a time of 1.5 is evaluated
// at 1. No keys give 0, and a single key gives its value at every time.
float EvaluateSourceCurve(const AnimationCurve& curve, float t)
{
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    const std::pair<float, float> range = curve.GetRange();
    return curve.Evaluate(std::clamp(t, range.first, range.second));
}

// The built-in filters among the game object's components, in component order.
std::vector<AudioFilter*> BuiltInFilters(GameObject* gameObject)
{
    std::vector<AudioFilter*> filters;
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
        if (Component* component = gameObject->GetComponentAtIndex(i);
            component != nullptr && component->IsDerivedFrom(AudioFilter::kClassID))
            filters.push_back(static_cast<AudioFilter*>(component));
    return filters;
}

AudioKit::Vector ToKitVector(const Vector3f& v)
{
    return AudioKit::Vector{v.x, v.y, v.z};
}
} // namespace

namespace
{
// A component added to the game object may be a filter: it joins at once.
void AudioSourceDidAddComponent(Object* receiver, int, MessageData&)
{
    static_cast<AudioSource*>(receiver)->ReattachFilters();
}
} // namespace

// Registers for added components of any kind; the handler does not look at which one came, it
// simply has the source attach its filters again.
void AudioSource::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidAddComponent, &AudioSourceDidAddComponent,
                                 kComponentClassID);
}

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    // The kit is only called on the main thread: a source made on the loading thread gets its
    // groups when it finishes loading.
    if (mode == kCreateObjectDefault && GetAudioManager() != nullptr)
        ApplyParameters();
}

// Channels are stopped before the one-shot records and groups go, because a one-shot channel's
// user data points into its record and the channels play into the dry group. The played script
// filter is looked up by its DSP rather than through the components, and told that no source plays
// it any more.
AudioSource::~AudioSource()
{
    // The game object's other components may be gone already: only the source's own kit objects.
    if (m_PlayedDSP != nullptr)
        if (AudioManager* manager = GetAudioManager())
            if (AudioCustomFilter* filter = manager->FindScriptFilter(m_PlayedDSP))
                filter->SetPlayingSource(nullptr);
    m_Channel.stop();
    for (auto& oneShot : m_OneShots)
        oneShot->channel.stop();
    m_OneShots.clear();
    if (m_DryGroup != nullptr)
        m_DryGroup->release();
    if (m_WetGroup != nullptr)
        m_WetGroup->release();
    if (AudioManager* manager = GetAudioManager())
        manager->RemoveSource(this);
}

void AudioSource::Reset()
{
    Super::Reset();
    m_AudioClip = nullptr;
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    // Emptying the curves lets CheckConsistency put the default keys back: rolloff from 1 at 0 to
    // 0 at 1, a constant 1 for the pan level and a constant 0 for the spread.
    m_RolloffCustomCurve.RemoveKeys(0, m_RolloffCustomCurve.GetKeyCount());
    m_PanLevelCustomCurve.RemoveKeys(0, m_PanLevelCustomCurve.GetKeyCount());
    m_SpreadCustomCurve.RemoveKeys(0, m_SpreadCustomCurve.GetKeyCount());
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = ClampSourceValue(m_Volume, 0.0f, 1.0f);
    m_Pitch = ClampSourceValue(m_Pitch, -3.0f, 3.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_DopplerLevel = ClampSourceValue(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = AtLeastSourceValue(m_MinDistance, 0.0f);
    // Uses the minimum limited just above. With both distances at 0 the maximum becomes 0.000001,
    // which keeps it usable as a divisor when Update3D turns a distance into a fraction.
    m_MaxDistance = AtLeastSourceValue(m_MaxDistance, m_MinDistance + 0.000001f);
    CheckSourceCurve(m_RolloffCustomCurve, 1.0f, true);
    CheckSourceCurve(m_PanLevelCustomCurve, 1.0f, false);
    CheckSourceCurve(m_SpreadCustomCurve, 0.0f, false);
}

void AudioSource::FinishLoading(int mode)
{
    const bool active = IsActiveInHierarchy();
    if (active)
        ApplyChannelGroups();
    ApplyParameters();
    // Starts the movement tracking at the loaded place, so that the first velocity is not measured
    // from an unrelated earlier position.
    if (active && (mode & (0x1 | 0x4 | 0x8)) != 0)
        m_LastPosition = GetSourcePosition();
    Super::FinishLoading(mode);
}

// Releases the source's two groups once the base class has deactivated it. The pointers must
// become null, since that is how ApplyChannelGroups knows to create new groups at the next play.
void AudioSource::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    AudioManager* manager = GetAudioManager();
    for (AudioKit::ChannelGroup* group : {m_DryGroup, m_WetGroup})
        if (group != nullptr)
        {
            const int result = group->release();
            if (manager != nullptr)
                manager->CheckResult(result, "");
        }
    m_DryGroup = m_WetGroup = nullptr;
}

void AudioSource::RegisterWithManager()
{
    // A source that already sounds is not restarted when it is registered again.
    if (m_PlayOnAwake && !IsPlaying() && IsActiveInHierarchy() && GetEnabled())
        Play(0.0);
}

void AudioSource::UnregisterFromManager()
{
    // Leaving the managers ends the one-shots as well as the main sound.
    Stop(true);
}

Vector3f AudioSource::GetSourcePosition() const
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// True while the manager is paused, unless this source is set to ignore that pause. Starts and
// resumes ask this before letting a channel run.
bool AudioSource::PausedByManager() const
{
    const AudioManager* manager = GetAudioManager();
    return manager != nullptr && manager->IsPaused() && !m_IgnoreListenerPause;
}

// Creates the two groups when missing and connects them according to the bypass settings. It can
// be repeated at will: existing groups are kept and only hooked up again, so a changed flag takes
// effect here. Without a kit system, or when either group could not be made, nothing is routed.
void AudioSource::ApplyChannelGroups()
{
    AudioManager* manager = GetAudioManager();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr)
        return;
    if (m_DryGroup == nullptr)
        manager->CheckResult(system->createChannelGroup("Dry Group", &m_DryGroup), "");
    if (m_WetGroup == nullptr)
        manager->CheckResult(system->createChannelGroup("Wet Group", &m_WetGroup), "");
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    // Two flags choose among four parent groups: bypassing listener effects picks a NoFX group,
    // and ignoring the listener volume picks its IgnoreVolume variant. With neither set the parent
    // is kGroupFXUseVolume.
    const AudioManager::ChannelGroupIndex parentIndex =
        m_BypassListenerEffects
            ? (m_IgnoreListenerVolume ? AudioManager::kGroupNoFXIgnoreVolume
                                      : AudioManager::kGroupNoFXUseVolume)
            : (m_IgnoreListenerVolume ? AudioManager::kGroupFXIgnoreVolume : AudioManager::kGroupFXUseVolume);
    AudioKit::ChannelGroup* parent = manager->GetChannelGroup(parentIndex);
    // Bypassing hangs the dry group straight under the parent, so the sound does not pass the wet
    // group and its filters. Otherwise the path is dry, wet, parent.
    if (m_BypassEffects)
        manager->CheckResult(parent->addGroup(m_DryGroup), "");
    else
    {
        manager->CheckResult(m_WetGroup->addGroup(m_DryGroup), "");
        manager->CheckResult(parent->addGroup(m_WetGroup), "");
    }
    // Only the built-in filters: a script filter the source plays as its sound stays audible.
    for (AudioFilter* filter : BuiltInFilters(GetGameObject()))
        if (AudioKit::DSP* dsp = filter->GetDSP())
            dsp->setActive(!m_BypassEffects);
    AudioKit::ReverbChannelProperties reverb;
    // Bypassing the zones sets the room level to -10000, the lowest a reverb zone accepts, for the
    // main channel and the one-shots alike.
    reverb.room = m_BypassReverbZones ? -10000 : 0;
    m_Channel.setReverbProperties(&reverb);
    for (auto& oneShot : m_OneShots)
        oneShot->channel.setReverbProperties(&reverb);
}

// Collects the DSPs of the object's filters in component order. The first flag decides whether
// missing script filters and their DSPs are made, the second whether built-in filters may make
// theirs; with both false only what exists is returned, so a clean-up does not create anything.
// Filters without a DSP are skipped.
std::vector<AudioKit::DSP*> AudioSource::GatherFilterDSPs(bool create, bool makeBuiltIn)
{
    std::vector<AudioKit::DSP*> dsps;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return dsps;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        if (component != nullptr && component->IsDerivedFrom(AudioFilter::kClassID))
        {
            AudioFilter* filter = static_cast<AudioFilter*>(component);
            if (AudioKit::DSP* dsp = makeBuiltIn ? filter->GetDSP() : filter->GetExistingDSP())
                dsps.push_back(dsp);
        }
        else if (HasAudioFilterRead(component))
        {
            AudioManager* manager = GetAudioManager();
            MonoBehaviour& script = *static_cast<MonoBehaviour*>(component);
            AudioCustomFilter* filter = manager == nullptr ? nullptr
                                        : create           ? manager->CreateAudioCustomFilter(script)
                                                           : manager->FindScriptFilterOf(script);
            AudioKit::DSP* dsp = filter == nullptr ? nullptr
                                 : create          ? filter->GetOrCreateDSP()
                                                   : filter->GetDSP();
            if (dsp != nullptr)
            {
                // Bypassed while the component is out of its managers (MonoBehaviour's audio hook).
                dsp->setBypass(!script.IsAddedToManager());
                dsps.push_back(dsp);
            }
        }
    }
    return dsps;
}

// Puts the object's filters into the wet group. Each DSP is first taken out of wherever it is
// connected, because an earlier play may have left it in the chain, and is then added in component
// order.
void AudioSource::AttachFilters()
{
    AudioManager* manager = GetAudioManager();
    if (m_WetGroup == nullptr || manager == nullptr)
        return;
    for (AudioKit::DSP* dsp : GatherFilterDSPs(true))
    {
        // A script filter played as the sound itself is the channel's source and must not also sit
        // in the chain behind it.
        if (dsp == m_PlayedDSP)
            continue;
        manager->CheckResult(dsp->remove(), "");
        manager->CheckResult(m_WetGroup->addDSP(dsp), "");
    }
}

// Disconnects the filters but does not release them, so the next play can attach the same DSPs.
void AudioSource::RemoveFilterDSPs()
{
    if (AudioManager* manager = GetAudioManager())
        for (AudioKit::DSP* dsp : GatherFilterDSPs(false, false))
            manager->CheckResult(dsp->remove(), "");
}

// Runs one function on the main channel, with scale 1, and on each one-shot with its own volume
// scale. It takes a plain function pointer, so the lambdas passed in cannot capture and read the
// settings from the source argument instead.
void AudioSource::ForEachChannel(void (*apply)(AudioKit::Channel& channel, float scale,
                                               const AudioSource& source))
{
    if (!m_Channel.IsNull())
        apply(m_Channel, 1.0f, *this);
    for (auto& oneShot : m_OneShots)
        apply(oneShot->channel, oneShot->volumeScale, *this);
}

// Sends the stored settings to the live channels through the setters, which limit them again. It
// has to run after a new channel is stored in the source, because the setters reach only the main
// channel and the listed one-shots. The minimum distance goes before the maximum, which is bounded
// by it.
void AudioSource::ApplyParameters()
{
    SetConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    ApplyChannelGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = m_AudioClip;
    if (clip != nullptr && !m_Channel.IsNull())
        m_Channel.setMode(clip->Is3D() ? AudioKit::kMode3D : AudioKit::kMode2D);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = ClampSourceValue(volume, 0.0f, 1.0f);
    // A one-shot's scale multiplies the source volume: volume 0.5 with a scale of 0.8 plays at
    // 0.4.
    ForEachChannel([](AudioKit::Channel& channel, float scale, const AudioSource& source)
                   { channel.setVolume(source.m_Volume * scale); });
}

void AudioSource::SetPitch(float pitch)
{
    // Infinity and NaN are refused with an error and the old pitch stays; a finite value is stored
    // as given.
    if (std::isinf(pitch))
    {
        ErrorStringObject("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!",
                          GetInstanceID());
        return;
    }
    if (std::isnan(pitch))
    {
        ErrorStringObject("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!",
                          GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    ForEachChannel(
        [](AudioKit::Channel& channel, float, const AudioSource& source)
        {
            AudioKit::Sound* sound = nullptr;
            float frequency = 0.0f;
            // The pitch is applied to the sound's default frequency, not the channel's current
            // one, so repeated calls do not add up: 44100 at pitch 1.5 is always 66150. A channel
            // that has no sound to ask keeps its frequency.
            if (channel.getCurrentSound(&sound) == AudioKit::kOK && sound != nullptr &&
                sound->getDefaults(&frequency, nullptr) == AudioKit::kOK)
                channel.setFrequency(frequency * source.m_Pitch);
        });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([](AudioKit::Channel& channel, float, const AudioSource& source)
                   { channel.setPriority(source.m_Priority); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = AtLeastSourceValue(distance, 0.0f);
    ForEachChannel([](AudioKit::Channel& channel, float, const AudioSource& source)
                   { channel.set3DMinMaxDistance(source.m_MinDistance, source.m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    // Not below the current minimum: asking for 5 with a minimum of 10 stores 10.
    m_MaxDistance = AtLeastSourceValue(distance, m_MinDistance);
    ForEachChannel([](AudioKit::Channel& channel, float, const AudioSource& source)
                   { channel.set3DMinMaxDistance(source.m_MinDistance, source.m_MaxDistance); });
}

void AudioSource::SetPan(float pan)
{
    m_Pan = ClampSourceValue(pan, -1.0f, 1.0f);
    ForEachChannel([](AudioKit::Channel& channel, float, const AudioSource& source)
                   { channel.setPan(source.m_Pan); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = ClampSourceValue(level, 0.0f, 5.0f);
    ForEachChannel([](AudioKit::Channel& channel, float, const AudioSource& source)
                   { channel.set3DDopplerLevel(source.m_DopplerLevel); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    // Looping belongs to the main channel only. One-shots are held at no loop, since they leave
    // the list only when they stop playing.
    m_Channel.setMode(loop ? AudioKit::kModeLoopNormal : AudioKit::kModeLoopOff);
    for (auto& oneShot : m_OneShots)
        oneShot->channel.setMode(AudioKit::kModeLoopOff);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([](AudioKit::Channel& channel, float, const AudioSource& source)
                   { channel.setMute(source.m_Mute); });
}

void AudioSource::SetConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    m_ConeInsideAngle = insideAngle;
    m_ConeOutsideAngle = outsideAngle;
    m_ConeOutsideVolume = ClampSourceValue(outsideVolume, 0.0f, 1.0f);
    ForEachChannel(
        [](AudioKit::Channel& channel, float, const AudioSource& source)
        {
            channel.set3DConeSettings(source.m_ConeInsideAngle, source.m_ConeOutsideAngle,
                                      source.m_ConeOutsideVolume);
        });
}

void AudioSource::SetIgnoreListenerVolume(bool ignore)
{
    if (ignore == m_IgnoreListenerVolume)
        return;
    m_IgnoreListenerVolume = ignore;
    ApplyChannelGroups();
}

// Setting the clip already in place changes nothing and lets it play on. A different clip first
// ends the main sound and the one-shots.
void AudioSource::SetAudioClip(AudioClip* clip)
{
    if (m_AudioClip == PPtr<AudioClip>(clip))
        return;
    Stop(true);
    m_AudioClip = clip;
}

// Starts the main sound, or resumes it when its channel is paused. It returns silently without a
// manager, with audio disabled or with a clip that is not ready, and logs a warning for a disabled
// source. Without a clip it tries to play a script filter.
void AudioSource::Play(double delay)
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!GetEnabled() || !IsActiveInHierarchy())
    {
        ReportLogMessage("Can not play a disabled audio source", 0, __FILE__, __LINE__, kLogModeWarning,
                         GetInstanceID());
        return;
    }
    ApplyChannelGroups();
    AudioClip* clip = m_AudioClip;
    if (clip != nullptr && !clip->IsReadyToPlay())
        return;
    if (!m_Channel.IsNull())
    {
        m_Channel.setChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel.getPaused(&paused) == AudioKit::kOK && paused)
        {
            // A resume of a channel the manager paused.
            ApplyParameters();
            const bool stayPaused = PausedByManager();
            m_Channel.setPaused(stayPaused);
            if (clip != nullptr)
                m_Channel.setMode(clip->Is3D() ? AudioKit::kMode3D : AudioKit::kMode2D);
            manager->MoveSource(this, stayPaused);
            return;
        }
        // A main sound that is already running starts over; one-shots keep sounding.
        Stop(false);
    }
    if (clip != nullptr)
        m_Channel = clip->CreateChannel();
    else if (!PlayScriptFilter())
        return;
    if (m_Channel.IsNull())
        return;
    // The channel is fully set up before it is let run further down: group, filters, settings and
    // place first, so that the first samples are already right.
    m_Channel.setChannelGroup(m_DryGroup);
    AttachFilters();
    // An untagged pointer marks the main channel; one-shots store theirs with the lowest bit set,
    // and FromChannel tells them apart by it.
    m_Channel.setUserData(this);
    ApplyParameters();
    Update3D(m_Channel);
    m_Channel.setPosition(0, AudioKit::kTimeUnitPCM);
    manager->ScheduleSource(this, delay);
    // Clears a pause left by the manager, so IsPlaying also counts a delayed start that is still
    // waiting as playing.
    m_OwnPaused = false;
    // A delayed start waits paused until the manager has set its start clock.
    const bool paused = PausedByManager();
    m_Channel.setPaused(paused || delay != 0.0);
    manager->MoveSource(this, paused);
}

void AudioSource::ApplyScheduledStart(uint64_t startClock)
{
    // The kit takes the 64-bit clock as two halves, high first: 4294967301 is sent as 1 and 5. The
    // flag below lets ResumeForManager move the start after a pause.
    m_Channel.setDelay(AudioKit::kDelayDSPClockStart, static_cast<uint32_t>(startClock >> 32),
                       static_cast<uint32_t>(startClock));
    m_HasScheduledStart = true;
}

// Plays the first filter on the game object as if it were the clip. Returns false when there are
// no filters, when the first one is a built-in filter or when the kit refuses to play it.
bool AudioSource::PlayScriptFilter()
{
    AudioManager* manager = GetAudioManager();
    const std::vector<AudioKit::DSP*> dsps = GatherFilterDSPs(true);
    if (manager == nullptr || dsps.empty())
        return false;
    // Only script filters are found by their DSP, so null means that the first filter is a
    // built-in one, which cannot make sound by itself.
    AudioCustomFilter* filter = manager->FindScriptFilter(dsps.front());
    if (filter == nullptr)
    {
        WarningString(
            FormatString("Only custom filters can be played. Please add a custom filter or an audioclip to "
                         "the audiosource (%s).",
                         GetGameObject()->GetName()));
        return false;
    }
    filter->SetPlayingSource(this);
    m_PlayedDSP = dsps.front();
    // Taken out of any chain first, since it is about to be the channel's source. The channel
    // starts paused and Play lets it run once it is set up.
    manager->CheckResult(m_PlayedDSP->remove(), "");
    if (!manager->CheckResult(
            manager->GetSystem()->playDSP(AudioKit::kChannelFree, m_PlayedDSP, true, &m_Channel), ""))
        return false;
    manager->CheckResult(m_Channel.setMode(AudioKit::kMode3D), "");
    return true;
}

// Ends the main sound and, on request, the one-shots. It may be called when nothing plays.
// Scheduled times are forgotten, and a played script filter is detached from the source and the
// kit so that it can serve as an ordinary effect at the next play.
void AudioSource::Stop(bool stopOneShots)
{
    m_HasScheduledStart = m_HasScheduledEnd = false;
    m_Channel.stop();
    // A null handle is how the rest of the class recognises that there is no main sound.
    m_Channel = AudioKit::Channel();
    if (m_PlayedDSP != nullptr)
    {
        if (AudioManager* manager = GetAudioManager())
        {
            if (AudioCustomFilter* filter = manager->FindScriptFilter(m_PlayedDSP))
                filter->SetPlayingSource(nullptr);
            manager->CheckResult(m_PlayedDSP->remove(), "");
        }
        m_PlayedDSP = nullptr;
    }
    if (stopOneShots)
    {
        for (auto& oneShot : m_OneShots)
            oneShot->channel.stop();
        m_OneShots.clear();
    }
    LeaveManagerWhenSilent();
}

// Does nothing while the main channel or a one-shot remains, because one-shots still need the
// filters in the wet group. After the last one, the filters are disconnected and the manager stops
// listing the source.
void AudioSource::LeaveManagerWhenSilent()
{
    if (!m_OneShots.empty() || !m_Channel.IsNull())
        return;
    RemoveFilterDSPs();
    if (AudioManager* manager = GetAudioManager())
        manager->UnlistSource(this);
}

// Ends whichever sound owns the given channel. The main channel goes through Stop, which leaves
// the one-shots alone; a one-shot is stopped and its record erased. An unknown channel ends
// nothing.
void AudioSource::DropChannel(AudioKit::Channel channel)
{
    if (channel == m_Channel)
    {
        Stop(false);
        return;
    }
    for (auto it = m_OneShots.begin(); it != m_OneShots.end(); ++it)
        if ((*it)->channel == channel)
        {
            (*it)->channel.stop();
            m_OneShots.erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            break;
        }
    LeaveManagerWhenSilent();
}

// Plays a clip over whatever already sounds, on a channel of its own. A null clip, a missing
// manager or disabled audio ends it silently, and a disabled source logs a warning.
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || manager->IsAudioDisabled() || clip == nullptr)
        return;
    if (!GetEnabled() || !IsActiveInHierarchy())
    {
        ReportLogMessage("Can not play a disabled audio source", 0, __FILE__, __LINE__, kLogModeWarning,
                         GetInstanceID());
        return;
    }
    ApplyChannelGroups();
    // The record lives on the heap because the channel keeps its address: the list may grow and
    // move its pointers, but the record stays where it is until it is erased.
    auto record = std::make_unique<OneShot>(OneShot{clip->CreateChannel(), clip, volumeScale, this});
    if (record->channel.IsNull())
        return;
    AttachFilters();
    // The record's alignment leaves the lowest bit of its address free, so setting it marks the
    // pointer as a one-shot: 0x1000 is stored as 0x1001.
    record->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(record.get()) | 1u));
    if (m_DryGroup != nullptr)
        record->channel.setChannelGroup(m_DryGroup);
    const AudioKit::Vector position = ToKitVector(GetSourcePosition()), still{};
    // Placed at the source with no velocity before it sounds, as the next update may come later.
    record->channel.set3DAttributes(&position, &still);
    // The handle is copied because the record pointer is moved into the list on the next line, and
    // the channel still has to be released from its pause.
    AudioKit::Channel channel = record->channel;
    m_OneShots.push_back(std::move(record));
    // Only after the record is in the list do the setters reach the new channel, including its
    // scaled volume.
    ApplyParameters();
    channel.setPaused(PausedByManager());
    manager->MoveSource(this, false);
}

// A channel paused for another reason than PauseForManager, such as a delayed start, still counts
// as playing. After PauseForManager it counts only if the kit reports it playing and not paused. A
// null or no longer valid channel does not play.
bool AudioSource::IsPlaying() const
{
    bool paused = false;
    if (m_Channel.IsNull())
        return false;
    // The kit is asked through a copy of the handle, because this method is const.
    AudioKit::Channel channel = m_Channel;
    if (channel.getPaused(&paused) != AudioKit::kOK)
        return false;
    if (!m_OwnPaused)
        return true;
    bool playing = false;
    return channel.isPlaying(&playing) == AudioKit::kOK && playing && !paused;
}

void AudioSource::PauseForManager()
{
    // Only a sound that counts as playing is marked, so the mark tells IsPlaying that this pause
    // came from the manager. One-shots are paused in any case.
    if (IsPlaying())
    {
        m_OwnPaused = true;
        m_Channel.setPaused(true);
    }
    SetOneShotsPaused(true);
}

// Lets the main channel run again and moves its scheduled start and end by the length of the
// pause, since the DSP clock ran on meanwhile. A start at 96000 after a pause of 48000 moves to
// 144000. One-shots are resumed separately, through SetOneShotsPaused.
void AudioSource::ResumeForManager(uint64_t pausedTime)
{
    m_OwnPaused = false;
    m_Channel.setPaused(PausedByManager());
    if (m_HasScheduledStart || m_HasScheduledEnd)
        for (AudioKit::DelayType type : {AudioKit::kDelayDSPClockStart, AudioKit::kDelayDSPClockEnd})
        {
            uint32_t high = 0, low = 0;
            if (m_Channel.getDelay(type, &high, &low) != AudioKit::kOK)
                continue;
            const uint64_t clock = (static_cast<uint64_t>(high) << 32) | low;
            // Zero means that no time was set; moving it would turn it into a real one.
            if (clock == 0)
                continue;
            const uint64_t moved = clock + pausedTime;
            m_Channel.setDelay(type, static_cast<uint32_t>(moved >> 32), static_cast<uint32_t>(moved));
        }
}

void AudioSource::SetOneShotsPaused(bool paused)
{
    for (auto& oneShot : m_OneShots)
        oneShot->channel.setPaused(paused);
}

// Gives the gain from 0 to 1 for a listener at this distance, by the source's rolloff mode. An
// unknown mode, or a range that would divide by zero, leaves it at 1.
float AudioSource::CalculateRolloff(float distance) const
{
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
    {
        float d = distance;
        const AudioManager* manager = GetAudioManager();
        const float scale = manager != nullptr ? manager->m_RolloffScale : 1.0f;
        // The manager's scale stretches only the part beyond the minimum distance. With a minimum
        // of 1 and a distance of 4, scale 1 gives 1/4, while scale 2 turns 4 into 7 and gives 1/7.
        // Inside the minimum the quotient exceeds 1 and is cut to 1 at the end.
        if (d > m_MinDistance && scale != 1.0f)
            d = m_MinDistance + scale * (d - m_MinDistance);
        gain = m_MinDistance / std::max(d, 0.000001f);
        break;
    }
    case kRolloffLinear:
        // Falls from 1 at the minimum to 0 at the maximum: with 0 and 500, a distance of 125 gives
        // 0.75.
        if (m_MaxDistance - m_MinDistance > 0.0f)
            gain = (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
        break;
    case kRolloffCustom:
        // The curve runs over the fraction of the maximum distance, not over the distance itself.
        if (m_MaxDistance > 0.0f)
            gain = EvaluateSourceCurve(m_RolloffCustomCurve, distance / m_MaxDistance);
        break;
    default:
        break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

// Finds the source that owns a channel, or null when the handle is no longer valid or carries no
// user data. A set lowest bit means a one-shot record; the bit must be cleared before the address
// is used. This relies on a record outliving its channel's use, which is why channels are stopped
// before records are erased.
AudioSource* AudioSource::FromChannel(AudioKit::Channel channel)
{
    void* userData = nullptr;
    if (channel.getUserData(&userData) != AudioKit::kOK || userData == nullptr)
        return nullptr;
    const uintptr_t bits = reinterpret_cast<uintptr_t>(userData);
    if ((bits & 1u) != 0)
        return reinterpret_cast<const OneShot*>(bits & ~uintptr_t(1))->source;
    return static_cast<AudioSource*>(userData);
}

// Mode 0 means not chosen yet, so the game object is asked and the answer kept. Mode 2 steps the
// source here and mode 1 in FixedUpdate, so a source is never stepped by both.
void AudioSource::Update()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == 2)
        UpdateSource();
}

void AudioSource::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == 1)
        UpdateSource();
}

void AudioSource::UpdateSource()
{
    if (!GetEnabled() || !IsActiveInHierarchy())
        return;
    // One-shots that have ended, or whose channel is no longer valid, are dropped here; erase
    // hands back the next record, so the iterator moves only for those kept.
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        bool playing = false;
        if ((*it)->channel.isPlaying(&playing) == AudioKit::kOK && playing && Update3D((*it)->channel))
            ++it;
        else
        {
            (*it)->channel.stop();
            it = m_OneShots.erase(it);
        }
    }
    bool paused = false;
    if (!m_Channel.IsNull())
    {
        // An invalid handle means that the kit has ended the channel. The handle is cleared so
        // that the source no longer counts as playing and can leave the manager below.
        if (m_Channel.getPaused(&paused) == AudioKit::kErrInvalidHandle)
        {
            m_HasScheduledStart = m_HasScheduledEnd = false;
            m_Channel = AudioKit::Channel();
        }
        else if (!paused)
            Update3D(m_Channel);
    }
    LeaveManagerWhenSilent();
}

// Sends place, movement and distance-based settings to one channel. False means only that the
// handle is no longer valid, which makes UpdateSource drop a one-shot; a source without a
// transform still returns true.
bool AudioSource::Update3D(AudioKit::Channel channel)
{
    bool playing = false;
    if (channel.isPlaying(&playing) == AudioKit::kErrInvalidHandle)
        return false;
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    if (transform == nullptr)
        return true;
    const Vector3f position = transform->GetPosition();
    // A rigid body's own velocity; else the movement since the last update.
    Vector3f velocity;
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || !physics->GetRigidbodyVelocity(*GetGameObject(), velocity))
    {
        const TimeManager* time = GetTimeManagerPtr();
        velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    }
    Vector3f euler(0.0f, 0.0f, 0.0f);
    QuaternionToEuler(euler, transform->GetRotation());
    const Vector3f cone = Magnitude(euler) > 0.00001f ? Normalize(euler) : Vector3f(0.0f, 0.0f, 0.0f);
    const AudioKit::Vector kitCone = ToKitVector(cone), kitPosition = ToKitVector(position),
                           kitVelocity = ToKitVector(velocity);
    channel.set3DConeOrientation(&kitCone);
    channel.set3DAttributes(&kitPosition, &kitVelocity);
    const AudioManager* manager = GetAudioManager();
    if (const AudioListener* listener = manager != nullptr ? manager->GetActiveListener() : nullptr)
    {
        // The distance to the listener as a fraction of the maximum, the time at which the curves
        // are read: 125 of 500 is 0.25. Beyond the maximum the curves hold their last value.
        const float t = Magnitude(position - listener->GetLastPosition()) / m_MaxDistance;
        channel.set3DPanLevel(EvaluateSourceCurve(m_PanLevelCustomCurve, t));
        // The curve's 0 to 1 becomes an angle, so 0.5 spreads over 180 degrees. It is left alone
        // when the source has no clip.
        if (m_AudioClip.GetInstanceID() != 0)
            channel.set3DSpread(360.0f * EvaluateSourceCurve(m_SpreadCustomCurve, t));
        GameObject* gameObject = GetGameObject();
        if (AudioLowPassFilter* lowPass = static_cast<AudioLowPassFilter*>(
                gameObject->FindComponentDerivedFrom(AudioLowPassFilter::kClassID));
            lowPass != nullptr && lowPass->m_LowpassLevelCustomCurve.GetKeyCount() > 1)
        {
            lowPass->m_CutoffFrequency =
                22000.0f - 21990.0f * EvaluateSourceCurve(lowPass->m_LowpassLevelCustomCurve, t);
            lowPass->UpdateParameters();
        }
    }
    m_LastPosition = position;
    return true;
}

// Gives back the source's kit objects while the source itself lives on. Stopping comes first, so
// that no channel still uses the filters or groups released after it.
void AudioSource::ReleaseForShutdown()
{
    Stop(true);
    for (AudioFilter* filter : BuiltInFilters(GetGameObject()))
        filter->ReleaseDSP();
    if (m_DryGroup != nullptr)
        m_DryGroup->release();
    if (m_WetGroup != nullptr)
        m_WetGroup->release();
    // Null pointers keep the destructor from releasing the groups a second time.
    m_DryGroup = m_WetGroup = nullptr;
}
