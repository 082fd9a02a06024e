#include "Classes/Vorna/EnginePlayerServices.h"

#include "Classes/Vorna/Internal/StandInGlobalManagers.h"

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
