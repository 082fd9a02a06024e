#pragma once

// What the device can do, as the texture and mesh code reads it. Each device fills its own at
// creation; tests may change them to stand for another device.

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
    // Vertex channels may be half floats (always on OpenGL ES 3.0; on 2.0 with the half-float
    // vertex extension).
    bool hasHalfFloatVertices = false;
    // Vertex colours reach the device as B, G, R, A bytes; clear means R, G, B, A (both OpenGL ES
    // devices).
    bool vertexColorsBGRA = false;
    // The device can render in linear colour space (sRGB reads and writes); the player settings'
    // linear choice falls back to gamma without it.
    bool hasLinearColorSpace = false;
    // Code that changes parts of a texture at run time (dynamic font glyphs) writes into the
    // texture's pixels and uploads it whole, instead of uploading the changed rectangles.
    bool updatesTexturesThroughImage = false;

    // Every format marked supported.
    void SupportAllTextureFormats()
    {
        for (bool& supported : supportsTextureFormat)
            supported = true;
    }
};
