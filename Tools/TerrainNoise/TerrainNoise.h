#pragma once

// Stored terrain heights (0 to 32766) from octaves of seeded value noise: the same seed gives
// the same ground on every machine.

#include <cstdint>
#include <vector>

struct TerrainNoiseSettings
{
    uint32_t seed = 1;
    int octaves = 5;
    float frequency = 4.0f;   // noise cells across the terrain in the first octave
    float persistence = 0.5f; // each octave's amplitude against the one before
    float low = 0.1f;         // the normalized height range the noise spans
    float high = 0.9f;
};

// side x side values from low to high, sample (x, z) at x * side + z.
std::vector<float> MakeNoiseField(int side, const TerrainNoiseSettings& settings);
// side x side stored heights, sample (x, z) at x * side + z.
std::vector<int16_t> MakeNoiseHeights(int side, const TerrainNoiseSettings& settings);
