/*
 * Blends the layers' texels into the base map by their alphamap weights. Setup turns tile sizes
 * and offsets into 16.16 steps, start positions and wrap masks, then works out every row's start
 * so that rows depend on no other row. The rows are cut into contiguous ranges that run as jobs
 * or, without a usable job group, in the calling thread. Jobs share the setup tables read-only and
 * write separate rows of the output.
 */
#include "Runtime/Terrain/BaseMapBuilder.h"

#include "Runtime/Core/Jobs/JobScheduler.h"

#include <algorithm>
#include <cmath>

namespace
{
// float to int without leaving int's range (NaN gives 0).
int32_t ClampToInt(float value)
{
    if (!(value == value))
        return 0;
    // The bound is the largest float below 2^31; converting 2^31 itself to int32_t would be
    // undefined.
    return (int32_t)std::clamp(value, -2147483520.0f, 2147483520.0f);
}

struct LayerStepping
{
    const ColorRGBA32* pixels;
    int width;
    uint32_t stepX, stepZ, offX, maskX, maskZ;
};

struct BaseMapJob
{
    const std::vector<LayerStepping>* layers;
    const std::vector<uint32_t>* rowStarts; // zpos per row and layer
    const uint8_t* weights;
    size_t stride; // weights per alphamap texel
    int r, R, firstRow, endRow;
    uint32_t alphaStep;
    uint32_t* out;
};

int BuildBaseMapRows(void* userData)
{
    const BaseMapJob& job = *static_cast<BaseMapJob*>(userData);
    const std::vector<LayerStepping>& layers = *job.layers;
    const size_t n = layers.size();
    // These arrays hold one entry per layer, so the caller must pass at most 64 layers.
    uint32_t xpos[64];
    const ColorRGBA32* rows[64];
    for (int y = job.firstRow; y < job.endRow; ++y)
    {
        const uint32_t az = (uint32_t)y * job.alphaStep;
        for (size_t j = 0; j < n; ++j)
        {
            // Starting half a step in samples the middle of the base-map pixel rather than its
            // edge.
            xpos[j] = (layers[j].offX + layers[j].stepX / 2) & layers[j].maskX;
            const uint32_t zpos = (*job.rowStarts)[(size_t)y * n + j];
            rows[j] = layers[j].pixels + (size_t)(zpos >> 16) * (size_t)layers[j].width;
        }
        // The upper 16 bits of the fixed-point position are the alphamap row, so neighbouring
        // base-map rows can read the same weights.
        const uint8_t* weightRow = job.weights + (size_t)(az >> 16) * (size_t)job.r * job.stride;
        uint32_t* out = job.out + (size_t)y * job.R;
        for (int x = 0; x < job.R; ++x)
        {
            const uint32_t ax = (uint32_t)x * job.alphaStep;
            const uint8_t* w = weightRow + (size_t)(ax >> 16) * job.stride;
            uint32_t red = 0, green = 0, blue = 0;
            for (size_t j = 0; j < n; ++j)
            {
                const uint32_t a = w[j];
                const ColorRGBA32 texel = rows[j][xpos[j] >> 16];
                // The mask wraps the position at the texture's edge: width 256 gives 0x00FFFFFF,
                // so stepping past texel 255 returns to texel 0.
                xpos[j] = (xpos[j] + layers[j].stepX) & layers[j].maskX;
                // Shifting by 8 divides by 256, not 255: weight 255 on channel 255 gives 65025 >>
                // 8 = 254.
                red += (a * texel.r) >> 8;
                green += (a * texel.g) >> 8;
                blue += (a * texel.b) >> 8;
            }
            // Each sum is limited before it is shifted into place; otherwise 300 in red would
            // spill into green.
            out[x] = std::min(red, 255u) | (std::min(green, 255u) << 8) | (std::min(blue, 255u) << 16);
        }
    }
    return 0;
}
} // namespace

Vector2f SafeTileSize(const Vector2f& tileSize, const Vector3f& terrainSize)
{
    auto safe = [](float tile, float size) { return std::isfinite(tile) && tile != 0.0f ? tile : size; };
    return Vector2f(safe(tileSize.x, terrainSize.x), safe(tileSize.y, terrainSize.z));
}

int ChooseSplatMip(int width, int height, int baseMapResolution, float tilesX, float tilesZ, int mipCount)
{
    // At least one pixel per tile, so the division below cannot be by zero even when a tile is
    // smaller than a base-map pixel.
    const int64_t perTileX = std::max(1, ClampToInt((float)baseMapResolution / tilesX));
    const int64_t perTileZ = std::max(1, ClampToInt((float)baseMapResolution / tilesZ));
    // A 1024 x 1024 texture tiled 10 times over a 1024 base map has 102 pixels per tile: q =
    // 1048576 / 10404 = 100, and 0.5 * log2(100) = 3.3 gives mip 3.
    const int64_t q = ((int64_t)width * height) / (perTileX * perTileZ);
    const int mip = q >= 1 ? (int)(0.5 * std::log2((double)q)) : 0;
    return std::clamp(mip, 0, std::max(0, mipCount - 1));
}

void BuildBaseMapPixels(const std::vector<BaseMapLayer>& layers, const uint8_t* weights, int r, int R,
                        const Vector3f& terrainSize, uint32_t* baseMap, JobScheduler* scheduler)
{
    if (R <= 0)
        return;
    if (layers.empty() || r <= 0)
    {
        std::fill(baseMap, baseMap + (size_t)R * R, 0xFFFFFFFFu);
        return;
    }
    // The inner loop keeps its per-layer state on the stack.
    const size_t n = std::min<size_t>(layers.size(), 64);
    std::vector<LayerStepping> steps(n);
    std::vector<uint32_t> zStarts(n);
    for (size_t j = 0; j < n; ++j)
    {
        const BaseMapLayer& layer = layers[j];
        const Vector2f tile = SafeTileSize(layer.tileSize, terrainSize);
        const float tilesX = terrainSize.x / tile.x, tilesZ = terrainSize.z / tile.y;
        const float mw = (float)layer.width, mh = (float)layer.height;
        LayerStepping& s = steps[j];
        s.pixels = layer.pixels;
        s.width = layer.width;
        s.stepX = (uint32_t)ClampToInt(tilesX * mw / (float)R * 65536.0f);
        s.stepZ = (uint32_t)ClampToInt(tilesZ * mh / (float)R * 65536.0f);
        const float offsetX = terrainSize.x != 0.0f ? layer.tileOffset.x / terrainSize.x : 0.0f;
        const float offsetZ = terrainSize.z != 0.0f ? layer.tileOffset.y / terrainSize.z : 0.0f;
        s.offX = (uint32_t)ClampToInt(tilesX * offsetX * mw * 65536.0f);
        const uint32_t offZ = (uint32_t)ClampToInt(tilesZ * offsetZ * mh * 65536.0f);
        s.maskX = ((uint32_t)layer.width << 16) - 1;
        s.maskZ = ((uint32_t)layer.height << 16) - 1;
        // Halving as a signed value keeps a negative step, which a negative tile size gives,
        // negative.
        zStarts[j] = (offZ + (uint32_t)((int32_t)s.stepZ / 2)) & s.maskZ;
    }
    // Each row starts where the masked stepping of the rows before it left it, so rows can be
    // built apart (for a mip size other than a power of two the masking is not a remainder).
    std::vector<uint32_t> rowStarts((size_t)R * n);
    for (int y = 0; y < R; ++y)
        for (size_t j = 0; j < n; ++j)
        {
            rowStarts[(size_t)y * n + j] = zStarts[j];
            zStarts[j] = (zStarts[j] + steps[j].stepZ) & steps[j].maskZ;
        }
    // Rounded down, so the last base-map pixel still falls inside the alphamap. With r = 512 and R
    // = 1024 the step is 0x8000, and two pixels share one weight texel. The 64-bit shift avoids
    // overflow for large r.
    const uint32_t alphaStep = (uint32_t)(((int64_t)r << 16) / R);
    const int jobs = scheduler != nullptr ? std::clamp(scheduler->GetWorkerCount() * 2, 1, 64) : 1;
    std::vector<BaseMapJob> work((size_t)jobs);
    // Neighbouring ranges share their bound, so no row is skipped or built twice: 10 rows in 4
    // jobs split at 0, 2, 5, 7 and 10. The stride is the full layer count, not n, because the
    // weights stay interleaved for all layers even when only the first 64 are blended.
    for (int i = 0; i < jobs; ++i)
        work[(size_t)i] = BaseMapJob{&steps,       &rowStarts,         weights,   layers.size(), r, R,
                                     R * i / jobs, R * (i + 1) / jobs, alphaStep, baseMap};
    const int group = scheduler != nullptr && jobs > 1 ? scheduler->OpenGroup(jobs) : -1;
    if (group < 0)
    {
        for (BaseMapJob& job : work)
            BuildBaseMapRows(&job);
        return;
    }
    // Queued jobs hold pointers into steps, rowStarts, work and results, all locals here, so the
    // group has to be completed before returning. A job that cannot be queued is run on the spot.
    std::vector<int> results((size_t)jobs);
    for (int i = 0; i < jobs; ++i)
        if (!scheduler->EnqueueJob(group, &BuildBaseMapRows, &work[(size_t)i], &results[(size_t)i]))
            BuildBaseMapRows(&work[(size_t)i]);
    scheduler->CompleteGroup(group);
}
