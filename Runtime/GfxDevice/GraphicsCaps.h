#pragma once

// What the device can do with textures, as the texture code reads it. Each device fills its own
// at creation; tests may change them to stand for another device.

#include <cstdint>

// Texture formats are numbered below this (TextureFormat).
constexpr int kGraphicsCapsTextureFormatCount = 64;

enum NPOTSupport : int
{
    kNPOTNone = 0,
    // Non-power-of-two sizes without mip maps (and clamped wrapping).
    kNPOTRestricted = 1,
    kNPOTFull = 2,
};

struct GraphicsCaps
{
    int maxTextureSize = 4096;
    int npotSupport = kNPOTFull;
    // With restricted support, block-compressed formats need power-of-two sizes as well.
    bool npotRestrictedExcludesCompressed = false;
    bool has3DTextures = true;
    // By TextureFormat number: the device samples the format as it is.
    bool supportsTextureFormat[kGraphicsCapsTextureFormatCount] = {};

    // Every format marked supported.
    void SupportAllTextureFormats()
    {
        for (bool& supported : supportsTextureFormat)
            supported = true;
    }
};
