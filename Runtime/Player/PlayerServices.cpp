#include "Runtime/Player/PlayerServices.h"

namespace
{
PlayerServices s_EmptyServices;
PlayerServices* s_Services = nullptr;
} // namespace

PlayerServices& GetPlayerServices()
{
    return s_Services ? *s_Services : s_EmptyServices;
}

PlayerServices* SetPlayerServices(PlayerServices* services)
{
    PlayerServices* previous = s_Services;
    s_Services = services;
    return previous;
}
