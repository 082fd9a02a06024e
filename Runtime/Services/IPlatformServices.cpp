/*
 * One constant-initialized seam backs both accessors, so static constructors elsewhere can already
 * install or fetch platform services.
 */
#include "Runtime/Services/IPlatformServices.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IPlatformServices> s_PlatformServicesSeam;
} // namespace

IPlatformServices& GetPlatformServices()
{
    return s_PlatformServicesSeam.Get();
}

IPlatformServices* SetPlatformServices(IPlatformServices* services)
{
    return s_PlatformServicesSeam.Set(services);
}
