#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioManager.h"

void AudioModule::SetPause(bool paused)
{
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->SetPause(paused);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->Update();
}
