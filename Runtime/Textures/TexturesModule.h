#pragma once
// The textures module's record: the player's textures (EngineTextures: uploads, texture quality,
// the temporary render textures, the procedural-texture system) and the image services the
// graphics devices use (TextureImageServices). Not in the module table.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kTexturesModule;
