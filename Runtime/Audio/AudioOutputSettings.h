#pragma once
// Where the audio manager sends what it mixes, chosen by the program before the manager
// initialises the kit: the device (SDL2; its dummy driver headless), or a WAV capture file mixed
// on a clock the program gives (so a headless run writes the same file every time).

#include <string>

struct AudioOutputSettings
{
    // Empty: the device (or no sound when there is none).
    std::string capturePath;
    // Seconds that pace the capture; null: the monotonic clock.
    double (*clock)(void* userData) = nullptr;
    void* clockUserData = nullptr;
};

const AudioOutputSettings& GetAudioOutputSettings();
void SetAudioOutputSettings(const AudioOutputSettings& settings);
