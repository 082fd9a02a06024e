/*
 * Keeps the one program-wide slot for the services; callers reach them through
 * GetPrimitiveServices, whether or not any are installed.
 */
#include "Runtime/Objects/PrimitiveServices.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<PrimitiveServices> s_PrimitiveServicesSeam;
} // namespace

PrimitiveServices& GetPrimitiveServices()
{
    return s_PrimitiveServicesSeam.Get();
}

PrimitiveServices* SetPrimitiveServices(PrimitiveServices* services)
{
    return s_PrimitiveServicesSeam.Set(services);
}
