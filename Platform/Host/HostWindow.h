#pragma once
// A desktop window that shows the main display's back buffer and turns mouse presses into
// touches, for runs with a display. Main thread.
#include "Platform/Host/HostApplicationDelegate.h"

#include <functional>
#include <memory>
#include <string>

class HostGLContext;

class HostWindow
{
  public:
    virtual ~HostWindow() = default;
    // Pumps the window's events; false once the window was closed.
    virtual bool PumpEvents(const std::function<void(const HostTouch&)>& touches) = 0;
    // Shows the context's back buffer (read back from its framebuffer).
    virtual void Show(HostGLContext& context) = 0;
};

// Null with the reason when there is no display to open a window on.
std::unique_ptr<HostWindow> CreateHostWindow(const char* title, int width, int height, std::string& error);
