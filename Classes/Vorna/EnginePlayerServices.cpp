#include "Classes/Vorna/EnginePlayerServices.h"

#include "Classes/Vorna/PlayerPreferences.h"
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ManagerLoading.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/BuiltinResourceManager.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Textures/Texture2D.h"

bool EnginePlayerServices::StartScriptingRuntime(const std::string& managedFolder)
{
    return ::StartScriptingRuntime({managedFolder}, managedFolder);
}

void EnginePlayerServices::ShutdownScriptingRuntime()
{
    // The runtime's own cleanup would wait about two seconds for one of its collector's threads
    // and leaves nothing on disk, so the player lets go of the runtime and ends the process
    // without it (ExitPlayerProcess).
    ::LeaveScriptingRuntimeForExit();
}

void EnginePlayerServices::CollectScriptingGarbage()
{
    ::CollectScriptingGarbage();
}

std::string EnginePlayerServices::PreloadGlobalManagers(const std::string& path)
{
    std::string error;
    ::PreloadGlobalManagers(error, path);
    if (error.empty())
        if (BuildSettings* build = GetBuildSettingsPtr())
            SetScriptingDebugBuildFlag(build->isDebugBuild);
    return error;
}

std::string EnginePlayerServices::LoadGlobalManagers(const std::string& path)
{
    // The scripting manager's loading step loads the assemblies.
    std::string error;
    PlayerLoadGlobalManagers(error, path);
    return error;
}

void EnginePlayerServices::RebindManagersToLoadedObjects()
{
    // Level loading finishes the loaded managers with the rest of its objects.
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    ::RebindManagersToLoadedObjects(queue);
}

void EnginePlayerServices::DestroyLevelManagers()
{
    ::DestroyLevelManagers();
}

void EnginePlayerServices::RegisterBuiltinResources()
{
    InitializeDefaultResources();
}

bool EnginePlayerServices::GetQuitRequested()
{
    InputManager* input = GetInputManagerPtr();
    return input ? input->ShouldQuit() : m_QuitRequested;
}

void EnginePlayerServices::SetQuitRequested(bool requested)
{
    m_QuitRequested = requested;
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(requested);
}

bool EnginePlayerServices::HasGraphicsDevice()
{
    return GetGfxDevicePtr() != nullptr;
}

bool EnginePlayerServices::IsGfxValidState()
{
    GfxDevice* device = GetGfxDevicePtr();
    return !device || device->IsValidState();
}

bool EnginePlayerServices::HandleGfxInvalidState()
{
    GfxDevice* device = GetGfxDevicePtr();
    return !device || device->HandleInvalidState();
}

bool EnginePlayerServices::IsGfxInsideFrame()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device && device->IsInsideFrame();
}

void EnginePlayerServices::GfxBeginFrame()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->BeginFrame();
}

void EnginePlayerServices::GfxEndFrame()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->EndFrame();
}

void EnginePlayerServices::GfxPresentFrame()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->PresentFrame(0);
}

void EnginePlayerServices::GfxResetFrameStats()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ResetFrameStats();
}

void EnginePlayerServices::GfxFinish()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
}

void EnginePlayerServices::SynchronizePreferences()
{
    SyncPlayerPreferences();
}

void EnginePlayerServices::UploadQueuedTextures()
{
    Texture2D::UploadQueuedTextures();
}
