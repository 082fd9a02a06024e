#include "Classes/Vorna/EnginePlatformServices.h"

#include "Runtime/Bindings/GameCenterScriptBridge.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/TouchInput.h"
#include "Runtime/Services/Web/HardwareStatistics.h"
#include "Runtime/Services/Web/WebStream.h"

void EnginePlatformServices::UpdateWebStreams()
{
    ::UpdateWebStreams();
}

void EnginePlatformServices::DeliverPluginMessages()
{
    SendMessage(GetPluginMessageQueue(), m_PluginMessageScripts);
}

void EnginePlatformServices::DeliverGameCenterCallback()
{
    DeliverGameCenterCallbackToScripts();
}

void EnginePlatformServices::SendHardwareStatistics()
{
    HardwareStatsInput input;
    if (PlayerSettings* player = GetPlayerSettingsPtr())
    {
        input.enableHWStatistics = player->enableHWStatistics;
        input.bundleIdentifier = player->iPhoneBundleIdentifier;
    }
    if (BuildSettings* build = GetBuildSettingsPtr())
    {
        input.buildVersion = build->m_Version;
        input.debugBuild = build->isDebugBuild;
    }
    // The graphics fields as the capability record holds them when graphics start.
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    input.gfxRenderer = caps.rendererName;
    input.gfxVendor = caps.vendorName;
    input.gfxVersion = caps.versionString;
    input.gfxDriver = caps.driverVersion;
    input.videoMemoryMB = caps.videoMemoryMB;
    input.supportsDepthTextures = caps.hasDepthTextures;
    input.supportsNativeShadowMaps = caps.hasShadowSamplers;
    SendHardwareStats(input, m_HardwareStatsRequest);
}

void EnginePlatformServices::ReleaseHardwareStatisticsRequest()
{
    ReleaseHardwareStatsRequest(m_HardwareStatsRequest);
}

void EnginePlatformServices::ResetTouchInput()
{
    ShutdownTouchInput();
}

void EnginePlatformServices::ReapplyScreenResolution()
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (!screen)
        return;
    const ScreenResolution current = screen->GetCurrentResolution();
    screen->RequestSetResolution(screen->GetWidth(), screen->GetHeight(), screen->IsFullScreen(),
                                 current.refreshRate);
}
