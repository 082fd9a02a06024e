// Native side of VornaEngine.Handheld and VornaEngine.iPhone: the display-buffer depth the player
// settings ask for, and the device generation read from the machine name.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Services/SystemInfo.h"

namespace
{
// Without player settings, their default: 32 bits.
MonoBoolean Handheld_get_use32BitDisplayBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->use32BitDisplayBuffer;
}

int iPhone_get_generation()
{
    return GetDeviceGeneration();
}

const InternalCallBindingUnit
    s_HandheldBindings("Handheld",
                       {
                           {"VornaEngine.Handheld::get_use32BitDisplayBuffer",
                            BindInternalCall<&Handheld_get_use32BitDisplayBuffer>()},
                           {"VornaEngine.iPhone::get_generation", BindInternalCall<&iPhone_get_generation>()},
                       });
} // namespace
