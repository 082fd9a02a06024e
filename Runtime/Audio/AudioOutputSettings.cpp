/*
 * Holds one program-wide output choice in a function-local static, built with its defaults at
 * first use; setting it replaces the whole record.
 */
#include "Runtime/Audio/AudioOutputSettings.h"

namespace
{
AudioOutputSettings& AudioOutputSettingsSlot()
{
    static AudioOutputSettings s_AudioOutputSettings;
    return s_AudioOutputSettings;
}
} // namespace

const AudioOutputSettings& GetAudioOutputSettings()
{
    return AudioOutputSettingsSlot();
}

void SetAudioOutputSettings(const AudioOutputSettings& settings)
{
    AudioOutputSettingsSlot() = settings;
}
