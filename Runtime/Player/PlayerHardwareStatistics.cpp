/*
 * Gathers the report's input from whichever settings objects exist and from the graphics
 * capabilities, then sends it and keeps the web request until shutdown releases it.
 */
#include "Runtime/Player/PlayerHardwareStatistics.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Services/Web/HardwareStatistics.h"

namespace
{
// Shared by the send and the release below; null until a report has been started.
WWW* s_HardwareStatsRequest = nullptr;
} // namespace

void SendPlayerHardwareStatistics()
{
    HardwareStatsInput input;
    // Missing player or build settings are tolerated: their fields keep the defaults of
    // HardwareStatsInput.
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
    // The capabilities must already be filled in, so this runs after graphics start.
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    input.gfxRenderer = caps.rendererName;
    input.gfxVendor = caps.vendorName;
    input.gfxVersion = caps.versionString;
    input.gfxDriver = caps.driverVersion;
    input.videoMemoryMB = caps.videoMemoryMB;
    input.supportsDepthTextures = caps.hasDepthTextures;
    input.supportsNativeShadowMaps = caps.hasShadowSamplers;
    SendHardwareStats(input, s_HardwareStatsRequest);
}

void ReleasePlayerHardwareStatistics()
{
    ReleaseHardwareStatsRequest(s_HardwareStatsRequest);
}
