#include "Classes/Vorna/EnginePlatformServices.h"

#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Services/TouchInput.h"
#include "Runtime/Services/Web/HardwareStatistics.h"
#include "Runtime/Services/Web/WebStream.h"

void EnginePlatformServices::UpdateWebStreams()
{
    ::UpdateWebStreams();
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
    // The graphics device does not describe its renderer, vendor and memory yet: those fields go
    // out empty.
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
