/*
 * Gives the graphics devices one shared access point to the image code, through a
 * constant-initialised seam.
 */
#include "Runtime/GfxDevice/ITextureImages.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ITextureImages> s_TextureImagesSeam;
}

ITextureImages& GetTextureImages()
{
    return s_TextureImagesSeam.Get();
}

ITextureImages* SetTextureImages(ITextureImages* images)
{
    return s_TextureImagesSeam.Set(images);
}
