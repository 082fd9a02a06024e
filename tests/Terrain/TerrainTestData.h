#pragma once
// Small terrain data for the tests: heights from a formula on a grid of the given levels.

#include "Runtime/Terrain/TerrainData.h"

#include <cmath>
#include <functional>
#include <vector>

// Stored heights (0..32766) from f(x, z) over a 16 * 2^levels + 1 grid.
inline std::vector<int16_t> MakeTerrainHeights(int levels, const std::function<int(int, int)>& f)
{
    const int side = 16 * (1 << levels) + 1;
    std::vector<int16_t> heights((size_t)side * side);
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            heights[(size_t)x * side + z] = (int16_t)f(x, z);
    return heights;
}

inline TerrainData* MakeTerrainData(int levels, const std::function<int(int, int)>& f,
                                    const Vector3f& scale = Vector3f(1, 600, 1))
{
    TerrainData* data = CreateObjectFromCode<TerrainData>();
    const std::vector<int16_t> heights = MakeTerrainHeights(levels, f);
    data->GetHeightmap().SetHeights(levels, heights.data(), scale);
    return data;
}
