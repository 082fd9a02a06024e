#include "Runtime/Shaders/ShaderRenderServices.h"

namespace
{
IShaderRenderServices s_NullShaderRenderServices;
IShaderRenderServices* s_ShaderRenderServices = &s_NullShaderRenderServices;
} // namespace

IShaderRenderServices& GetShaderRenderServices()
{
    return *s_ShaderRenderServices;
}

IShaderRenderServices* InstallShaderRenderServices(IShaderRenderServices* services)
{
    IShaderRenderServices* previous =
        s_ShaderRenderServices == &s_NullShaderRenderServices ? nullptr : s_ShaderRenderServices;
    s_ShaderRenderServices = services ? services : &s_NullShaderRenderServices;
    return previous;
}
