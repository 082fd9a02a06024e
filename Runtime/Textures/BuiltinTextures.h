#pragma once

// The small textures the engine makes from code at graphics start-up: plain colours, a flat
// normal map, a greyscale ramp, a radial alpha falloff, the light attenuation lookup, a random
// rotation table, a dither mask (where the device has 3D textures) and one-texel grey defaults
// per dimension. They are hidden objects (hide flags 13, label BaseObject) that never come from
// files and are never destroyed. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Texture;
class Texture2D;

// Makes them once per process (a second call does nothing), binds the shader runtime's built-in
// texture environments to them and gives it the default texture of each dimension.
void InitializeBuiltinTextures();

Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetAlphaFalloffTexture();
Texture2D* GetAttenuationTexture();
TextureID GetBlackTextureID();
// By dimension code: 2 and 5 the grey 2D texture, 3 the grey volume (0 without 3D textures),
// 4 the grey cube; 0 and 1 stay 0.
TextureID GetBuiltinTextureID(int dimension);

// What the shader runtime's built-in texture environment of a name ("white", "black", "red",
// "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap", "vorna_Lightmap",
// "vorna_LightmapInd", "vorna_LightmapThird", "_DitherMaskLOD", "vorna_RandomRotation16") binds:
// null for any other name, and for "_DitherMaskLOD" without 3D textures.
Texture* GetBuiltinTexEnvTexture(const char* name);
