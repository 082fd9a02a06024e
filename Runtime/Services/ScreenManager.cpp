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
    m_PendingFullScreen = fullScreen;
    m_PendingRefreshRate = refreshRate;
}

bool ScreenManager::ApplyPendingResolution()
{
    if (m_PendingWidth == -1)
        return false;
    const int width = m_PendingWidth, height = m_PendingHeight, refreshRate = m_PendingRefreshRate;
    const bool fullScreen = m_PendingFullScreen;
    m_PendingWidth = m_PendingHeight = m_PendingRefreshRate = -1;
    if (SetResolutionImmediate(width, height, fullScreen, refreshRate))
        m_FullScreen = fullScreen;
    return true;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

void ScreenManager::SetAllowedOrientation(int bit, bool allowed)
{
    if (allowed)
        m_AllowedOrientations |= bit;
    else
        m_AllowedOrientations &= ~bit;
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
