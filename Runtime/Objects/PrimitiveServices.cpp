#include "Runtime/Objects/PrimitiveServices.h"

namespace
{
PrimitiveServices s_NullServices;
PrimitiveServices* s_Services = nullptr;
} // namespace

PrimitiveServices& GetPrimitiveServices()
{
    return s_Services ? *s_Services : s_NullServices;
}

void SetPrimitiveServices(PrimitiveServices* services)
{
    s_Services = services;
}
