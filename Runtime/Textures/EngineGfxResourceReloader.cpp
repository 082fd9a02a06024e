/*
 * Forwards each reload request to the process-wide routine for that kind of resource; the class
 * itself holds no state.
 */
#include "Runtime/Textures/EngineGfxResourceReloader.h"

#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureReload.h"

void EngineGfxResourceReloader::ReloadTextures()
{
    ReloadAllTextures(true, true, false);
}

void EngineGfxResourceReloader::ReparseShaders()
{
    Shader::ReloadAllShaders();
}

void EngineGfxResourceReloader::ReleaseRenderTextures()
{
    RenderTexture::ReleaseAll();
}
