// Feeds arbitrary bytes to the terrain data reader, then loads the object and uses it as the
// renderer, the collider and navigation would: heights and normals across the grid, every
// patch's vertices and bounds, the height-field samples. Refused data must leave nothing that
// reads outside what was read.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ToolEngine* s_TerrainFuzzEngine = new ToolEngine();
    (void)s_TerrainFuzzEngine;
    LogCapture log; // keeps the messages off the console
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    bytes.assign(data, data + size);
    TerrainData* terrain = CreateObjectFromCode<TerrainData>();
    ReadObjectFromMemory(*terrain, bytes, 0);
    terrain->FinishLoading(kFinishLoadingFromFile);
    const Heightmap& map = terrain->GetHeightmap();
    if (map.HasSamples())
    {
        for (float u = 0.0f; u <= 1.0f; u += 0.125f)
        {
            map.BlendedHeightAt(u, 1.0f - u);
            map.BlendedNormalAt(u, u);
        }
        struct Vertex
        {
            float position[3], normal[3], uv[2];
        };
        std::vector<Vertex> vertices(Heightmap::kPatchVertices);
        for (int level = 0; level <= map.GetLevels(); ++level)
        {
            const int count = 1 << (map.GetLevels() - level);
            for (int z = 0; z < count; ++z)
                for (int x = 0; x < count; ++x)
                {
                    map.PatchBounds(x, z, level);
                    map.PatchError(x, z, level);
                    if (level >= map.GetLevels() - 1)
                        map.WritePatchVertices(vertices[0].position, sizeof(Vertex), vertices[0].normal,
                                               sizeof(Vertex), vertices[0].uv, sizeof(Vertex), x, z, level,
                                               nullptr);
                }
        }
        dynamic_array<uint32_t> samples(MemoryLabel::TempAlloc);
        map.MakeHeightFieldSamples(samples, 1);
    }
    dynamic_array<uint8_t> again(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*terrain, again, 0);
    DeleteObjectAndUnpersist(terrain);
    return 0;
}
