/*
 * Times terrain work, mostly on one noise heightmap that BigTerrain makes on first use and the
 * benchmarks then share, so none of them may alter or destroy it. The fly-through drives the
 * manager with a sink that keeps vertices in plain memory, which leaves the graphics device out of
 * the times. The patch rewrite and the heightmap load are each paired with a baseline reporting
 * the same rate counter, so the two figures can be divided. The base map makes its own layers and
 * weights.
 */
#include <benchmark/benchmark.h>

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Jobs/ProcessorCount.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Terrain/BaseMapBuilder.h"
#include "Runtime/Terrain/SceneTerrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Tools/TerrainNoise/TerrainNoise.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// A 2049 x 2049 terrain of noise (7 levels): a fly-through with counters per frame after a
// warm-up (patches drawn, vertex rewrites, buffers made: the aim is 0 made), the patch rewrite
// against a hand loop writing the same patches from the same heights, the base map at 512 and
// 1024 with 8 layers on one thread and on every worker, and loading the heightmap against a
// memcpy of its 8 MiB.

namespace
{
TerrainData* BigTerrain()
{
    // Built once, by whichever benchmark asks first; callers fetch it ahead of their timed loops,
    // so the noise is not measured.
    static TerrainData* s_Data = []
    {
        TerrainNoiseSettings noise;
        noise.seed = 7;
        noise.octaves = 7;
        const std::vector<int16_t> heights = MakeNoiseHeights(2049, noise);
        TerrainData* data = CreateObjectFromCode<TerrainData>();
        // 2049 samples a side are 16 quads << 7, plus the closing edge. With a y scale of 600, a
        // sample of 16383 stands 300 units high, as 32766 is full height in the hand loop below.
        data->GetHeightmap().SetHeights(7, heights.data(), Vector3f(1, 600, 1));
        return data;
    }();
    return s_Data;
}

// Keeps the cost of copying vertices but drops the indices. A buffer is one patch of 8 floats a
// vertex: position, normal, texture coordinate.
class NullSink final : public PatchGeometrySink
{
  public:
    void* CreateBuffer() override
    {
        ++created;
        return new float[Heightmap::kPatchVertices * 8];
    }
    // The cast restores the type that CreateBuffer allocated; delete[] on a void pointer would be
    // undefined.
    void DeleteBuffer(void* buffer) override { delete[] static_cast<float*>(buffer); }
    void WriteVertices(void* buffer, const float* vertices) override
    {
        std::memcpy(buffer, vertices, sizeof(float) * Heightmap::kPatchVertices * 8);
    }
    void WriteIndices(void*, const uint16_t*, int) override {}
    int created = 0;
};

void BM_TerrainFlyThrough(benchmark::State& state)
{
    TerrainData* data = BigTerrain();
    TerrainManager manager;
    NullSink sink;
    GameObject* ground = CreateGameObjectWithComponents("Terrain", {"Transform", nullptr});
    GameObject* eye = CreateGameObjectWithComponents("Camera", {"Transform", nullptr});
    {
        // The scope ends the terrain before the two objects made above are destroyed. The manager
        // and the sink are declared earlier and outlive it, so RemoveTerrain has to run before the
        // closing brace.
        SceneTerrain terrain;
        terrain.terrainData = data;
        terrain.gameObject = ground;
        terrain.geometrySink = &sink;
        manager.AddTerrain(terrain);
        const Heightmap& map = data->GetHeightmap();
        uint32_t frame = 0;
        auto fly = [&]
        {
            // A slow circle over the middle, 30 units above the ground.
            const float angle = (float)frame * 0.01f;
            // Both stay within 0.2 and 0.8, so the camera moves between 409.6 and 1638.4 on x and
            // z and never leaves the 2048-unit ground.
            const float u = 0.5f + 0.3f * std::cos(angle), v = 0.5f + 0.3f * std::sin(angle);
            TerrainView view;
            view.camera = eye->GetInstanceID();
            // The angle above used this same number; the count runs on from the warm-up into the
            // timed loop, so the path has no jump.
            view.frame = frame++;
            view.patchCamera.position = Vector3f(u * 2048, map.BlendedHeightAt(u, v) + 30, v * 2048);
            manager.CullAndSubmit(view, ~0u);
        };
        // A turn takes 2 pi / 0.01, about 628 frames, so 700 pass the starting point again and the
        // timed frames retrace known ground.
        for (int i = 0; i < 700; ++i) // once round: every buffer the path needs exists
            fly();
        const PatchQuadTree& tree = *terrain.GetCameraSets().at(0).heightmap;
        // Counts so far, subtracted after the loop: if the warm-up made 300 buffers and the total
        // is still 300, creations comes out as 0.
        const int rewrites = tree.GetVertexRewrites(), made = tree.GetBufferCreations();
        size_t patches = 0;
        for (auto _ : state)
        {
            fly();
            patches += manager.GetDrawnPatches().size();
        }
        const double frames = (double)state.iterations();
        state.counters["patches"] = (double)patches / frames;
        state.counters["rewrites"] = (double)(tree.GetVertexRewrites() - rewrites) / frames;
        state.counters["creations"] = (double)(tree.GetBufferCreations() - made) / frames;
        manager.RemoveTerrain(terrain);
    }
    DestroyObjectImmediate(eye);
    DestroyObjectImmediate(ground);
}
BENCHMARK(BM_TerrainFlyThrough)->Unit(benchmark::kMillisecond);

// 64 patches of the finest level along the middle row, written through the heightmap and by a
// hand loop over the same heights (position, Sobel normal, texture coordinate).
void BM_PatchRewrite(benchmark::State& state)
{
    const Heightmap& map = BigTerrain()->GetHeightmap();
    std::vector<float> out(Heightmap::kPatchVertices * 8);
    for (auto _ : state)
        for (int p = 0; p < 64; ++p)
        {
            // The strides are in bytes: 32 is 8 floats, so the three outputs interleave in one
            // buffer. Patch p * 2 takes every second patch of the row, and 64 is the middle one of
            // 128 across.
            map.WritePatchVertices(out.data(), 32, out.data() + 3, 32, out.data() + 6, 32, p * 2, 64, 0,
                                   nullptr);
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["patches_per_s"] =
        benchmark::Counter(64.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PatchRewrite)->Unit(benchmark::kMicrosecond);

// The baseline has to cover the same patches and fill the same 8-float layout as BM_PatchRewrite,
// or the two rates stop being comparable.
void BM_PatchRewriteHandLoop(benchmark::State& state)
{
    const Heightmap& map = BigTerrain()->GetHeightmap();
    const int16_t* h = map.GetHeights().data();
    // One side length serves both axes, so the map must be square.
    const int side = map.GetHeight();
    const float hs = map.GetScale().y / 32766.0f, inv = 1.0f / (float)(side - 1);
    // Clamping repeats the border sample: the first patch asks for x = -1 and gets column 0
    // instead of reading outside the array. x is the major index, so H(32, 1024) reads sample 32 *
    // 2049 + 1024 = 66592.
    auto H = [&](int x, int z)
    {
        x = x < 0 ? 0 : (x >= side ? side - 1 : x);
        z = z < 0 ? 0 : (z >= side ? side - 1 : z);
        return (float)h[(size_t)x * side + z] * hs;
    };
    std::vector<float> out(Heightmap::kPatchVertices * 8);
    for (auto _ : state)
        for (int p = 0; p < 64; ++p)
        {
            // Each patch starts again at the front, as the buffer holds a single patch of 17 x 17
            // vertices.
            float* o = out.data();
            for (int u = 0; u <= 16; ++u)
                for (int v = 0; v <= 16; ++v, o += 8)
                {
                    // Patch 1 starts at X = 32, which is finest-level patch 2 of 16 quads; Z runs
                    // from 1024 to 1040.
                    const int X = p * 32 + u, Z = 64 * 16 + v;
                    const float dx = (H(X + 1, Z - 1) + 2 * H(X + 1, Z) + H(X + 1, Z + 1)) -
                                     (H(X - 1, Z - 1) + 2 * H(X - 1, Z) + H(X - 1, Z + 1));
                    const float dz = (H(X - 1, Z + 1) + 2 * H(X, Z + 1) + H(X + 1, Z + 1)) -
                                     (H(X - 1, Z - 1) + 2 * H(X, Z - 1) + H(X + 1, Z - 1));
                    // The Sobel weights add up to 8 per unit of slope at a spacing of 1, hence 8
                    // as the upward part and 64 as its square. A rise of 1 per sample along x
                    // gives dx = 8 and the normal (-0.707, 0.707, 0). The 64 also keeps l at 8 or
                    // more, so the divisions never meet zero.
                    const float l = std::sqrt(dx * dx + 64 + dz * dz);
                    o[0] = (float)X;
                    o[1] = H(X, Z);
                    o[2] = (float)Z;
                    o[3] = -dx / l;
                    o[4] = 8 / l;
                    o[5] = -dz / l;
                    o[6] = (float)X * inv;
                    o[7] = (float)Z * inv;
                }
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["patches_per_s"] =
        benchmark::Counter(64.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PatchRewriteHandLoop)->Unit(benchmark::kMicrosecond);

// Eight layers of 256 x 256 texels over a 512 alphamap; args: base-map size, workers (0: one
// thread, the loop without the scheduler).
void BM_BaseMap(benchmark::State& state)
{
    const int R = (int)state.range(0), workers = (int)state.range(1);
    // Shared by the eight layers and kept between runs; the layers hold bare pointers into it, so
    // it must not be resized.
    static std::vector<ColorRGBA32> texels = []
    {
        std::vector<ColorRGBA32> t(256 * 256);
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = ColorRGBA32((uint8_t)i, (uint8_t)(i >> 3), (uint8_t)(i >> 5), 255);
        return t;
    }();
    std::vector<BaseMapLayer> layers(8);
    for (size_t j = 0; j < layers.size(); ++j)
    {
        layers[j].pixels = texels.data();
        layers[j].width = layers[j].height = 256;
        // Tiles go from 10 x 12 to 17 x 12, so no two layers repeat at the same width.
        layers[j].tileSize = Vector2f(10.0f + (float)j, 12.0f);
    }
    std::vector<uint8_t> weights(512 * 512 * 8);
    // A repeatable pattern cut to eight bits: i = 8 gives 248, i = 9 gives 279 - 256 = 23.
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = (uint8_t)(i * 31);
    std::vector<uint32_t> out((size_t)R * R);
    // Stays null for 0 workers, which selects the single-threaded loop. Otherwise it is made here,
    // so that starting the threads is not timed.
    std::unique_ptr<JobScheduler> scheduler;
    if (workers > 0)
        scheduler = std::make_unique<JobScheduler>(workers, 4);
    for (auto _ : state)
    {
        BuildBaseMapPixels(layers, weights.data(), 512, R, Vector3f(1000, 100, 1000), out.data(),
                           scheduler.get());
        benchmark::DoNotOptimize(out.data());
    }
}
// One processor is left for the calling thread: 8 give 0 and 7 workers, a single one gives 0 and
// 1. Real time is used because the main thread's CPU time would miss the workers' share.
BENCHMARK(BM_BaseMap)
    ->ArgsProduct({{512, 1024}, {0, std::max(1, GetProcessorCount() - 1)}})
    ->ArgNames({"size", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reading the terrain data of the 2049 x 2049 heightmap (its 8 MiB of heights and its tables),
// against copying the heights' bytes.
void BM_LoadHeightmap(benchmark::State& state)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    // Written once ahead of the loop, so the timing covers reading alone.
    WriteObjectToMemory(*BigTerrain(), bytes, 0);
    for (auto _ : state)
    {
        // A fresh object for each pass, so its creation and the storage for its heights are part
        // of the time.
        TerrainData* loaded = CreateObjectFromCode<TerrainData>();
        ReadObjectFromMemory(*loaded, bytes, 0);
        benchmark::DoNotOptimize(loaded->GetHeightmap().GetHeights().data());
        // Destroying the object is no part of loading, so the clock stops for it.
        state.PauseTiming();
        DestroyObjectImmediate(loaded);
        state.ResumeTiming();
    }
    // Counts the heights alone, 8,396,802 bytes, to match the memcpy's figure, although the tables
    // are read too.
    state.SetBytesProcessed((int64_t)state.iterations() * 2049 * 2049 * 2);
}
BENCHMARK(BM_LoadHeightmap)->Unit(benchmark::kMillisecond);

void BM_LoadHeightmapMemcpy(benchmark::State& state)
{
    // Filling both vectors here touches their memory before the clock starts, so the copy is not
    // charged for first use of the pages.
    const std::vector<uint8_t> source(2049u * 2049u * 2u, 1);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)source.size());
}
BENCHMARK(BM_LoadHeightmapMemcpy)->Unit(benchmark::kMillisecond);
} // namespace
