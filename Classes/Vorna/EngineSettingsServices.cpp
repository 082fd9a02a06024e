/*
 * Answers the settings managers from the current graphics device and the player's pause state;
 * without a device, linear colour space counts as unsupported.
 */
#include "Classes/Vorna/EngineSettingsServices.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/PlayerInitialization.h"

bool EngineSettingsServices::HasGraphicsDevice()
{
    return GetGfxDevicePtr() != nullptr;
}

bool EngineSettingsServices::SupportsLinearColorSpace()
{
    const GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr && device->GetGraphicsCaps().hasLinearColorSpace;
}

void EngineSettingsServices::ChangePauseState(int state)
{
    ::ChangePauseState(state);
}
