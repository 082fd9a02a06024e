#include "Runtime/Services/ScreenManagerIPhone.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Services/SystemInfo.h"

#include <utility>

namespace
{
struct ScreenState
{
    int systemWidth = 0, systemHeight = 0;
    int renderingWidth = 0, renderingHeight = 0;
    int requestedWidth = -1, requestedHeight = -1;
    int currentOrientation = kOrientationUnknown;
    int requestedOrientation = kOrientationUnknown;
    float dpi = 326.0f;
};

ScreenState s_Screen;

void FitRequestToOrientation(int orientation)
{
    if (!SizeFitsOrientation(s_Screen.requestedWidth, s_Screen.requestedHeight, orientation))
        std::swap(s_Screen.requestedWidth, s_Screen.requestedHeight);
}
} // namespace

bool SizeFitsOrientation(int width, int height, int orientation)
{
    if (orientation == kPortrait || orientation == kPortraitUpsideDown)
        return height >= width;
    if (orientation == kLandscapeLeft || orientation == kLandscapeRight)
        return width >= height;
    return true;
}

void ScreenManagerIPhone::RequestSetResolution(int width, int height, bool fullScreen, int refreshRate)
{
    ScreenManager::RequestSetResolution(width, height, fullScreen, refreshRate);
    s_Screen.requestedWidth = width;
    s_Screen.requestedHeight = height;
    if (width <= 0 || height <= 0)
        return;
    const int orientation = s_Screen.requestedOrientation == kAutoRotation ? s_Screen.currentOrientation
                                                                           : s_Screen.requestedOrientation;
    FitRequestToOrientation(orientation);
}

ScreenResolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return {s_Screen.renderingWidth, s_Screen.renderingHeight, 60};
}

int ScreenManagerIPhone::GetScreenTimeout() const
{
    return IsIdleTimerEnabled() ? 15 : -1;
}

void ScreenManagerIPhone::SetScreenTimeout(int seconds)
{
    SetIdleTimerEnabled(seconds != -1);
}

int ScreenManagerIPhone::GetWidth() const
{
    return s_Screen.renderingWidth;
}

int ScreenManagerIPhone::GetHeight() const
{
    return s_Screen.renderingHeight;
}

float ScreenManagerIPhone::GetDPI() const
{
    return s_Screen.dpi;
}

void ScreenManagerIPhone::SetRequestedOrientation(int orientation)
{
    ScreenManager::SetRequestedOrientation(orientation);
    s_Screen.requestedOrientation = orientation;
    if (s_Screen.requestedWidth > 0 && s_Screen.requestedHeight > 0)
        FitRequestToOrientation(orientation);
}

int ScreenManagerIPhone::GetScreenOrientation() const
{
    return s_Screen.currentOrientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void OnUpdateSurfaceSize(int width, int height, int orientation)
{
    s_Screen.systemWidth = width;
    s_Screen.systemHeight = height;
    int current = orientation;
    if ((orientation == kPortrait || orientation == kPortraitUpsideDown) && width > height)
        current = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if ((orientation == kLandscapeLeft || orientation == kLandscapeRight) && width < height)
        current = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    s_Screen.currentOrientation = current;
    if (s_Screen.requestedWidth > 0 && s_Screen.requestedHeight > 0)
        FitRequestToOrientation(current);
    s_Screen.renderingWidth = s_Screen.requestedWidth > 0 ? s_Screen.requestedWidth : width;
    s_Screen.renderingHeight = s_Screen.requestedHeight > 0 ? s_Screen.requestedHeight : height;
}

void SetRenderingSize(int width, int height)
{
    s_Screen.renderingWidth = width;
    s_Screen.renderingHeight = height;
}

void GetTargetResolution(int* width, int* height)
{
    *width = s_Screen.requestedWidth > 0 ? s_Screen.requestedWidth : s_Screen.renderingWidth;
    *height = s_Screen.requestedHeight > 0 ? s_Screen.requestedHeight : s_Screen.renderingHeight;
}

bool GetRequestedResolution(int* width, int* height)
{
    if (s_Screen.requestedWidth <= 0 || s_Screen.requestedHeight <= 0)
        return false;
    *width = s_Screen.requestedWidth;
    *height = s_Screen.requestedHeight;
    return true;
}

void GetSystemSurfaceSize(int* width, int* height)
{
    *width = s_Screen.systemWidth;
    *height = s_Screen.systemHeight;
}

void RequestResolution(unsigned width, unsigned height)
{
    PrintConsole("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* manager = GetScreenManagerPtr())
        manager->RequestSetResolution(static_cast<int>(width), static_cast<int>(height), true, -1);
}

bool IsOrientationAllowed(int bit)
{
    ScreenManager* manager = GetScreenManagerPtr();
    return manager && manager->IsOrientationAllowed(bit);
}

int GetRequestedOrientation()
{
    return s_Screen.requestedOrientation;
}

void SetScreenDPI(float dpi)
{
    s_Screen.dpi = dpi;
}

void ResetScreenState()
{
    s_Screen = ScreenState();
}
