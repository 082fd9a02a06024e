/*
 * Layers several octaves of interpolated hash noise into a square height field, then quantizes it
 * to 16-bit heights. Every sample depends on just its coordinates and the settings, so no state is
 * carried between samples or calls.
 */
#include "Tools/TerrainNoise/TerrainNoise.h"

#include <algorithm>
#include <cmath>

namespace
{
float Lattice(int x, int z, uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative coordinates and overflowing products are well
    // defined. The low 24 bits fit a float exactly and map to 0 to 1, both ends included.
    uint32_t h = (uint32_t)x * 0x8da6b343u ^ (uint32_t)z * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (float)(h & 0xffffff) / (float)0xffffff;
}

float Smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

float ValueNoise(float x, float z, uint32_t seed)
{
    const int ix = (int)std::floor(x), iz = (int)std::floor(z);
    const float tx = Smooth(x - (float)ix), tz = Smooth(z - (float)iz);
    const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
    const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}
} // namespace

std::vector<float> MakeNoiseField(int side, const TerrainNoiseSettings& settings)
{
    std::vector<float> field((size_t)side * (size_t)side);
    const int octaves = std::clamp(settings.octaves, 1, 16);
    // Sum of the octave weights, the divisor that brings the layered value back to 0 to 1: five
    // octaves at persistence 0.5 give 1.9375.
    float total = 0.0f;
    for (int o = 0, amplitude = 1; o < octaves; ++o)
        total += std::pow(settings.persistence, (float)o) * (float)amplitude;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
        {
            float value = 0.0f, amplitude = 1.0f,
                  frequency = settings.frequency / (float)std::max(1, side - 1);
            for (int o = 0; o < octaves; ++o)
            {
                value += amplitude *
                         ValueNoise((float)x * frequency, (float)z * frequency, settings.seed + (uint32_t)o);
                amplitude *= settings.persistence;
                frequency *= 2.0f;
            }
            field[(size_t)x * side + z] = settings.low + (settings.high - settings.low) * (value / total);
        }
    return field;
}

std::vector<int16_t> MakeNoiseHeights(int side, const TerrainNoiseSettings& settings)
{
    const std::vector<float> field = MakeNoiseField(side, settings);
    std::vector<int16_t> heights(field.size());
    // Rounds and clamps as int before narrowing, so a value outside 0 to 1 cannot wrap: 0.9
    // becomes 29489.
    for (size_t i = 0; i < field.size(); ++i)
        heights[i] = (int16_t)std::clamp((int)std::lround(field[i] * 32766.0f), 0, 32766);
    return heights;
}
