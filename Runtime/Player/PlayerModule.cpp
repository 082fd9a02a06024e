#include "Runtime/Player/PlayerModule.h"

#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IFramePresentation.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/FrameTimings.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/SettingsServices.h"
#include "Runtime/Services/ScreenManager.h"

namespace
{
// Each presented frame goes to the shell with the device's statistics and the loop's timings.
class PlayerFramePresentation : public IFramePresentation
{
  public:
    void FramePresented(GfxDevice& device) override
    {
        const GfxDeviceStats& stats = device.GetFrameStats();
        const VornaFrameStats frame{
            *GetFrameTimings(), stats.frameStartTime, stats.frameTime, stats.drawCalls,
            stats.batches,      stats.triangles,      stats.vertices,  stats.renderTargetChanges};
        GetPlayerShell().FramePresented(frame);
    }
};

// The player settings' desired colour space; -1 while there are none.
class PlayerColorSpace : public IActiveColorSpace
{
  public:
    int GetActiveColorSpace() override
    {
        const PlayerSettings* settings = GetPlayerSettingsPtr();
        return settings != nullptr ? settings->GetDesiredColorSpace() : -1;
    }
};

// What the settings managers ask, as the player answers: the graphics device that exists and its
// colour-space capability, the player's own pause state, and the screen's resolution applied
// again (a quality level with other anti-aliasing rebuilds the display surface).
class PlayerSettingsServices : public SettingsServices
{
  public:
    bool HasGraphicsDevice() override { return GetGfxDevicePtr() != nullptr; }
    bool SupportsLinearColorSpace() override
    {
        const GfxDevice* device = GetGfxDevicePtr();
        return device != nullptr && device->GetGraphicsCaps().hasLinearColorSpace;
    }
    void ChangePauseState(int state) override { ::ChangePauseState(state); }
    void ReapplyScreenResolution() override
    {
        ScreenManager* screen = GetScreenManagerPtr();
        if (!screen)
            return;
        const ScreenResolution current = screen->GetCurrentResolution();
        screen->RequestSetResolution(screen->GetWidth(), screen->GetHeight(), screen->IsFullScreen(),
                                     current.refreshRate);
    }
};

void InstallPlayerModule(ModuleInstaller& installer)
{
    // Before the managers load: the quality settings ask it as they apply their level.
    installer.Provide(&SetSettingsServices,
                      static_cast<SettingsServices*>(&installer.Make<PlayerSettingsServices>()));
    installer.Provide(&SetFramePresentation,
                      static_cast<IFramePresentation*>(&installer.Make<PlayerFramePresentation>()));
    installer.Provide(&SetIActiveColorSpace,
                      static_cast<IActiveColorSpace*>(&installer.Make<PlayerColorSpace>()));
}
} // namespace

const EngineModuleRecord kPlayerModule = {"player", kNotInModuleTable, {}, &InstallPlayerModule};
