/*
 * Owns the kit's system and the lists of sources, listeners, reverb zones and script filters that
 * live on it. Loading starts the system: output and speaker mode first, then callbacks and the
 * tree of channel groups. Each frame Update starts scheduled sources, updates the listed objects
 * and then the kit. Shutdown makes the holders of kit handles drop them before the system closes,
 * and a reload builds them again. Pausing keeps count of the clock time lost, which moves later
 * scheduled starts.
 */
#include "Runtime/Audio/AudioManager.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioOutputSettings.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/WWWAudioFile.h"
#include "Runtime/Core/CommandLine/CommandLine.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS(AudioManager, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioManager)

namespace
{
constexpr int kAudioManagerChannels = 100;
constexpr uint32_t kAudioManagerStreamBuffer = 64000;
// A requested mode with this value is used even when the driver reports a lower one.
constexpr int kAudioManagerKeptSpeakerMode = 7;
// In the order of the group indices, since InitAudioSystem names group i with entry i.
const char* const kAudioManagerGroupNames[AudioManager::kGroupCount] = {"FX_IgnoreVol", "FX_UseVol",
                                                                        "NoFX_IgnoreVol", "NoFX_UseVol"};

// Looks at the low 16 bits of the kit's type alone; types without a label of their own share the
// general one. Allocation, reallocation and freeing go through this same mapping, so a block is
// freed under the label it was allocated with as long as the kit passes the same type.
MemoryLabel AudioKitMemoryLabel(uint32_t type)
{
    switch (type & 0xFFFF)
    {
    case AudioKit::kMemoryStreamFile:
    case AudioKit::kMemoryStreamDecode:
        return MemoryLabel::AudioKitStream;
    case AudioKit::kMemorySampleData:
        return MemoryLabel::AudioKitSample;
    case AudioKit::kMemoryDSPBuffer:
        return MemoryLabel::AudioKitExtraDSP;
    default:
        return MemoryLabel::AudioKit;
    }
}

void* AudioKitAllocate(uint32_t size, uint32_t type)
{
    return AllocateWithLabel(size, 16, AudioKitMemoryLabel(type));
}

void* AudioKitReallocate(void* pointer, uint32_t size, uint32_t type)
{
    return ReallocateWithLabel(pointer, size, 16, AudioKitMemoryLabel(type));
}

void AudioKitFree(void* pointer, uint32_t type)
{
    FreeWithLabel(pointer, AudioKitMemoryLabel(type));
}

// From the kit's thread: only kit calls here.
AudioKit::Result OnAudioDeviceListChanged(AudioKit::System* system, AudioKit::SystemCallbackType type, void*,
                                          void*)
{
    if (type != AudioKit::kSystemCallbackDeviceListChanged)
        return AudioKit::kOK;
    // With no driver left there is nothing to switch to, so the event is dropped. Otherwise driver
    // 0 is selected, whichever was in use before.
    int drivers = 0;
    if (system->getNumDrivers(&drivers) != AudioKit::kOK || drivers < 1)
        return AudioKit::kOK;
    const AudioKit::Result result = system->setDriver(0);
    if (result != AudioKit::kOK)
        ErrorString(FormatString(
            "Default audio device was changed, but the audio system failed to initialize it (%s). This may "
            "be "
            "because the audio device that Vorna was started on and the device switched to have different "
            "sampling rates or speaker configurations. To get sound back you can either adjust the sampling "
            "rate "
            "on the new device (on Windows using the control panel, on Mac via the Audio MIDI Setup "
            "application), switch back to the old device or restart Vorna.",
            AudioKit::ResultString(result)));
    return AudioKit::kOK;
}

// Mixer thread: the owning source's model; a channel without one is silent.
float AudioManagerSourceRolloff(AudioKit::Channel channel, float distance)
{
    const AudioSource* source = AudioSource::FromChannel(channel);
    return source != nullptr ? source->CalculateRolloff(distance) : 0.0f;
}

template <class T> void EraseAudioEntry(std::vector<T*>& list, const T* entry)
{
    // Removes every copy of the entry, keeps the order of the rest and does nothing when it is
    // absent. Callers that erase and then push therefore hold an object once, at the end of the
    // list.
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

// UTF-8 to UTF-16 with two zero units after it; a malformed sequence gives U+FFFD.
std::vector<uint16_t> AudioPathToUTF16(const char* text)
{
    std::vector<uint16_t> out;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0)
    {
        // Stays U+FFFD for a byte that cannot begin a sequence, such as a stray continuation byte.
        uint32_t code = 0xFFFD;
        int extra = 0;
        if (*at < 0x80)
            code = *at;
        else if ((*at & 0xE0) == 0xC0)
        {
            code = *at & 0x1F;
            extra = 1;
        }
        else if ((*at & 0xF0) == 0xE0)
        {
            code = *at & 0x0F;
            extra = 2;
        }
        else if ((*at & 0xF8) == 0xF0)
        {
            code = *at & 0x07;
            extra = 3;
        }
        ++at;
        for (int i = 0; i < extra; ++i, ++at)
        {
            // The byte that breaks a sequence is not consumed, so it is read again as a new start:
            // C3 41 gives U+FFFD and then "A". The terminating zero fails this test too, which
            // keeps a cut-off sequence from running past the end.
            if ((*at & 0xC0) != 0x80)
            {
                code = 0xFFFD;
                break;
            }
            code = (code << 6) | (*at & 0x3F);
        }
        if (code >= 0x10000 && code <= 0x10FFFF)
        {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
            // give D83D and whose lower ten bits 0x200 give DE00.
            code -= 0x10000;
            out.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
            out.push_back(static_cast<uint16_t>(code > 0xFFFF ? 0xFFFD : code));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}
} // namespace

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

AudioManager::~AudioManager()
{
    // Shutdown closes the system but keeps the object for another start, so the object itself is
    // released here.
    ShutdownAudioSystem();
    if (m_System != nullptr)
        m_System->release();
    m_System = nullptr;
}

void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_SpeedOfSound = 347.0f;
    m_DopplerFactor = 1.0f;
    m_DefaultSpeakerMode = 2;
    m_DSPBufferSize = 0;
    m_DisableAudio = false;
}

AudioManager* GetAudioManager()
{
    // The slot holds a general manager, so the class is checked before the cast; an empty slot
    // gives null.
    GameManager* manager = GetManagerFromTable(kAudioManagerSlot);
    return manager != nullptr && manager->IsDerivedFrom(AudioManager::kClassID)
               ? static_cast<AudioManager*>(manager)
               : nullptr;
}

// Turns a kit result into a bool. A failure is logged with the prefix and kept as last error; a
// success leaves the earlier error in place.
bool AudioManager::CheckResult(int result, const char* prefix)
{
    if (result == AudioKit::kOK)
        return true;
    m_LastErrorText = AudioKit::ResultString(result);
    m_LastErrorCode = result;
    ErrorString(std::string(prefix) + m_LastErrorText);
    return false;
}

bool AudioManager::InitAudioSystem()
{
    const std::string debugLevel = GetCommandLineValue("audiokitdebuglevel");
    // A missing argument gives level 0, and so does text that is not a number, through atoi.
    AudioKit::Debug_SetLevel(debugLevel.empty() ? 0 : std::atoi(debugLevel.c_str()));
    if (m_System == nullptr)
    {
        // Installed before the system is created, so that its creation already allocates through
        // these functions. Skipped when a system object is left from an earlier run.
        AudioKit::Memory_Initialize(nullptr, 0, &AudioKitAllocate, &AudioKitReallocate, &AudioKitFree,
                                    0xFFFFFFFFu);
        if (!CheckResult(AudioKit::System_Create(&m_System), "Audio kit failed to initialize ... "))
        {
            m_System = nullptr;
            return false;
        }
    }
    if (!SetupAudioOutput())
        return false;
    // Set as soon as the kit's init has succeeded, not at the end: if a later step fails, the
    // caller's ShutdownAudioSystem sees the flag and closes the system.
    m_IsInitialized = true;
    if (!CheckResult(m_System->setStreamBufferSize(kAudioManagerStreamBuffer, AudioKit::kTimeUnitRawBytes),
                     "Audio kit failed to initialize ... "))
        return false;
    if (!CheckResult(m_System->setCallback(&OnAudioDeviceListChanged),
                     "Audio kit failed to setup system callbacks ... "))
        return false;
    if (!CheckResult(m_System->set3DRolloffCallback(&AudioManagerSourceRolloff),
                     "Audio kit failed to setup channel callbacks ... "))
        return false;
    const char* groupsFailed = "Audio kit failed to setup channel groups ... ";
    if (!CheckResult(m_System->getMasterChannelGroup(&m_MasterGroup), groupsFailed))
        return false;
    for (int i = 0; i < kGroupCount; ++i)
        if (!CheckResult(m_System->createChannelGroup(kAudioManagerGroupNames[i], &m_Groups[i]),
                         groupsFailed))
            return false;
    // Builds two branches under the master, each an "ignore volume" group with its "use volume"
    // group inside. A DSP on the FX branch's outer group, where listener filters go, thus covers
    // both FX groups and leaves the NoFX ones alone, and a volume set on an inner group does not
    // reach its parent.
    if (!CheckResult(m_MasterGroup->addGroup(m_Groups[kGroupFXIgnoreVolume]), groupsFailed) ||
        !CheckResult(m_Groups[kGroupFXIgnoreVolume]->addGroup(m_Groups[kGroupFXUseVolume]), groupsFailed) ||
        !CheckResult(m_MasterGroup->addGroup(m_Groups[kGroupNoFXIgnoreVolume]), groupsFailed) ||
        !CheckResult(m_Groups[kGroupNoFXIgnoreVolume]->addGroup(m_Groups[kGroupNoFXUseVolume]), groupsFailed))
        return false;
    // Records the mode asked for, not the one the driver allowed. FinishLoading compares the two,
    // so a driver with fewer speakers would otherwise cause a reload on each load.
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

bool AudioManager::SetupAudioOutput()
{
    // A capture path selects the file writer, paced by the given clock; a clock alone selects
    // silent output; with neither, the kit's own output choice stands. These choices, the speaker
    // mode and the buffer size are set before init at the end, which opens the output with them.
    const AudioOutputSettings& settings = GetAudioOutputSettings();
    if (!settings.capturePath.empty())
    {
        if (!CheckResult(m_System->setOutput(AudioKit::kOutputWavWriter),
                         "Audio kit failed to initialize ... ") ||
            !CheckResult(m_System->setOutputFile(settings.capturePath.c_str()),
                         "Audio kit failed to initialize ... ") ||
            !CheckResult(m_System->setOutputClock(settings.clock, settings.clockUserData),
                         "Audio kit failed to initialize ... "))
            return false;
    }
    else if (settings.clock != nullptr)
    {
        // A device plays in real time, which a run on a virtual clock does not keep: the mix is
        // paced by that clock and dropped, so clips end on the game's time.
        if (!CheckResult(m_System->setOutput(AudioKit::kOutputNoSound),
                         "Audio kit failed to initialize ... ") ||
            !CheckResult(m_System->setOutputClock(settings.clock, settings.clockUserData),
                         "Audio kit failed to initialize ... "))
            return false;
    }
    int drivers = 0;
    if (!CheckResult(m_System->getNumDrivers(&drivers), "Audio kit failed to get number of drivers ... "))
        return false;
    // Lets a machine without an audio device still start the system, with silent output. A capture
    // needs no device and keeps its file writer.
    if (drivers == 0 && settings.capturePath.empty() &&
        !CheckResult(m_System->setOutput(AudioKit::kOutputNoSound),
                     "Audio kit failed to initialize nosound device ... "))
        return false;
    int driver = 0;
    AudioKit::SpeakerMode driverMode = AudioKit::kSpeakerModeStereo;
    if (!CheckResult(m_System->getDriver(&driver), "Audio kit failed to get driver capabilities ... ") ||
        !CheckResult(m_System->getDriverCaps(driver, &m_DriverCaps, &driverMode),
                     "Audio kit failed to get driver capabilities ... "))
        return false;
    m_DriverSpeakerMode = driverMode;
    const int requested = m_DefaultSpeakerMode;
    // The lower of the requested and the driver's mode: 5 asked of a driver reporting 3 gives 3,
    // and 2 asked of it stays 2. The kept mode, 7, passes unchanged.
    m_ActiveSpeakerMode = m_DriverSpeakerMode >= requested || requested == kAudioManagerKeptSpeakerMode
                              ? requested
                              : m_DriverSpeakerMode;
    if (m_System->setSpeakerMode(static_cast<AudioKit::SpeakerMode>(m_ActiveSpeakerMode)) != AudioKit::kOK)
    {
        ErrorString("Audio kit could not set speaker mode to the one specified in the project settings. "
                    "Falling back to stereo.");
        if (!CheckResult(m_System->setSpeakerMode(AudioKit::kSpeakerModeStereo),
                         "Audio kit failed to set speaker mode ... "))
            return false;
    }
    // The device's audio categories have no counterpart here: no extra driver data.
    if (m_DSPBufferSize != 0 &&
        !CheckResult(m_System->setDSPBufferSize(static_cast<uint32_t>(m_DSPBufferSize), 4),
                     "Audio kit failed to set DSP Buffer size ... "))
        return false;
    const uint32_t flags =
        HasCommandLineArgument("audiokitprofiler") ? uint32_t(AudioKit::kInitEnableProfile) : 0u;
    const std::string& capture = settings.capturePath;
    // The joined message is a temporary that lives until CheckResult returns, so its c_str() is
    // valid for the call.
    return CheckResult(m_System->init(kAudioManagerChannels, flags, nullptr),
                       capture.empty() ? "Audio kit failed to initialize ... "
                                       : ("Audio kit failed to initialize the capture file '" + capture +
                                          "' (a regular file that can be written) ... ")
                                             .c_str());
}

void AudioManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Covers the first load and a load after a failed start or a shutdown; a running system is
    // kept.
    if (m_System == nullptr || !m_IsInitialized)
    {
        if (m_System == nullptr)
            m_IsPaused = false;
        if (!InitAudioSystem())
        {
            // Cleans up what a half-finished start left behind, such as the groups made before the
            // failing step.
            ShutdownAudioSystem();
            return;
        }
    }
    // The speaker mode is set before init, so a changed setting needs a full restart of the
    // system.
    if (m_DefaultSpeakerMode != m_ActiveSpeakerMode)
    {
        ReloadAudioSystem();
        if (!m_IsInitialized)
            return;
    }
    // Comes after any restart, because the groups and the 3D settings belong to the system now
    // running.
    SetListenerVolume(m_Volume);
    CheckResult(m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale), "");
}

namespace
{
// Counts shutdowns; atomic, so it can be read from another thread without a lock.
std::atomic<uint32_t> s_AudioSystemGeneration{0};
} // namespace

// A handle holder can remember this number with its handles: a different value later means that
// the system they came from has been shut down.
uint32_t AudioManager::GetSystemGeneration()
{
    return s_AudioSystemGeneration.load(std::memory_order_acquire);
}

void AudioManager::ShutdownAudioSystem()
{
    if (m_System == nullptr)
        return;
    // Raised before the first handle is released, so a reader sees the change no later than the
    // handles start to go.
    s_AudioSystemGeneration.fetch_add(1, std::memory_order_acq_rel);
    // Every object holding kit handles forgets them: closing the system releases them all, also
    // those of sources that are not playing and filters on no chain.
    std::vector<Object*> holders;
    Object::FindAllDerivedObjectPointers(AudioSource::kClassID, &holders, false);
    for (Object* source : holders)
        static_cast<AudioSource*>(source)->ReleaseForShutdown();
    holders.clear();
    Object::FindAllDerivedObjectPointers(AudioFilter::kClassID, &holders, false);
    for (Object* filter : holders)
        static_cast<AudioFilter*>(filter)->ReleaseDSP();
    holders.clear();
    Object::FindAllDerivedObjectPointers(AudioReverbZone::kClassID, &holders, false);
    for (Object* zone : holders)
        static_cast<AudioReverbZone*>(zone)->ReleaseReverb();
    // Out of the list first: a filter going stops the source that plays it, which looks it up.
    std::vector<std::unique_ptr<AudioCustomFilter>> filters = std::move(m_ScriptFilters);
    m_ScriptFilters.clear();
    // Destroys the script filters while the system is still open, since their destructors stop
    // sources and release DSPs.
    filters.clear();
    std::vector<Object*> clips;
    Object::FindAllDerivedObjectPointers(AudioClip::kClassID, &clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->ReleaseSounds();
    const int order[kGroupCount] = {kGroupFXIgnoreVolume, kGroupNoFXIgnoreVolume, kGroupFXUseVolume,
                                    kGroupNoFXUseVolume};
    for (int index : order)
        if (m_Groups[index] != nullptr)
        {
            // The two outer groups go before the ones nested in them, and null entries are groups
            // that a failed start did not reach.
            m_Groups[index]->release();
            m_Groups[index] = nullptr;
        }
    m_MasterGroup = nullptr;
    // A system whose init did not succeed is not closed. The object stays in m_System, and
    // InitAudioSystem uses it again.
    if (m_IsInitialized)
        m_System->close();
    m_IsInitialized = false;
}

// Restarts the system and restores what hangs on it: clips load their sounds, then sources,
// listeners and reverb zones set themselves up. If the start fails, m_IsInitialized stays false,
// which FinishLoading checks.
void AudioManager::ReloadAudioSystem()
{
    ShutdownAudioSystem();
    if (!InitAudioSystem())
    {
        ShutdownAudioSystem();
        return;
    }
    std::vector<Object*> clips;
    Object::FindAllDerivedObjectPointers(AudioClip::kClassID, &clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->LoadSound();
    // Script filters are made again when a source or listener gathers its filters.
    std::vector<Object*> sources;
    Object::FindAllDerivedObjectPointers(AudioSource::kClassID, &sources, false);
    for (Object* source : sources)
        static_cast<AudioSource*>(source)->FinishLoading(0);
    for (AudioListener* listener : m_Listeners)
        listener->ApplyListenerFilters();
    for (AudioReverbZone* zone : m_ReverbZones)
        zone->InitReverb();
}

// Gives one filter per component, making it on first request. The manager keeps ownership; the
// returned pointer survives growth of the list, because the list holds pointers, and ends with the
// component or a shutdown.
AudioCustomFilter* AudioManager::CreateAudioCustomFilter(MonoBehaviour& component)
{
    if (AudioCustomFilter* filter = FindScriptFilterOf(component))
        return filter;
    m_ScriptFilters.push_back(std::make_unique<AudioCustomFilter>(component));
    return m_ScriptFilters.back().get();
}

AudioCustomFilter* AudioManager::FindScriptFilterOf(const MonoBehaviour& component) const
{
    for (const std::unique_ptr<AudioCustomFilter>& filter : m_ScriptFilters)
        if (filter->GetComponentInstanceID() == component.GetInstanceID())
            return filter.get();
    return nullptr;
}

AudioCustomFilter* AudioManager::FindScriptFilter(const AudioKit::DSP* dsp) const
{
    // Null is excluded, as it would otherwise match a filter whose own DSP could not be made.
    for (const std::unique_ptr<AudioCustomFilter>& filter : m_ScriptFilters)
        if (dsp != nullptr && filter->GetDSP() == dsp)
            return filter.get();
    return nullptr;
}

void AudioManager::ReleaseScriptFilter(AudioCustomFilter* filter)
{
    for (auto it = m_ScriptFilters.begin(); it != m_ScriptFilters.end(); ++it)
        if (it->get() == filter)
        {
            // Moved out of the list before it is destroyed at the return, so a lookup made while
            // its destructor stops a source does not find a dying filter.
            std::unique_ptr<AudioCustomFilter> going = std::move(*it);
            m_ScriptFilters.erase(it);
            return;
        }
}

void AudioManager::AddReverbZone(AudioReverbZone* zone)
{
    EraseAudioEntry(m_ReverbZones, zone);
    m_ReverbZones.push_back(zone);
}

void AudioManager::RemoveReverbZone(AudioReverbZone* zone)
{
    EraseAudioEntry(m_ReverbZones, zone);
}

void AudioManager::Update()
{
    if (!m_IsInitialized)
        return;
    // Runs first, so a source started here is already in the playing list and gets its update in
    // the same frame. The kit's update comes last and sees the new positions.
    ProcessScheduledSources();
    // Walks a copy, because an update may add or remove listeners and would then upset the loop;
    // the sources below are handled the same way.
    for (AudioListener* listener : std::vector<AudioListener*>(m_Listeners))
        listener->Update();
    for (AudioSource* source : std::vector<AudioSource*>(m_PlayingSources))
        source->Update();
    for (AudioReverbZone* zone : m_ReverbZones)
        zone->Update();
    const int result = m_System->update();
    const std::string& capture = GetAudioOutputSettings().capturePath;
    // A failed write during a capture gets a message naming the file; other failures are logged
    // bare.
    if (result == AudioKit::kErrOutputDriverCall && !capture.empty())
        CheckResult(
            result,
            ("Audio capture file '" + capture + "' could not be written; the capture ends here: ").c_str());
    else
        CheckResult(result, "");
}

void AudioManager::FixedUpdate()
{
    // Has no check for a running system; listeners and sources are called whenever they are
    // listed. Copies are walked for the same reason as in Update.
    for (AudioListener* listener : std::vector<AudioListener*>(m_Listeners))
        listener->FixedUpdate();
    for (AudioSource* source : std::vector<AudioSource*>(m_PlayingSources))
        source->FixedUpdate();
}

void AudioManager::ProcessScheduledSources()
{
    const uint64_t now = GetDSPClock();
    const double rate = GetOutputRate();
    for (AudioSource* source : m_ScheduledSources)
    {
        const double delay = source->GetScheduledDelay();
        AudioKit::Channel channel = source->GetMainChannel();
        // A negative delay counts from now, a positive one is a time on the clock without its
        // pauses. At 48000 Hz, -0.5 gives now + 24000; 2.0 with 48000 samples spent paused gives
        // 96000 + 48000 = 144000. Zero sets no start time.
        if (delay != 0.0)
            source->ApplyScheduledStart(delay < 0.0 ? now + static_cast<uint64_t>(-delay * rate)
                                                    : static_cast<uint64_t>(delay * rate) + m_PausedDSPTime);
        const bool paused = source->IsOwnPaused() || (m_IsPaused && !source->GetIgnoreListenerPause());
        // Follows the start time, so that the channel is not let go before it knows when to begin.
        channel.setPaused(paused);
        MoveSource(source, paused);
    }
    m_ScheduledSources.clear();
}

void AudioManager::MoveSource(AudioSource* source, bool paused)
{
    // Taken from both lists first, so a source is in the playing or the paused list, not in both.
    EraseAudioEntry(m_PlayingSources, source);
    EraseAudioEntry(m_PausedSources, source);
    (paused ? m_PausedSources : m_PlayingSources).push_back(source);
}

void AudioManager::UnlistSource(AudioSource* source)
{
    EraseAudioEntry(m_PlayingSources, source);
    EraseAudioEntry(m_PausedSources, source);
    EraseAudioEntry(m_ScheduledSources, source);
}

void AudioManager::RemoveSource(AudioSource* source)
{
    UnlistSource(source);
}

void AudioManager::ScheduleSource(AudioSource* source, double delay)
{
    // Scheduling again replaces the earlier delay and moves the source to the end, so it is
    // started once.
    source->SetScheduledDelay(delay);
    EraseAudioEntry(m_ScheduledSources, source);
    m_ScheduledSources.push_back(source);
}

void AudioManager::AddListener(AudioListener* listener)
{
    // A listener added again loses its old place and goes to the end of the list.
    EraseAudioEntry(m_Listeners, listener);
    m_Listeners.push_back(listener);
}

void AudioManager::RemoveListener(AudioListener* listener)
{
    EraseAudioEntry(m_Listeners, listener);
}

bool AudioManager::IsSourcePlayingListed(const AudioSource* source) const
{
    return std::find(m_PlayingSources.begin(), m_PlayingSources.end(), source) != m_PlayingSources.end();
}

bool AudioManager::IsSourcePausedListed(const AudioSource* source) const
{
    return std::find(m_PausedSources.begin(), m_PausedSources.end(), source) != m_PausedSources.end();
}

uint64_t AudioManager::GetDSPClock() const
{
    if (!m_IsInitialized)
        return 0;
    uint32_t high = 0, low = 0;
    m_System->getDSPClock(&high, &low);
    // The kit gives the clock in two halves: high 1 and low 5 make 4294967301. The cast comes
    // before the shift, as shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(high) << 32) | low;
}

int AudioManager::GetOutputRate() const
{
    int rate = 0;
    if (m_IsInitialized)
        m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr);
    return rate;
}

// Uses the same rule as ProcessScheduledSources for a nonzero delay; zero means the current clock.
// Without a running system the rate and the clock are 0.
uint64_t AudioManager::ScheduledStartClock(double delay) const
{
    const double rate = GetOutputRate();
    if (delay < 0.0)
        return GetDSPClock() + static_cast<uint64_t>(-delay * rate);
    if (delay > 0.0)
        return static_cast<uint64_t>(delay * rate) + m_PausedDSPTime;
    return GetDSPClock();
}

void AudioManager::SetPause(bool paused)
{
    // A second pause must not overwrite the clock value stored by the first, or the time in
    // between would be missing from the pause.
    if (paused == m_IsPaused)
        return;
    m_IsPaused = paused;
    const uint64_t now = GetDSPClock();
    if (paused)
    {
        m_DSPClockAtPause = now;
        for (AudioSource* source : std::vector<AudioSource*>(m_PlayingSources))
        {
            // A source that is not playing itself may still have one-shots running: those are
            // paused and the source stays in the playing list, which is why resuming goes through
            // that list too.
            if (source->IsPlaying())
            {
                source->PauseForManager();
                MoveSource(source, true);
            }
            else
                source->SetOneShotsPaused(true);
        }
        return;
    }
    // Paused at clock 100000 and resumed at 148000, 48000 samples are added to the total, and
    // later positive delays start that much later.
    const uint64_t pausedTime = now - m_DSPClockAtPause;
    m_PausedDSPTime += pausedTime;
    for (AudioSource* source : std::vector<AudioSource*>(m_PausedSources))
    {
        source->ResumeForManager(pausedTime);
        MoveSource(source, false);
    }
    for (AudioSource* source : m_PlayingSources)
        source->SetOneShotsPaused(false);
}

AudioKit::Sound* AudioManager::CreateSound(const char* nameOrData, AudioKit::CreateSoundExInfo* info,
                                           uint32_t mode, bool useHardware)
{
    if (!m_IsInitialized)
        return nullptr;
    // Declared out here because nameOrData points into it for both createSound calls below.
    std::vector<uint16_t> wide;
    const uint32_t sources = AudioKit::kModeOpenMemoryPoint | AudioKit::kModeUnicode |
                             AudioKit::kModeOpenUser | AudioKit::kModeOpenMemory;
    // Without one of these flags the argument is a plain UTF-8 path, so it is converted; data in
    // memory, user-read files and names already wide pass through untouched.
    if ((mode & sources) == 0)
    {
        wide = AudioPathToUTF16(nameOrData);
        nameOrData = reinterpret_cast<const char*>(wide.data());
        mode |= AudioKit::kModeUnicode;
    }
    if ((mode & AudioKit::kModeCreateStream) != 0 && info != nullptr)
    {
        // Changes the caller's info: an MPEG stream is first tried through the audio queue, and
        // the policy then says whether hardware decoding is preferred.
        if (info->suggestedSoundType == AudioKit::kSoundTypeMPEG)
            info->suggestedSoundType = AudioKit::kSoundTypeAudioQueue;
        info->audioQueuePolicy = useHardware ? 0 : 1;
    }
    AudioKit::Sound* sound = nullptr;
    AudioKit::Result result = m_System->createSound(nameOrData, mode, info, &sound);
    // One more try as MPEG when the format was refused, which also covers a refused audio queue.
    // It leaves the caller's info set to MPEG.
    if (result == AudioKit::kErrFormat && info != nullptr)
    {
        info->suggestedSoundType = AudioKit::kSoundTypeMPEG;
        result = m_System->createSound(nameOrData, mode, info, &sound);
    }
    if (!CheckResult(result, ""))
        return nullptr;
    // Sounds are handed out with looping off, so a caller that wants a loop has to switch it on.
    sound->setMode(AudioKit::kModeLoopOff);
    return sound;
}

AudioKit::Sound* AudioManager::CreateSoundFromWWW(WWW* download, bool threeD, int type, int format,
                                                  int frequency, int channels, bool stream, void* clip)
{
    if (!m_IsInitialized || download == nullptr)
        return nullptr;
    AudioKit::CreateSoundExInfo info;
    info.decodeBufferSize = 16384;
    info.suggestedSoundType = static_cast<AudioKit::SoundType>(type);
    info.format = static_cast<AudioKit::SoundFormat>(format);
    info.defaultFrequency = frequency;
    info.numChannels = channels;
    info.userData = clip;
    // Supplies the callbacks through which the kit reads the download, with the name passed to
    // createSound identifying it.
    SetWWWAudioFileCallbacks(info);
    uint32_t mode = AudioKit::kModeSoftware | (threeD ? AudioKit::kMode3D : AudioKit::kMode2D) |
                    AudioKit::kModeLoopNormal | AudioKit::kMode3DCustomRolloff;
    mode |= type == AudioKit::kSoundTypeMPEG ? AudioKit::kModeMPEGSearch : AudioKit::kModeIgnoreTags;
    // Raw samples carry no header, so the format, frequency and channel count given above have to
    // describe them.
    if (type == AudioKit::kSoundTypeRaw)
        mode |= AudioKit::kModeOpenRaw;
    mode |= stream ? AudioKit::kModeCreateStream : AudioKit::kModeCreateSample;
    AudioKit::Sound* sound = nullptr;
    const AudioKit::Result result = m_System->createSound(WWWAudioFileName(download), mode, &info, &sound);
    if (result == AudioKit::kErrNotReady)
    {
        // The download has no bytes yet: the clip asks again, so this is kept, not logged.
        m_LastErrorCode = result;
        m_LastErrorText = AudioKit::ResultString(result);
        return nullptr;
    }
    if (!CheckResult(result, ""))
        return nullptr;
    sound->setMode(AudioKit::kModeLoopOff);
    return sound;
}

AudioKit::Channel AudioManager::PlaySound(AudioKit::Sound* sound, bool paused)
{
    AudioKit::Channel channel;
    if (!m_IsInitialized || sound == nullptr)
        return channel;
    // Starts paused while the manager is paused, even if the caller asked for sound at once. A
    // failure is logged and gives an empty channel.
    if (!CheckResult(m_System->playSound(AudioKit::kChannelFree, sound, paused || m_IsPaused, &channel), ""))
        return AudioKit::Channel();
    return channel;
}

void AudioManager::SetListenerAttributes(const float position[3], const float velocity[3],
                                         const float forward[3], const float up[3])
{
    // Listener updates can arrive before the system starts or after it fails, so they are dropped
    // then.
    if (!m_IsInitialized)
        return;
    const AudioKit::Vector p{position[0], position[1], position[2]}, v{velocity[0], velocity[1], velocity[2]},
        f{forward[0], forward[1], forward[2]}, u{up[0], up[1], up[2]};
    CheckResult(m_System->set3DListenerAttributes(0, &p, &v, &f, &u), "");
}

void AudioManager::SetListenerVolume(float volume)
{
    if (!m_IsInitialized)
        return;
    // Set on the two inner groups alone, so sources in the "ignore volume" groups keep their
    // level. Without a running system nothing is set or stored; FinishLoading applies m_Volume
    // once it is up.
    CheckResult(m_Groups[kGroupFXUseVolume]->setVolume(volume), "");
    CheckResult(m_Groups[kGroupNoFXUseVolume]->setVolume(volume), "");
    m_ListenerVolume = volume;
}
