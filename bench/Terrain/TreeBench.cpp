#include <benchmark/benchmark.h>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/DetailPatchBuilder.h"
#include "Runtime/Terrain/DetailPatchDrawer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDistances.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Sprites/TextureAtlas.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/TerrainNoise/TerrainNoise.h"
#include "Tools/TerrainNoise/TestForest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

// Trees and details on a 2048-unit terrain of noise, walked by a camera 20 above the ground on a
// diagonal: 10,000 and 50,000 trees, milliseconds per frame by phase (partition walk with the
// classing, the billboards' sort, the cross-fade mesh, the mesh trees' properties) with the
// draws and imposter re-renders (no device here, so 0; the rendering tests check it with Mesa),
// against a brute-force loop classing every tree in the same run; building one detail patch and
// the worst frame walking with only the window drawn; packing 64 textures of 256 x 256.

namespace
{
constexpr int kPathFrames = 64;

TerrainData* NoiseTerrain()
{
    static TerrainData* s_Data = []
    {
        TerrainNoiseSettings noise;
        noise.seed = 11;
        const std::vector<int16_t> heights = MakeNoiseHeights(1025, noise);
        TerrainData* data = CreateObjectFromCode<TerrainData>();
        data->GetHeightmap().SetHeights(6, heights.data(), Vector3f(2, 120, 2));
        return data;
    }();
    return s_Data;
}

// Frame f of the walk: the eye and a 90 degree view along the diagonal.
void PathView(int frame, Vector3f& eye, Vector3f& forward, Plane planes[6])
{
    const Heightmap& map = NoiseTerrain()->GetHeightmap();
    const Vector3f size = map.WorldSize();
    const float t = 0.1f + 0.8f * (float)(frame % kPathFrames) / (float)(kPathFrames - 1);
    eye = Vector3f(t * size.x, map.BlendedHeightAt(t, t) + 20.0f, t * size.z);
    forward = Normalize(Vector3f(1, 0, 1));
    const Vector3f sides[4] = {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Normalize(Vector3f(1, 1, 1)),
                               Normalize(Vector3f(1, -1, 1))};
    for (int i = 0; i < 4; ++i)
        planes[i] = Plane(sides[i], -Dot(sides[i], eye));
    planes[4] = planes[5] = Plane(forward, -Dot(forward, eye) + 1e6f);
}

bool InsidePlanes(const AABB& box, const Plane planes[6])
{
    for (int i = 0; i < 6; ++i)
    {
        const Vector3f& n = planes[i].normal;
        const float reach = std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y +
                            std::fabs(n.z) * box.m_Extent.z;
        if (planes[i].GetDistanceToPoint(box.m_Center) + reach < 0.0f)
            return false;
    }
    return true;
}

constexpr float kBillboardDistance = 50, kTreeDistance = 1000, kCrossFade = 10;

void BM_TreeFrame(benchmark::State& state)
{
    TerrainData& data = *NoiseTerrain();
    Mesh* mesh = MakeTestForestTreeMesh();
    PlantTestForest(data, *mesh, (int)state.range(0), 5);
    {
        TreeRenderer trees(data.GetTreeDatabase(), Vector3f::zero, -1);
        trees.SetAssumeImposters(true);
        double walk = 0, sort = 0, crossFade = 0, meshTrees = 0, draws = 0, rerenders = 0, near = 0;
        int frame = 0, frames = 0;
        for (auto _ : state)
        {
            Vector3f eye, forward;
            Plane planes[6];
            PathView(frame++, eye, forward, planes);
            trees.Render(nullptr, eye, forward, planes, nullptr, 0, kBillboardDistance, kTreeDistance,
                         kCrossFade, 0);
            const TreeFrameCounts& c = trees.GetFrameCounts();
            walk += c.walkMs;
            sort += c.sortMs;
            crossFade += c.crossFadeMs;
            meshTrees += c.meshTreeMs;
            // The batch leaves and the cross-fade mesh draw once each besides the mesh trees.
            draws += c.draws + c.batchLeaves + (c.crossFade > 0 ? 1 : 0);
            rerenders += c.imposterRerenders;
            near += c.meshTrees;
            ++frames;
        }
        state.counters["walk_ms"] = walk / frames;
        state.counters["sort_ms"] = sort / frames;
        state.counters["crossfade_ms"] = crossFade / frames;
        state.counters["meshtree_ms"] = meshTrees / frames;
        state.counters["draw_calls"] = draws / frames;
        state.counters["imposter_rerenders"] = rerenders / frames;
        state.counters["mesh_trees"] = near / frames;
    }
    DestroyObjectImmediate(mesh);
}
BENCHMARK(BM_TreeFrame)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The classing without the partition: every tree's distance, class and (for billboards) box.
void BM_TreeClassingBruteForce(benchmark::State& state)
{
    TerrainData& data = *NoiseTerrain();
    Mesh* mesh = MakeTestForestTreeMesh();
    PlantTestForest(data, *mesh, (int)state.range(0), 5);
    const TreeDistances d = ComputeTreeDistances(true, kBillboardDistance, kTreeDistance, kCrossFade);
    const Vector3f size = data.GetHeightmap().WorldSize();
    std::vector<TreeInstance>& trees = data.GetTreeDatabase().GetInstances();
    const AABB local = data.GetTreeDatabase().GetRuntimePrototypes()[0].bounds;
    std::vector<int> meshes, billboards;
    int frame = 0;
    for (auto _ : state)
    {
        Vector3f eye, forward;
        Plane planes[6];
        PathView(frame++, eye, forward, planes);
        meshes.clear();
        billboards.clear();
        for (size_t i = 0; i < trees.size(); ++i)
        {
            TreeInstance& tree = trees[i];
            const Vector3f world(tree.position.x * size.x, tree.position.y * size.y,
                                 tree.position.z * size.z);
            const float e2 = (world.x - eye.x) * (world.x - eye.x) + (world.z - eye.z) * (world.z - eye.z);
            tree.temporaryDistance = e2;
            const TreeDrawClass kind = ClassifyTree(d, e2);
            if (kind == kTreeMesh)
                meshes.push_back((int)i);
            else if (kind == kTreeBillboard && InsidePlanes(AABB(world + local.m_Center * tree.widthScale,
                                                                 local.m_Extent * tree.widthScale),
                                                            planes))
                billboards.push_back((int)i);
        }
        benchmark::DoNotOptimize(meshes.data());
        benchmark::DoNotOptimize(billboards.data());
    }
    DestroyObjectImmediate(mesh);
}
BENCHMARK(BM_TreeClassingBruteForce)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One patch of waving grass, two objects in each of its 8 x 8 cells at full density, and a dense
// one of 255 a cell that stops at the vertex budget.
void BM_DetailPatchBuild(benchmark::State& state)
{
    TerrainData& data = *NoiseTerrain();
    SowTestGrass(data, 64);
    DetailDatabase& details = data.GetDetailDatabase();
    for (DetailPatch& patch : details.GetPatches())
        patch.numberOfObjects.assign(64, (uint8_t)state.range(0));
    details.RefreshPrototypes();
    const DetailPatchInputs in =
        details.PatchInputs(data.GetHeightmap(), 20, 30, data.GetHeightmap().WorldSize());
    DetailPatchGeometry geometry;
    for (auto _ : state)
    {
        BuildPatchMesh(in, kDetailWavingGrass, 1.0f, geometry);
        benchmark::DoNotOptimize(geometry.positions.data());
    }
    state.counters["vertices"] = (double)geometry.positions.size();
}
BENCHMARK(BM_DetailPatchBuild)->Arg(2)->Arg(255)->Unit(benchmark::kMillisecond);

// Walking across the terrain with only the window kept: the worst frame is the one that builds
// the most patches.
void BM_DetailWalkWorstFrame(benchmark::State& state)
{
    TerrainData& data = *NoiseTerrain();
    SowTestGrass(data, 64);
    double worst = 0, built = 0;
    int frames = 0;
    for (auto _ : state)
    {
        DetailPatchDrawer drawer(PPtr<TerrainData>(&data), Vector3f::zero, -1);
        for (int frame = 0; frame < kPathFrames; ++frame)
        {
            Vector3f eye, forward;
            DetailView view;
            PathView(frame, eye, forward, view.planes);
            view.position = eye;
            const auto start = std::chrono::steady_clock::now();
            drawer.Render(view, 80.0f, 0, 1.0f, true, 1.0f / 30);
            worst = std::max(
                worst,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            built += drawer.GetBuiltCount();
            ++frames;
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["patches_built_per_frame"] = built / frames;
}
BENCHMARK(BM_DetailWalkWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// 64 detail textures of 256 x 256 into one atlas of at most 2048, and the bytes copied against
// a memcpy of the same amount.
void BM_PackDetailAtlas(benchmark::State& state)
{
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 64; ++i)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        texture->InitTexture(256, 256, kTexFormatARGB32, 0, 1);
        std::fill(texture->GetRawImageData(), texture->GetRawImageData() + 256 * 256 * 4, (uint8_t)(i * 3));
        textures.push_back(texture);
    }
    Texture2D* atlas = CreateObjectFromCode<Texture2D>();
    atlas->InitTexture(2, 2, kTexFormatARGB32, 1, 1);
    std::vector<Rectf> rects(64);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PackTextureAtlas(*atlas, 2048, 64, textures.data(), rects.data(), 0, false, false));
    state.SetBytesProcessed((int64_t)state.iterations() * 64 * 256 * 256 * 4);
    for (Texture2D* texture : textures)
        DestroyObjectImmediate(texture);
    DestroyObjectImmediate(atlas);
}
BENCHMARK(BM_PackDetailAtlas)->Unit(benchmark::kMillisecond);

void BM_PackDetailAtlasMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> from((size_t)64 * 256 * 256 * 4, 7), to(from.size());
    for (auto _ : state)
    {
        std::copy(from.begin(), from.end(), to.begin());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)from.size());
}
BENCHMARK(BM_PackDetailAtlasMemcpy)->Unit(benchmark::kMillisecond);
} // namespace
