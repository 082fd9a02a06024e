#include "Runtime/Textures/EngineGfxResourceReloader.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture.h"

#include <vector>

void EngineGfxResourceReloader::ReloadTextures()
{
    std::vector<int32_t> textures;
    Object::FindAllDerivedObjects(Texture::kClassID, &textures, false);
    for (int32_t id : textures)
        if (Texture* texture = static_cast<Texture*>(Object::IDToPointer(id)))
        {
            texture->UnloadFromGfxDevice(false);
            texture->UploadToGfxDevice();
        }
}

void EngineGfxResourceReloader::ReparseShaders()
{
    Shader::ReloadAllShaders();
}

void EngineGfxResourceReloader::ReleaseRenderTextures()
{
    RenderTexture::ReleaseAll();
}
