#pragma once
// The global manager (table slot 3) that owns the audio kit's system for the whole player: it
// sets the system up with its four channel groups, turns kit result codes into log messages,
// pauses and resumes all audio with the application and keeps the DSP time spent paused, so a
// clip scheduled for an absolute time starts at that time with the paused interval left out.
// Main thread only.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AudioKit
{
class System;
class ChannelGroup;
class DSP;
class Sound;
class Channel;
struct CreateSoundExInfo;
} // namespace AudioKit

class AudioSource;
class AudioListener;
class AudioReverbZone;
class AudioCustomFilter;
class MonoBehaviour;
class WWW;

class AudioManager : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11)
  public:
    enum ChannelGroupIndex
    {
        kGroupFXIgnoreVolume,
        kGroupFXUseVolume,
        kGroupNoFXIgnoreVolume,
        kGroupNoFXUseVolume,
        kGroupCount
    };

    AudioManager(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(AudioManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // True when the system is set up; false (logged) at the first step that failed.
    bool InitAudioSystem();
    // Releases the groups and closes the system; the system object stays for the next init.
    void ShutdownAudioSystem();
    // Counts the shutdowns of every manager's system: a holder of kit handles made outside the
    // clips, sources, filters and zones (whose handles the shutdown releases) keeps the count it
    // saw and drops its handles, unreleased, once the count moved on.
    static uint32_t GetSystemGeneration();
    void ReloadAudioSystem();

    // The player's steps: per frame (scheduled starts, then the kit's update) and per fixed step.
    void Update();
    void FixedUpdate();
    // Nothing when unchanged; resuming adds the paused interval to the paused DSP time.
    void SetPause(bool paused);
    bool IsPaused() const { return m_IsPaused; }

    // A sound from a file path (UTF-8) or a memory block (the mode says which); null (logged) on
    // failure or without a system. Data the kit takes for another format is tried once as MPEG.
    AudioKit::Sound* CreateSound(const char* nameOrData, AudioKit::CreateSoundExInfo* info, uint32_t mode,
                                 bool useHardware);
    // A sound read from a download through the web file callbacks, the clip as its user data:
    // streamed while the download goes on, or decoded into a sample. Null on failure (logged,
    // except a download with no bytes yet, which is only kept as the last error).
    AudioKit::Sound* CreateSoundFromWWW(WWW* download, bool threeD, int type, int format, int frequency,
                                        int channels, bool stream, void* clip);
    // A channel on a free voice, paused when asked or while the manager is paused; a null
    // channel (logged) on failure or without a system.
    AudioKit::Channel PlaySound(AudioKit::Sound* sound, bool paused);
    void SetListenerAttributes(const float position[3], const float velocity[3], const float forward[3],
                               const float up[3]);
    void SetListenerVolume(float volume);
    float GetListenerVolume() const { return m_ListenerVolume; }

    // The lists of sources and listeners. A source is in the playing or the paused list while it
    // has channels, and in the scheduled list from a play until the next update applies it.
    void MoveSource(AudioSource* source, bool paused);
    void UnlistSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void ScheduleSource(AudioSource* source, double delay);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // The first enabled listener, or null.
    AudioListener* GetActiveListener() const { return m_Listeners.empty() ? nullptr : m_Listeners.front(); }
    // The script filter of a script component whose script has OnAudioFilterRead, made on first
    // use; it goes with its component or with the audio system.
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour& component);
    void ReleaseScriptFilter(AudioCustomFilter* filter);
    // The script filter owning the DSP, or null.
    AudioCustomFilter* FindScriptFilter(const AudioKit::DSP* dsp) const;
    // The script filter of a script component when one was made, or null.
    AudioCustomFilter* FindScriptFilterOf(const MonoBehaviour& component) const;
    void AddReverbZone(AudioReverbZone* zone);
    void RemoveReverbZone(AudioReverbZone* zone);
    bool IsSourcePlayingListed(const AudioSource* source) const;
    bool IsSourcePausedListed(const AudioSource* source) const;

    // The DSP clock (frames mixed since the system started); 0 without a system.
    uint64_t GetDSPClock() const;
    int GetOutputRate() const;
    uint64_t GetPausedDSPTime() const { return m_PausedDSPTime; }
    // The start clock of a play with a delay: below 0 that many seconds from now, above 0 an
    // absolute time on the DSP clock with the paused time left out, 0 now.
    uint64_t ScheduledStartClock(double delay) const;

    // Result 0 gives true; otherwise logs prefix + the kit's text, keeps it as the last error and
    // gives false.
    bool CheckResult(int result, const char* prefix);
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }

    AudioKit::System* GetSystem() const { return m_IsInitialized ? m_System : nullptr; }
    AudioKit::ChannelGroup* GetChannelGroup(ChannelGroupIndex index) const { return m_Groups[index]; }
    AudioKit::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    bool IsAudioDisabled() const { return m_DisableAudio; }

    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    int32_t m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

  protected:
    ~AudioManager() override;

  private:
    bool SetupAudioOutput();
    void ProcessScheduledSources();

    AudioKit::System* m_System = nullptr;
    bool m_IsInitialized = false;
    AudioKit::ChannelGroup* m_MasterGroup = nullptr;
    AudioKit::ChannelGroup* m_Groups[kGroupCount] = {};
    float m_ListenerVolume = 1.0f;
    bool m_IsPaused = false;
    int m_ActiveSpeakerMode = 2;
    uint32_t m_DriverCaps = 0;
    int m_DriverSpeakerMode = 2;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    uint64_t m_PausedDSPTime = 0;
    uint64_t m_DSPClockAtPause = 0;
    std::vector<AudioSource*> m_PlayingSources;
    std::vector<AudioSource*> m_PausedSources;
    std::vector<AudioSource*> m_ScheduledSources;
    std::vector<AudioListener*> m_Listeners;
    std::vector<AudioReverbZone*> m_ReverbZones;
    std::vector<std::unique_ptr<AudioCustomFilter>> m_ScriptFilters;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioManager)

template <class TransferFunction> void AudioManager::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    transfer.Align();
}

// The manager in table slot 3, or null.
AudioManager* GetAudioManager();
