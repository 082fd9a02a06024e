#pragma once

// The base map's pixels: every layer blended by its weight, one pass over the map with 16.16
// fixed-point texture stepping, rows split over the job scheduler. Channels saturate at 255 each
// (weights that sum above 255 brighten a channel but never carry into the next one).

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class JobScheduler;

// One layer as the builder reads it: the RGBA32 pixels of the mip level chosen for it.
struct BaseMapLayer
{
    const ColorRGBA32* pixels = nullptr;
    int width = 1;
    int height = 1;
    Vector2f tileSize{15.0f, 15.0f};
    Vector2f tileOffset{0.0f, 0.0f};
};

// The mip level whose texels best match one base-map pixel: int(0.5 * log2(q)), q the texel
// count over the base-map pixels per tile, clamped to the levels there are.
int ChooseSplatMip(int width, int height, int baseMapResolution, float tilesX, float tilesZ, int mipCount);

// Fills baseMap (R x R words, red in the lowest byte, alpha 0) from the layers and the
// interleaved weights (layers bytes per alphamap texel, r x r texels row by row). Without
// layers every byte is 0xFF. A scheduler splits the rows into jobs; null runs them here.
void BuildBaseMapPixels(const std::vector<BaseMapLayer>& layers, const uint8_t* weights, int r, int R,
                        const Vector3f& terrainSize, uint32_t* baseMap, JobScheduler* scheduler);

// A tile size of 0 or one that is not finite would step by infinity: such a layer tiles once.
Vector2f SafeTileSize(const Vector2f& tileSize, const Vector3f& terrainSize);
