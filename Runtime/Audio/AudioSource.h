#pragma once
// The component that plays clips at its game object's position: one main channel (Play) and any
// number of one-shot channels (PlayOneShot), routed through its own "Dry Group" and "Wet Group"
// into one of the manager's four groups, with 3D position, velocity, cone, pan level and spread
// updated every frame (or fixed step under a rigid body) and its rolloff model evaluated by the
// kit's rolloff callback on the mixer thread.

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <memory>
#include <vector>

class AudioSource : public AudioBehaviour
{
    VORNA_DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82)
  public:
    enum RolloffMode
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    AudioSource(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;

    VORNA_DECLARE_SERIALIZE(AudioSource)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // delay 0: now; below 0: that many seconds from now; above 0: an absolute time on the DSP
    // clock (paused time left out).
    void Play(double delay = 0.0);
    void Stop(bool stopOneShots);
    void PlayOneShot(AudioClip* clip, float volumeScale);
    bool IsPlaying() const;
    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    // Forgets a channel another user of the clip took over.
    void DropChannel(AudioKit::Channel channel);

    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPriority(int priority);
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetPan(float pan);
    void SetDopplerLevel(float level);
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    void SetConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    void SetIgnoreListenerVolume(bool ignore);
    void SetIgnoreListenerPause(bool ignore) { m_IgnoreListenerPause = ignore; }
    bool GetIgnoreListenerPause() const { return m_IgnoreListenerPause; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }

    // The gain of the source's rolloff model at a distance (the kit's rolloff callback; mixer
    // thread).
    float CalculateRolloff(float distance) const;
    // The owner of a channel from its user data (a source, or a one-shot record); null for none.
    static AudioSource* FromChannel(AudioKit::Channel channel);

    void Update() override;
    void FixedUpdate() override;
    static void InitializeClass();
    void UpdateSource();

    // The manager's side of scheduling and pausing.
    double GetScheduledDelay() const { return m_ScheduledDelay; }
    void SetScheduledDelay(double delay) { m_ScheduledDelay = delay; }
    void ApplyScheduledStart(uint64_t startClock);
    bool IsOwnPaused() const { return m_OwnPaused; }
    void PauseForManager();
    void ResumeForManager(uint64_t pausedTime);
    void SetOneShotsPaused(bool paused);
    AudioKit::Channel GetMainChannel() const { return m_Channel; }
    int GetOneShotCount() const { return static_cast<int>(m_OneShots.size()); }
    AudioKit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    // Puts the game object's filters into the wet group (a filter was added).
    void ReattachFilters() { AttachFilters(); }
    // The shutdown of the audio system: channels stopped, filter DSPs and groups released.
    void ReleaseForShutdown();

    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

  protected:
    ~AudioSource() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    struct OneShot
    {
        AudioKit::Channel channel;
        PPtr<AudioClip> clip;
        float volumeScale;
        AudioSource* source;
    };

    void ApplyChannelGroups();
    void ApplyParameters();
    // Without a clip: the first filter, which must be a script filter, played as the channel.
    bool PlayScriptFilter();
    // The DSPs of the game object's filters in component order; a script component's only when
    // its script filter exists, unless create is set (then it is made); a built-in filter's made
    // when missing unless makeBuiltIn is clear.
    std::vector<AudioKit::DSP*> GatherFilterDSPs(bool create, bool makeBuiltIn = true);
    void AttachFilters();
    void RemoveFilterDSPs();
    bool Update3D(AudioKit::Channel channel);
    bool PausedByManager() const;
    void LeaveManagerWhenSilent();
    Vector3f GetSourcePosition() const;
    void ForEachChannel(void (*apply)(AudioKit::Channel& channel, float scale, const AudioSource& source));

    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    bool m_IgnoreListenerVolume = false;
    bool m_IgnoreListenerPause = false;
    AudioKit::Channel m_Channel;
    AudioKit::ChannelGroup* m_DryGroup = nullptr;
    AudioKit::ChannelGroup* m_WetGroup = nullptr;
    // Records stay at one address while their channels carry it as user data.
    std::vector<std::unique_ptr<OneShot>> m_OneShots;
    double m_ScheduledDelay = 0.0;
    bool m_HasScheduledStart = false;
    bool m_HasScheduledEnd = false;
    int m_UpdateMode = 0;
    Vector3f m_LastPosition;
    bool m_OwnPaused = true;
    AudioKit::DSP* m_PlayedDSP = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioSource)

template <class TransferFunction> void AudioSource::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}
