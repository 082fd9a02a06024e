/*
 * Holds the shader runtime in one seam, so start-up, frame and shutdown code call it without
 * testing for null.
 */
#include "Runtime/Modules/IShaders.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IShaders> s_ShadersSeam;
} // namespace

IShaders& GetShaders()
{
    return s_ShadersSeam.Get();
}

IShaders* SetShaders(IShaders* shaders)
{
    return s_ShadersSeam.Set(shaders);
}
