/*
 * Keeps the installed settings services in one constant-initialised seam, ready before dynamic
 * initialisers run; both functions forward to it.
 */
#include "Runtime/Player/SettingsServices.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<SettingsServices> s_SettingsServicesSeam;
} // namespace

SettingsServices& GetSettingsServices()
{
    return s_SettingsServicesSeam.Get();
}

SettingsServices* SetSettingsServices(SettingsServices* services)
{
    return s_SettingsServicesSeam.Set(services);
}
