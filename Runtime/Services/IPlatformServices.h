#pragma once
// What the player asks of the platform services that are not built yet or not wired to it: web
// streams, the plug-in message queue, Game Center callbacks, the hardware statistics report, the
// touch input at shutdown, the screen's cursor and resolution, and the frame's clock where there
// is no time manager (tests, tools). The interface is its null form.

class IPlatformServices
{
  public:
    virtual ~IPlatformServices() = default;

    virtual void UpdateWebStreams() {}
    // Every queued plug-in message, after LateUpdate.
    virtual void DeliverPluginMessages() {}
    // At most one queued Game Center callback per frame.
    virtual void DeliverGameCenterCallback() {}
    // The one-time hardware statistics report, and the release of its web request at shutdown.
    virtual void SendHardwareStatistics() {}
    virtual void ReleaseHardwareStatisticsRequest() {}
    // At shutdown: the touch slots, the queued accelerometer samples and the orientation
    // notifications.
    virtual void ResetTouchInput() {}
    // False when there is no mouse position.
    virtual bool GetMousePosition(float& /*x*/, float& /*y*/) { return false; }
    // The screen's cursor state (desktop-style cursors only).
    virtual void SetCursorInsideWindow(bool /*inside*/) {}
    // Applies the screen manager's current width, height, full-screen flag and refresh rate
    // again, so the display surface is rebuilt.
    virtual void ReapplyScreenResolution() {}
    // Without a time manager: the frame's time scale, and whether another fixed step runs.
    virtual float GetTimeScale() { return 1.0f; }
    virtual bool StepFixedTime() { return false; }
};

// The installed platform services, or the null form while there are none.
IPlatformServices& GetPlatformServices();
// Installs platform services (null: the null form again); returns the previous ones (null for the
// null form). They must outlive their installation.
IPlatformServices* SetPlatformServices(IPlatformServices* services);
