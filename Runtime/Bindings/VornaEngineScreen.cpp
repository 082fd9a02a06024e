// Native side of VornaEngine.Screen and VornaEngine.Display. This platform has one screen: every
// display handle names the main screen, whose surface is the screen manager's rendering size.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Services/ScreenManagerIPhone.h"

#include <cstdint>

namespace
{
struct ManagedRenderBuffer
{
    int32_t renderTextureInstanceID;
    intptr_t buffer;
};

// Before the player makes its screen manager (and after it goes) the screen reads as 0 x 0.
ScreenResolution Screen_get_currentResolution()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return ScreenResolution{screen != nullptr ? screen->GetWidth() : 0,
                            screen != nullptr ? screen->GetHeight() : 0, 60};
}

int Screen_get_width()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int Screen_get_height()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

float Screen_get_dpi()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}

int Screen_get_orientation()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetScreenOrientation() : kOrientationUnknown;
}

void Display_GetSystemExtImpl(intptr_t, int* width, int* height)
{
    *width = Screen_get_width();
    *height = Screen_get_height();
}

// The rendering surface is the screen itself.
void Display_GetRenderingExtImpl(intptr_t display, int* width, int* height)
{
    Display_GetSystemExtImpl(display, width, height);
}

// The back buffer has no handles scripts could use; both read as none.
void Display_GetRenderingBuffersImpl(intptr_t, ManagedRenderBuffer* color, ManagedRenderBuffer* depth)
{
    color->buffer = 0;
    depth->buffer = 0;
}

// The main screen's surface is the shell's: the request reaches it through the screen manager and
// is applied when the shell next checks its surface.
void Display_SetRenderingResolutionImpl(intptr_t, int width, int height)
{
    RequestResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// Cameras with a target display draw to the main one, so there is nothing to activate.
int Display_ActivateDisplayImpl(intptr_t)
{
    return 0;
}

const InternalCallBindingUnit s_ScreenBindings(
    "Screen",
    {
        {"VornaEngine.Screen::get_currentResolution", BindInternalCall<&Screen_get_currentResolution>()},
        {"VornaEngine.Screen::get_width", BindInternalCall<&Screen_get_width>()},
        {"VornaEngine.Screen::get_height", BindInternalCall<&Screen_get_height>()},
        {"VornaEngine.Screen::get_dpi", BindInternalCall<&Screen_get_dpi>()},
        {"VornaEngine.Screen::get_orientation", BindInternalCall<&Screen_get_orientation>()},
        {"VornaEngine.Display::GetSystemExtImpl", BindInternalCall<&Display_GetSystemExtImpl>()},
        {"VornaEngine.Display::GetRenderingExtImpl", BindInternalCall<&Display_GetRenderingExtImpl>()},
        {"VornaEngine.Display::GetRenderingBuffersImpl",
         BindInternalCall<&Display_GetRenderingBuffersImpl>()},
        {"VornaEngine.Display::SetRenderingResolutionImpl",
         BindInternalCall<&Display_SetRenderingResolutionImpl>()},
        {"VornaEngine.Display::ActivateDisplayImpl", BindInternalCall<&Display_ActivateDisplayImpl>()},
    });
} // namespace
