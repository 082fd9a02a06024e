/*
 * Passes the engine's audio calls on to the global manager, the video textures and the free clip
 * functions, and registers the audio classes with the engine. The module keeps no state of its own
 * here: each call that needs the manager looks it up anew and does nothing when there is none. The
 * record at the end ties it together, giving the engine the function that adds the class
 * registrars and the one that publishes an AudioModule as the IAudio interface.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioOutputSettings.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/BaseVideoTexture.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/MonoBehaviour.h"

void AudioModule::SetPause(bool paused)
{
    if (AudioManager* manager = GetAudioManager())
        manager->SetPause(paused);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManager())
        manager->FixedUpdate();
}

// A source scheduled since the last call waits for this one to start, so skipping a frame delays
// it.
void AudioModule::Update()
{
    if (AudioManager* manager = GetAudioManager())
        manager->Update();
}

// The video texture calls are static and go past the manager, so they run even when there is none.
void AudioModule::StopVideoTextures()
{
    BaseVideoTexture::StopVideoTextures();
}

void AudioModule::UpdateVideoTextures()
{
    BaseVideoTexture::UpdateVideoTextures();
}

void AudioModule::PauseVideoTextures()
{
    BaseVideoTexture::PauseVideoTextures();
}

// The leading :: is required: without it the name would find this member again and recurse without
// end.
AudioClip* AudioModule::CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, int type)
{
    return ::CreateAudioClipFromWWW(download, threeD, stream, type);
}

AudioClip* AudioModule::CreateAudioClipOGGFromWWW(WWW& download)
{
    return ::CreateAudioClipOGGFromWWW(download);
}

bool AudioModule::IsFormatSupportedByPlatform(const char* url)
{
    return ::IsFormatSupportedByPlatform(url != nullptr ? url : "");
}

// Looks up an existing filter but never makes one. Without a filter the request is dropped, not
// remembered for a filter made later.
void AudioModule::SetScriptFilterBypass(Component& script, bool bypass)
{
    AudioManager* manager = GetAudioManager();
    MonoBehaviour* behaviour = CastResolvedObject<MonoBehaviour>(&script);
    AudioCustomFilter* filter =
        manager != nullptr && behaviour != nullptr ? manager->FindScriptFilterOf(*behaviour) : nullptr;
    // A non-null dsp implies a non-null manager, so the call below needs no check.
    if (AudioKit::DSP* dsp = filter != nullptr ? filter->GetDSP() : nullptr)
        manager->CheckResult(dsp->setBypass(bypass), "");
}

// Declared outside the unnamed namespace on purpose: inside it they would name other, file-local
// functions.
void RegisterClass_AudioManager();
void RegisterClass_AudioListener();
void RegisterClass_AudioSource();
void RegisterClass_AudioClip();
void RegisterClass_AudioBehaviour();
void RegisterClass_AudioReverbFilter();
void RegisterClass_AudioHighPassFilter();
void RegisterClass_AudioChorusFilter();
void RegisterClass_AudioReverbZone();
void RegisterClass_AudioEchoFilter();
void RegisterClass_AudioLowPassFilter();
void RegisterClass_AudioDistortionFilter();
void RegisterClass_AudioFilter();

namespace
{
// Only addresses are handed over; no registrar runs here. An ID paired with the wrong function
// would still compile, as the functions share one type.
void RegisterAudioClasses()
{
    AddNativeClassRegistrar(AudioManager::kClassID, &RegisterClass_AudioManager);
    AddNativeClassRegistrar(AudioListener::kClassID, &RegisterClass_AudioListener);
    AddNativeClassRegistrar(AudioSource::kClassID, &RegisterClass_AudioSource);
    AddNativeClassRegistrar(AudioClip::kClassID, &RegisterClass_AudioClip);
    AddNativeClassRegistrar(AudioBehaviour::kClassID, &RegisterClass_AudioBehaviour);
    AddNativeClassRegistrar(AudioReverbFilter::kClassID, &RegisterClass_AudioReverbFilter);
    AddNativeClassRegistrar(AudioHighPassFilter::kClassID, &RegisterClass_AudioHighPassFilter);
    AddNativeClassRegistrar(AudioChorusFilter::kClassID, &RegisterClass_AudioChorusFilter);
    AddNativeClassRegistrar(AudioReverbZone::kClassID, &RegisterClass_AudioReverbZone);
    AddNativeClassRegistrar(AudioEchoFilter::kClassID, &RegisterClass_AudioEchoFilter);
    AddNativeClassRegistrar(AudioLowPassFilter::kClassID, &RegisterClass_AudioLowPassFilter);
    AddNativeClassRegistrar(AudioDistortionFilter::kClassID, &RegisterClass_AudioDistortionFilter);
    AddNativeClassRegistrar(AudioFilter::kClassID, &RegisterClass_AudioFilter);
    AddNativeClassRegistrar(WebCamTexture::kClassID, &RegisterClass_WebCamTexture);
}

void InstallAudioModule(ModuleInstaller& installer)
{
    // Puts the output settings back to their defaults, so changed values don't outlast the module.
    installer.OnUninstall([] { SetAudioOutputSettings(AudioOutputSettings()); });
    installer.Provide(&SetIAudio, static_cast<IAudio*>(&installer.Make<AudioModule>()));
}
} // namespace

const EngineModuleRecord kAudioModule = {
    "audio", kEngineModuleAudio, {&RegisterAudioClasses, nullptr}, &InstallAudioModule};
