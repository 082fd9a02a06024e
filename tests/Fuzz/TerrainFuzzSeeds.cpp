// Writes the terrain fuzzer's seeds into the folder given: terrain data the engine writes, flat
// and bumpy, with layers, details and trees.

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Generates two terrains in code and stores them with the engine's own serializer, so the seeds
// start out in the layout that ReadObjectFromMemory takes. For 0 and 2 levels, main fills a height
// grid, adds layers, details and trees to the larger terrain only, and writes one file per
// terrain. The exit code is 1 when the argument count is wrong or a write fails.
bool WriteTerrainSeed(TerrainData& data, const std::string& path)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(data, bytes, 0);
    return WriteBufferToFile(bytes.data(), bytes.size(), path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vorna_terrain_fuzz_seeds <folder>\n");
        return 1;
    }
    ToolEngine engine;
    const std::string folder = argv[1];
    bool written = true;
    for (int levels : {0, 2})
    {
        // 17 samples a side for 0 levels and 16 * 4 + 1 = 65 for 2: the extra one closes the last
        // cell.
        const int side = 16 * (1 << levels) + 1;
        std::vector<int16_t> heights((size_t)side * side);
        for (size_t i = 0; i < heights.size(); ++i)
            heights[i] = (int16_t)((i * 7919) % 32767);
        TerrainData* data = CreateObjectFromCode<TerrainData>();
        data->GetHeightmap().SetHeights(levels, heights.data(), Vector3f(2, 100, 2));
        if (levels > 0)
        {
            data->GetSplatDatabase().GetSplatPrototypes().resize(5);
            data->GetSplatDatabase().GetAlphaTextures().resize(2);
            data->GetDetailDatabase().GetPrototypes().resize(1);
            data->GetDetailDatabase().SetPatchGrid(1, 2);
            data->GetDetailDatabase().GetPatches()[0].layerIndices = {0};
            data->GetDetailDatabase().GetPatches()[0].numberOfObjects = {1, 2, 3, 4};
            data->GetTreeDatabase().GetPrototypes().resize(1);
            data->GetTreeDatabase().GetInstances().resize(3);
        }
        // With &= the second terrain is still written after a failed first, and the failure is
        // kept.
        written &= WriteTerrainSeed(*data, folder + "/terrain-" + std::to_string(levels));
        DeleteObjectAndUnpersist(data);
    }
    return written ? 0 : 1;
}
