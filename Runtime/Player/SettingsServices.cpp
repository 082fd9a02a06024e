#include "Runtime/Player/SettingsServices.h"

namespace
{
SettingsServices s_NullSettingsServices;
SettingsServices* s_SettingsServices = nullptr;
} // namespace

SettingsServices& GetSettingsServices()
{
    return s_SettingsServices ? *s_SettingsServices : s_NullSettingsServices;
}

SettingsServices* SetSettingsServices(SettingsServices* services)
{
    SettingsServices* previous = s_SettingsServices;
    s_SettingsServices = services;
    return previous;
}
