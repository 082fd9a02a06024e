#pragma once
// The audio module as this program provides it to the player, installed for the object's life:
// the audio manager mixes to the device, or into a WAV capture file paced by the given clock.

#include "Runtime/Audio/AudioModule.h"

#include <string>

class EngineAudio
{
  public:
    // An empty path: the device. A null clock paces the capture on the monotonic clock.
    EngineAudio(const std::string& capturePath, double (*clock)(void* userData));
    ~EngineAudio();
    EngineAudio(const EngineAudio&) = delete;
    EngineAudio& operator=(const EngineAudio&) = delete;

  private:
    AudioModule m_Module;
    IAudio* m_Previous = nullptr;
};
