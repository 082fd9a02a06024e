#pragma once
// What the settings managers ask, as this program answers: the graphics device that exists and
// its colour-space capability, and the player's own pause state.
#include "Runtime/Player/SettingsServices.h"

class EngineSettingsServices final : public SettingsServices
{
  public:
    bool HasGraphicsDevice() override;
    bool SupportsLinearColorSpace() override;
    void ChangePauseState(int state) override;
};
