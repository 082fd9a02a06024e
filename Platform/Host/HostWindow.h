#pragma once
// A desktop window that shows the main display's frames as drawn and turns the mouse and the
// keyboard into what a person does on the device, for runs with a display. The window opens
// hidden and shows itself at the first frame's size (smaller, aspect kept, where the display is
// smaller); the person may resize it, and the frame is then scaled with its aspect kept, bars
// around it, never stretched. Main thread.
#include "Platform/Host/HostApplicationDelegate.h"
#include "Platform/Host/HostFrameFit.h"

#include <functional>
#include <memory>
#include <string>

class HostGLContext;

// What the window reports while its events are pumped; an unset function drops its kind.
struct HostWindowInput
{
    // Fingers in pixels of the frame last shown, top left origin (HostMouseGestures.h: the left
    // button one finger, with Shift two, the wheel a pinch); clicks in the bars are dropped.
    std::function<void(const HostTouch&)> touch;
    // Keys pressed and released, by the engine's key names ("a", "left shift", "return").
    std::function<void(const std::string& name, bool down)> key;
    // Text typed, as UTF-8; Backspace comes as "\b", Return as "\n".
    std::function<void(const std::string& text)> text;
    // The input method's text being composed; empty once it is committed or abandoned.
    std::function<void(const std::string& text)> composition;
    // Wheel steps, positive away from the person (with Ctrl held only these, no pinch).
    std::function<void(float steps)> scroll;
    // Escape: true when the application took it (a keyboard it closed); else the window closes.
    std::function<bool()> back;
};

class HostWindow
{
  public:
    virtual ~HostWindow() = default;
    // Pumps the window's events; false once the person closed the window (or pressed Escape
    // where the application did not take it).
    virtual bool PumpEvents(const HostWindowInput& input) = 0;
    // Shows the context's back buffer (read back from its framebuffer). A frame of another size
    // than the last (a rotated screen) fits the window to it again.
    virtual void Show(HostGLContext& context) = 0;
    // Where the input method shows its candidates: a point of the frame, in its pixels.
    virtual void SetTextInputPoint(float frameX, float frameY) = 0;
    // The window's size in points and where the frame lies in it; zero before the first frame.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual HostFrameRect GetShownRect() const = 0;
};

// Null with the reason when there is no display to open a window on.
std::unique_ptr<HostWindow> CreateHostWindow(const char* title, std::string& error);
