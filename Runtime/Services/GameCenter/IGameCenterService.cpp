/*
 * Holds the process-wide Game Center service slot; constinit makes it usable before any dynamic
 * initializer has run.
 */
#include "Runtime/Services/GameCenter/IGameCenterService.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IGameCenterService> s_GameCenterServiceSeam;
}

IGameCenterService& GetGameCenterService()
{
    return s_GameCenterServiceSeam.Get();
}

IGameCenterService* SetGameCenterService(IGameCenterService* service)
{
    return s_GameCenterServiceSeam.Set(service);
}
