/*
 * Holds the global texture quality settings and gives texture code its access to the graphics
 * device and its capabilities. The settings share one static structure.
 * SetAnisotropicFilteringMode turns a mode into anisotropy limits and then has the existing
 * textures reapply their settings, whereas SetAnisoLimits and StoreMasterTextureLimit merely store
 * values.
 */
#include "Runtime/Textures/TextureQuality.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Texture.h"

#include <vector>

namespace
{
constexpr int kForcedMinimumAniso = 9;
constexpr int kForcedMaximumAniso = 16;

struct TextureQualityState
{
    int userMinAniso = 1;
    int userMaxAniso = 16;
    int anisotropicMode = kAnisotropicEnable;
    int masterTextureLimit = 0;
};
TextureQualityState s_TextureQuality;

std::vector<Texture*> FindAllTextures()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Texture::kClassID, &objects, false);
    std::vector<Texture*> textures;
    textures.reserve(objects.size());
    for (Object* object : objects)
        textures.push_back(static_cast<Texture*>(object));
    return textures;
}

GraphicsCaps MakeTextureFallbackCaps()
{
    GraphicsCaps caps;
    caps.SupportAllTextureFormats();
    return caps;
}
} // namespace

void SetAnisoLimits(int minimum, int maximum)
{
    s_TextureQuality.userMinAniso = minimum;
    s_TextureQuality.userMaxAniso = maximum;
    // Out-of-range limits are logged after being stored; they are not clamped.
    if (minimum <= 0)
        ErrorString("gUserMinAniso < 1");
    if (maximum > 16)
        ErrorString("gUserMaxAniso > 16");
}

void GetAnisoLimits(int& minimum, int& maximum)
{
    minimum = s_TextureQuality.userMinAniso;
    maximum = s_TextureQuality.userMaxAniso;
}

void SetAnisotropicFilteringMode(int mode, bool force)
{
    // Force repeats the work for an unchanged mode, for instance to replace limits set directly
    // through SetAnisoLimits.
    if (mode == s_TextureQuality.anisotropicMode && !force)
        return;
    s_TextureQuality.anisotropicMode = mode;
    if (mode == kAnisotropicForceEnable)
        SetAnisoLimits(kForcedMinimumAniso, kForcedMaximumAniso);
    else if (mode == kAnisotropicDisable)
        SetAnisoLimits(1, 1);
    else
        SetAnisoLimits(1, kForcedMaximumAniso);
    // The new limits must be stored before this loop, so that ApplySettings runs with them in
    // place.
    for (Texture* texture : FindAllTextures())
        texture->ApplySettings();
}

int GetAnisotropicFilteringMode()
{
    return s_TextureQuality.anisotropicMode;
}

int GetMasterTextureLimit()
{
    return s_TextureQuality.masterTextureLimit;
}

void StoreMasterTextureLimit(int limit)
{
    s_TextureQuality.masterTextureLimit = limit;
}

bool IsNPOTAllowed(bool mipMaps)
{
    const int support = GetTextureGraphicsCaps().npotSupport;
    // Restricted support is enough without mip maps; with them it has to be full.
    return mipMaps ? support == kNPOTFull : support == kNPOTRestricted || support == kNPOTFull;
}

GfxDevice* GetTextureGfxDevice()
{
    return GetGfxDevicePtr();
}

const GraphicsCaps& GetTextureGraphicsCaps()
{
    // Stands in while no device exists, reporting all texture formats as supported. Being static,
    // it can be returned by reference.
    static const GraphicsCaps s_TextureFallbackCaps = MakeTextureFallbackCaps();
    GfxDevice* device = GetGfxDevicePtr();
    return device ? device->GetGraphicsCaps() : s_TextureFallbackCaps;
}
