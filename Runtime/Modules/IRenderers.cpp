/*
 * Holds the renderers module in one seam; a reference kept from GetRenderers does not follow a
 * later SetRenderers.
 */
#include "Runtime/Modules/IRenderers.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IRenderers> s_RenderersSeam;
} // namespace

IRenderers& GetRenderers()
{
    return s_RenderersSeam.Get();
}

IRenderers* SetRenderers(IRenderers* renderers)
{
    return s_RenderersSeam.Set(renderers);
}
