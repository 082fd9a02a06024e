/*
 * Keeps one constant-initialised seam behind both accessors, so static constructors elsewhere may
 * already call them.
 */
#include "Runtime/Modules/ITextures.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ITextures> s_TexturesSeam;
} // namespace

ITextures& GetTextures()
{
    return s_TexturesSeam.Get();
}

ITextures* SetTextures(ITextures* textures)
{
    return s_TexturesSeam.Set(textures);
}
