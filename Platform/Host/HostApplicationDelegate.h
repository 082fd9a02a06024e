#pragma once
// What the host run loop calls on the application, in place of the platform's application
// delegate messages. All calls come on the main thread, from inside HostRunLoop::Run.
#include "Platform/Host/HostTimeline.h"

#include <string>

struct HostTouch
{
    enum Phase
    {
        kBegan,
        kMoved,
        kEnded,
        kCancelled
    };
    Phase phase = kBegan;
    int id = 0;
    float x = 0.0f; // view points
    float y = 0.0f;
};

class HostApplicationDelegate
{
  public:
    virtual ~HostApplicationDelegate() = default;

    // The first call. False ends the run before any other message.
    virtual bool DidFinishLaunching() = 0;
    virtual void DidBecomeActive() {}
    virtual void WillResignActive() {}
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    // The last call of a run that ends by terminate, a signal or the frame limit.
    virtual void WillTerminate() {}
    virtual void DidReceiveMemoryWarning() {}
    // Asked to quit as a script would; the application ends the run itself when it has quit.
    virtual void QuitRequested() {}
    virtual void TouchEvent(const HostTouch&) {}
    virtual void KeyEvent(const std::string& /*name*/, bool /*down*/) {}
    // Keyboard, sensor, controller and notification events (IsHostDeviceEvent).
    virtual void DeviceEvent(const HostEvent&) {}
};
