/*
 * Keeps the one process-wide seam that links the shader runtime to its render services; both
 * functions just forward to it.
 */
#include "Runtime/Shaders/ShaderRenderServices.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IShaderRenderServices> s_ShaderRenderServicesSeam;
} // namespace

IShaderRenderServices& GetShaderRenderServices()
{
    return s_ShaderRenderServicesSeam.Get();
}

IShaderRenderServices* SetShaderRenderServices(IShaderRenderServices* services)
{
    return s_ShaderRenderServicesSeam.Set(services);
}
