#include "Runtime/Player/PlayerModule.h"

#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IFramePresentation.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/FrameTimings.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/PlayerSettings.h"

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

void InstallPlayerModule(ModuleInstaller& installer)
{
    installer.Provide(&SetFramePresentation,
                      static_cast<IFramePresentation*>(&installer.Make<PlayerFramePresentation>()));
    installer.Provide(&SetIActiveColorSpace,
                      static_cast<IActiveColorSpace*>(&installer.Make<PlayerColorSpace>()));
}
} // namespace

const EngineModuleRecord kPlayerModule = {"player", kNotInModuleTable, {}, &InstallPlayerModule};
