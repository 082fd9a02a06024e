#pragma once
// The platform services as this program provides them to the player: the frame's web-stream
// step, the plug-in messages and Game Center callbacks for scripts, the one-time
// hardware-statistics report, the screen resolution applied again (a quality level with other
// anti-aliasing rebuilds the display surface), and the touch input reset at shutdown. The rest
// keep the null form's answers (see the README for what they wait for); a touch screen has no
// cursor, so the cursor calls stay empty here by design.
#include "Classes/Vorna/PluginMessageScripts.h"
#include "Runtime/Services/IPlatformServices.h"

class WWW;

class EnginePlatformServices final : public IPlatformServices
{
  public:
    void UpdateWebStreams() override;
    void DeliverPluginMessages() override;
    void DeliverGameCenterCallback() override;
    // When its settings and the player settings allow it.
    void SendHardwareStatistics() override;
    void ReleaseHardwareStatisticsRequest() override;
    void ResetTouchInput() override;
    void ReapplyScreenResolution() override;

  private:
    WWW* m_HardwareStatsRequest = nullptr;
    PluginMessageScripts m_PluginMessageScripts;
};
