/*
 * Builds the four texture services in the installer and provides each through its own setter, all
 * from one install function that the module record points to.
 */
#include "Runtime/Textures/TexturesModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Textures/EngineGfxResourceReloader.h"
#include "Runtime/Textures/EngineTextures.h"
#include "Runtime/Textures/Image/TextureImageServices.h"
#include "Runtime/Textures/Sprites/SpritePolygonOutlines.h"

namespace
{
void InstallTexturesModule(ModuleInstaller& installer)
{
    // Make returns the concrete class by reference; the cast turns it into the interface pointer
    // that is provided with the setter.
    installer.Provide(&SetTextureImages,
                      static_cast<ITextureImages*>(&installer.Make<TextureImageServices>()));
    installer.Provide(&SetTextures, static_cast<ITextures*>(&installer.Make<EngineTextures>()));
    installer.Provide(&SetSpriteOutlines,
                      static_cast<ISpriteOutlines*>(&installer.Make<SpritePolygonOutlines>()));
    installer.Provide(&SetGfxResourceReloader,
                      static_cast<IGfxResourceReloader*>(&installer.Make<EngineGfxResourceReloader>()));
}
} // namespace

const EngineModuleRecord kTexturesModule = {"textures", kNotInModuleTable, {}, &InstallTexturesModule};
