#include "Classes/Vorna/EnginePlayerServices.h"

#include "Classes/Vorna/Internal/StandInGlobalManagers.h"
#include "Runtime/Services/InputManager.h"

std::string EnginePlayerServices::PreloadGlobalManagers(const std::string& path)
{
    return LoadGlobalManagersFromFile(path, kPreloadedManagerSlots);
}

std::string EnginePlayerServices::LoadGlobalManagers(const std::string& path)
{
    return LoadGlobalManagersFromFile(path, kAllGlobalManagerSlots);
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
