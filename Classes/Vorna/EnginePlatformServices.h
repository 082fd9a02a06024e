#pragma once
// The platform services as this program provides them to the player: the touch input is reset
// at shutdown. The rest keep the null form's answers (see the README for what they wait for);
// a touch screen has no cursor, so the cursor calls stay empty here by design.
#include "Runtime/Services/IPlatformServices.h"

class EnginePlatformServices final : public IPlatformServices
{
  public:
    void ResetTouchInput() override;
};
