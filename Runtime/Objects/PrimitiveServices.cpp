#include "Runtime/Objects/PrimitiveServices.h"

namespace
{
PrimitiveServices s_NullPrimitiveServices;
PrimitiveServices* s_PrimitiveServices = nullptr;
} // namespace

PrimitiveServices& GetPrimitiveServices()
{
    return s_PrimitiveServices ? *s_PrimitiveServices : s_NullPrimitiveServices;
}

void SetPrimitiveServices(PrimitiveServices* services)
{
    s_PrimitiveServices = services;
}
