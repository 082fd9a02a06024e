#pragma once

// What the renderer draws of each particle besides its storage: the colour and size after the
// render modules, and the sheet frame when the texture-sheet module is on. Temporary arrays of
// one draw (the renderer's temporary allocations); swapping two particles swaps their values.

#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstddef>
#include <utility>

struct ParticleRenderValues
{
    ColorRGBA32* colors = nullptr;
    float* sizes = nullptr;
    // Null unless the texture-sheet module is enabled (and the draw is not gathered).
    float* sheetFrames = nullptr;
    size_t capacity = 0;

    void Swap(size_t i, size_t j)
    {
        std::swap(colors[i], colors[j]);
        std::swap(sizes[i], sizes[j]);
        if (sheetFrames != nullptr)
            std::swap(sheetFrames[i], sheetFrames[j]);
    }
};
