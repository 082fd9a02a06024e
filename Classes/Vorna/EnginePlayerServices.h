#pragma once
// The player's services as this program provides them: the scripting runtime, the managers'
// loading, the shell's own answers (quit flag, graphics device presence, presenting through the
// application controller) and, for the subsystems not built yet, the empty base's steps.
#include "Runtime/Player/PlayerServices.h"

class EnginePlayerServices : public PlayerServices
{
  public:
    // The runtime on the bundle's "Managed" folder, which is also its configuration folder.
    bool StartScriptingRuntime(const std::string& managedFolder) override;
    void ShutdownScriptingRuntime() override;
    void CollectScriptingGarbage() override;

    // Preloading also hands the build's debug flag to the scripts.
    std::string PreloadGlobalManagers(const std::string& path) override;
    std::string LoadGlobalManagers(const std::string& path) override;
    void RebindManagersToLoadedObjects() override;
    void DestroyLevelManagers() override;
    void RegisterBuiltinResources() override;
    // Writes the player's preferences file (PlayerPreferences.h).
    void SynchronizePreferences() override;

    // The input manager's quit flag when there is one.
    bool GetQuitRequested() override;
    void SetQuitRequested(bool requested) override;

    // The graphics device's frame protocol.
    bool HasGraphicsDevice() override;
    bool IsGfxValidState() override;
    bool HandleGfxInvalidState() override;
    bool IsGfxInsideFrame() override;
    void GfxBeginFrame() override;
    void GfxEndFrame() override;
    void GfxPresentFrame() override;
    void GfxResetFrameStats() override;
    void GfxFinish() override;

    // The textures the loading thread read go to the device.
    void UploadQueuedTextures() override;

  private:
    bool m_QuitRequested = false;
};
