#pragma once

// One fixed-function texture stage of a pass (a "SetTexture" command): the texture property, an
// optional matrix property, the colour and alpha combiner words and the constant colour.

#include "Runtime/GfxDevice/ShaderPropertyParams.h"

#include <cstdint>

namespace Shadeline
{
struct TextureStage
{
    int textureProperty = -1;
    int matrixProperty = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    VectorParam constantColor;
    // The stage has a constantColor command.
    bool hasConstantColor = false;
};
} // namespace Shadeline
