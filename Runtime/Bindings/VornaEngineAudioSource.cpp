// Native side of the audio source's and the audio listener's internal calls. A null or destroyed
// source raises NullReferenceException.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
// Turns the managed wrapper into its native component for the source calls below. It hands back a
// reference, so those calls use the result without a null test of their own. The two listener
// calls further down have no self and don't pass through here.
AudioSource& SelfSource(MonoObject* self)
{
    return ScriptingToObjectChecked<AudioSource>(self);
}

float AudioSource_get_volume(MonoObject* self)
{
    return SelfSource(self).GetVolume();
}

void AudioSource_set_volume(MonoObject* self, float value)
{
    // The value is handed on as the script gave it; no range is applied at this level.
    SelfSource(self).SetVolume(value);
}

MonoObject* AudioSource_get_clip(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfSource(self).GetAudioClip());
}

void AudioSource_set_clip(MonoObject* self, MonoObject* clip)
{
    // The clip takes the unchecked conversion, so a null or destroyed clip arrives as a null
    // pointer instead of raising as a bad source does.
    SelfSource(self).SetAudioClip(ScriptingToObject<AudioClip>(clip));
}

// The delay counts in units of 1/44100 second and reaches Play as a negative number of seconds:
// 22050 becomes -0.5 and 44100 becomes -1.0. Zero becomes -0.0, which compares equal to 0. A
// non-zero delay is still passed on after the warning.
void AudioSource_Play(MonoObject* self, uint64_t delay)
{
    // Resolved once, up front, because both the warning, which carries the source's instance ID,
    // and the playback call need it.
    AudioSource& source = SelfSource(self);
    if (delay != 0)
        ReportLogMessage(
            "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!", 0,
            __FILE__, __LINE__, kLogModeWarning, source.GetInstanceID());
    // In floating point: whole-second integer division would lose any delay under a second.
    source.Play(-(static_cast<double>(delay) / 44100.0));
}

void AudioSource_Stop(MonoObject* self)
{
    SelfSource(self).Stop(true);
}

MonoBoolean AudioSource_get_isPlaying(MonoObject* self)
{
    return SelfSource(self).IsPlaying() ? 1 : 0;
}

// The source is resolved before the clip, so a bad source raises even when the clip is null too. A
// null or destroyed clip on a good source is ignored without a message.
void AudioSource_PlayOneShot(MonoObject* self, MonoObject* clip, float volumeScale)
{
    AudioSource& source = SelfSource(self);
    if (AudioClip* resolved = ScriptingToObject<AudioClip>(clip))
        source.PlayOneShot(resolved, volumeScale);
}

void AudioSource_set_loop(MonoObject* self, MonoBoolean value)
{
    // Any non-zero MonoBoolean counts as true, not just 1.
    SelfSource(self).SetLoop(value != 0);
}

void AudioSource_set_ignoreListenerVolume(MonoObject* self, MonoBoolean value)
{
    SelfSource(self).SetIgnoreListenerVolume(value != 0);
}

void AudioSource_set_playOnAwake(MonoObject* self, MonoBoolean value)
{
    SelfSource(self).SetPlayOnAwake(value != 0);
}

void AudioSource_set_priority(MonoObject* self, int value)
{
    SelfSource(self).SetPriority(value);
}

void AudioSource_set_minDistance(MonoObject* self, float value)
{
    SelfSource(self).SetMinDistance(value);
}

void AudioSource_set_maxDistance(MonoObject* self, float value)
{
    SelfSource(self).SetMaxDistance(value);
}

// Static on the managed side, so there is no self. Without an audio manager it reports 1.0.
float AudioListener_get_volume()
{
    const AudioManager* manager = GetAudioManager();
    return manager != nullptr ? manager->GetListenerVolume() : 1.0f;
}

// Without an audio manager the value is dropped, not kept for later: setting 0.5 then and reading
// back gives 1.0.
void AudioListener_set_volume(float value)
{
    if (AudioManager* manager = GetAudioManager())
        manager->SetListenerVolume(value);
}

// Pairs managed method names with the functions above. Being a namespace-scope object, it is built
// during static initialisation, with no explicit call here. A new function can't be reached from
// script through this table until it has a row.
const InternalCallBindingUnit s_AudioSourceBindings(
    "AudioSource",
    {
        {"VornaEngine.AudioSource::get_volume", BindInternalCall<&AudioSource_get_volume>()},
        {"VornaEngine.AudioSource::set_volume", BindInternalCall<&AudioSource_set_volume>()},
        {"VornaEngine.AudioSource::get_clip", BindInternalCall<&AudioSource_get_clip>()},
        {"VornaEngine.AudioSource::set_clip", BindInternalCall<&AudioSource_set_clip>()},
        {"VornaEngine.AudioSource::Play", BindInternalCall<&AudioSource_Play>()},
        {"VornaEngine.AudioSource::Stop", BindInternalCall<&AudioSource_Stop>()},
        {"VornaEngine.AudioSource::get_isPlaying", BindInternalCall<&AudioSource_get_isPlaying>()},
        {"VornaEngine.AudioSource::PlayOneShot", BindInternalCall<&AudioSource_PlayOneShot>()},
        {"VornaEngine.AudioSource::set_loop", BindInternalCall<&AudioSource_set_loop>()},
        {"VornaEngine.AudioSource::set_ignoreListenerVolume",
         BindInternalCall<&AudioSource_set_ignoreListenerVolume>()},
        {"VornaEngine.AudioSource::set_playOnAwake", BindInternalCall<&AudioSource_set_playOnAwake>()},
        {"VornaEngine.AudioSource::set_priority", BindInternalCall<&AudioSource_set_priority>()},
        {"VornaEngine.AudioSource::set_minDistance", BindInternalCall<&AudioSource_set_minDistance>()},
        {"VornaEngine.AudioSource::set_maxDistance", BindInternalCall<&AudioSource_set_maxDistance>()},
        {"VornaEngine.AudioListener::get_volume", BindInternalCall<&AudioListener_get_volume>()},
        {"VornaEngine.AudioListener::set_volume", BindInternalCall<&AudioListener_set_volume>()},
    });
} // namespace
