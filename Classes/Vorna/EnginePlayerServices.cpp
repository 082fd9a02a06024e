#include "Classes/Vorna/EnginePlayerServices.h"

#include "Classes/Vorna/Internal/StandInGlobalManagers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Services/InputManager.h"

std::string EnginePlayerServices::PreloadGlobalManagers(const std::string& path)
{
    return LoadGlobalManagersFromFile(path, kPreloadedManagerSlots, false);
}

std::string EnginePlayerServices::LoadGlobalManagers(const std::string& path)
{
    return LoadGlobalManagersFromFile(path, kAllGlobalManagerSlots, true);
}

void EnginePlayerServices::RebindManagersToLoadedObjects()
{
    RebindLevelManagersToLoadedObjects();
}

void EnginePlayerServices::DestroyLevelManagers()
{
    DestroyLevelManagersInTable();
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
