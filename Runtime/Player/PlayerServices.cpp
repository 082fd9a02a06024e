#include "Runtime/Player/PlayerServices.h"

namespace
{
PlayerServices s_EmptyServices;
PlayerServices* s_PlayerServices = nullptr;
} // namespace

PlayerServices& GetPlayerServices()
{
    return s_PlayerServices ? *s_PlayerServices : s_EmptyServices;
}

PlayerServices* SetPlayerServices(PlayerServices* services)
{
    PlayerServices* previous = s_PlayerServices;
    s_PlayerServices = services;
    return previous;
}
