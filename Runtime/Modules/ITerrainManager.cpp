/*
 * Keeps the terrain manager in one seam; SetTerrainManager returns the previous manager, which the
 * caller can use to put it back.
 */
#include "Runtime/Modules/ITerrainManager.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ITerrainManager> s_TerrainManagerSeam;
} // namespace

ITerrainManager& GetTerrainManager()
{
    return s_TerrainManagerSeam.Get();
}

ITerrainManager* SetTerrainManager(ITerrainManager* manager)
{
    return s_TerrainManagerSeam.Set(manager);
}
