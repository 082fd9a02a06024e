/*
 * Both functions collect every object derived from Texture, take each off the device and put it
 * back in turn, then hand over to ProceduralMaterial::ReloadAll. They differ in what they pass
 * over: a limit change leaves procedural textures to their materials, while the general reload
 * runs over those too.
 */
#include "Runtime/Textures/TextureReload.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureQuality.h"

#include <vector>

void SetMasterTextureLimit(int limit, bool reload)
{
    if (limit == GetMasterTextureLimit())
        return;
    // The new limit is stored before any upload, since it decides how many top mip levels the 2D
    // uploads below skip.
    StoreMasterTextureLimit(limit);
    if (!reload)
        return;
    std::vector<Object*> textures;
    Object::FindAllDerivedObjectPointers(Texture::kClassID, &textures, false);
    for (Object* object : textures)
    {
        if (object->GetClassID() == ProceduralTexture::kClassID)
            continue;
        Texture* texture = static_cast<Texture*>(object);
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
    // Their textures follow the materials, which generate or upload them again.
    ProceduralMaterial::ReloadAll(true, true);
}

void ReloadAllTextures(bool unload, bool load, bool force)
{
    std::vector<Object*> textures;
    Object::FindAllDerivedObjectPointers(Texture::kClassID, &textures, false);
    for (Object* object : textures)
    {
        Texture* texture = static_cast<Texture*>(object);
        if (unload)
            texture->UnloadFromGfxDevice(force);
        if (load)
            texture->UploadToGfxDevice();
    }
    ProceduralMaterial::ReloadAll(unload, load);
}
