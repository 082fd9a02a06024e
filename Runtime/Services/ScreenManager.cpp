#include "Runtime/Services/ScreenManager.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Services/ScreenManagerIPhone.h"

#include <memory>

namespace
{
std::unique_ptr<ScreenManager> s_ScreenManager;
} // namespace

ScreenManager::~ScreenManager() = default;

void ScreenManager::RequestSetResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_PendingWidth = width;
    m_PendingHeight = height;
    m_PendingFullScreen = fullScreen ? 1 : 0;
    m_PendingRefreshRate = refreshRate;
}

bool ScreenManager::ApplyPendingResolution()
{
    bool changed = false;
    if (m_PendingWidth != -1 && m_PendingHeight != -1)
    {
        const int width = m_PendingWidth, height = m_PendingHeight, refreshRate = m_PendingRefreshRate;
        const bool fullScreen = m_PendingFullScreen == 1;
        m_PendingWidth = m_PendingHeight = m_PendingFullScreen = m_PendingRefreshRate = -1;
        if (SetResolutionImmediate(width, height, fullScreen, refreshRate))
            m_FullScreen = fullScreen;
        changed = true;
    }
    if (m_PendingFullScreen != -1)
    {
        const bool fullScreen = m_PendingFullScreen == 1;
        if (fullScreen != IsFullScreen() && SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0))
            m_FullScreen = fullScreen;
        m_PendingFullScreen = -1;
        changed = true;
    }
    return changed;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetSizeFromFloat(float width, float height)
{
    m_Width = (int)(width + 0.5f);
    m_Height = (int)(height + 0.5f);
}

void ScreenManager::SetAllowedOrientation(int bits, bool allowed)
{
    if (allowed)
        m_AllowedOrientations |= bits;
    else
        m_AllowedOrientations &= ~bits;
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetLockCursor(false);
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager.get();
}

ScreenManager& GetScreenManager()
{
    Assert(s_ScreenManager != nullptr);
    return *s_ScreenManager;
}

void InitScreenManager()
{
    if (!s_ScreenManager)
        s_ScreenManager = std::make_unique<ScreenManagerIPhone>();
}

void ReleaseScreenManager()
{
    s_ScreenManager.reset();
}
