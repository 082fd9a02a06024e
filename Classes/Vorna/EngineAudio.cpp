#include "Classes/Vorna/EngineAudio.h"

#include "Runtime/Audio/AudioOutputSettings.h"

EngineAudio::EngineAudio(const std::string& capturePath, double (*clock)(void* userData))
{
    AudioOutputSettings settings;
    settings.capturePath = capturePath;
    settings.clock = clock;
    SetAudioOutputSettings(settings);
    m_Previous = SetIAudio(&m_Module);
}

EngineAudio::~EngineAudio()
{
    SetIAudio(m_Previous);
    SetAudioOutputSettings(AudioOutputSettings());
}
