#pragma once
// The player's services as this program provides them: the shell's own answers (quit flag,
// graphics device presence, presenting through the application controller) and, for the
// subsystems not built yet, the empty base's steps.
#include "Runtime/Player/PlayerServices.h"

#include <functional>

class EnginePlayerServices : public PlayerServices
{
public:
    std::string PreloadGlobalManagers(const std::string& path) override;
    std::string LoadGlobalManagers(const std::string& path) override;
    void RebindManagersToLoadedObjects() override;
    void DestroyLevelManagers() override;

    // The input manager's quit flag when there is one.
    bool GetQuitRequested() override;
    void SetQuitRequested(bool requested) override;

    bool HasGraphicsDevice() override { return m_HasDevice; }
    void SetHasGraphicsDevice(bool hasDevice) { m_HasDevice = hasDevice; }
    void GfxPresentFrame() override
    {
        if (m_Present)
            m_Present();
    }
    void SetPresentCallback(std::function<void()> present) { m_Present = std::move(present); }

private:
    bool m_QuitRequested = false;
    bool m_HasDevice = false;
    std::function<void()> m_Present;
};
