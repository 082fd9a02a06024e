#pragma once
// The textures module's answers to the device's resource reload: every texture object unloaded
// from the device and uploaded again, every shader parsed again, every render texture released
// with the back buffer made the active target. Main thread.

#include "Runtime/GfxDevice/IGfxResourceReloader.h"

class EngineGfxResourceReloader final : public IGfxResourceReloader
{
  public:
    void ReloadTextures() override;
    void ReparseShaders() override;
    void ReleaseRenderTextures() override;
};
