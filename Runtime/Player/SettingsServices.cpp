#include "Runtime/Player/SettingsServices.h"

namespace
{
SettingsServices s_NullServices;
SettingsServices* s_Services = nullptr;
} // namespace

SettingsServices& GetSettingsServices()
{
    return s_Services ? *s_Services : s_NullServices;
}

SettingsServices* SetSettingsServices(SettingsServices* services)
{
    SettingsServices* previous = s_Services;
    s_Services = services;
    return previous;
}
