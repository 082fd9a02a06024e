#pragma once
// Where the audio manager sends what it mixes, chosen by the program before the manager
// initialises the kit: the device (SDL2), a WAV capture file, or nothing; the last two mixed on a
// clock the program gives (so a headless run sounds, and ends its clips, the same every time).

#include <string>

struct AudioOutputSettings
{
    // Empty: the device (or no sound when there is none).
    std::string capturePath;
    // Seconds that pace the capture; null: the monotonic clock. Given without a capture path, no
    // device is opened: the mix is paced by it and dropped.
    double (*clock)(void* userData) = nullptr;
    void* clockUserData = nullptr;
};

const AudioOutputSettings& GetAudioOutputSettings();
void SetAudioOutputSettings(const AudioOutputSettings& settings);
