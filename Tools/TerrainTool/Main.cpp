// vorna-terrain: a test tool over the terrain's level of detail and heights, on ground made from
// seeded noise.
//
//   vorna-terrain fly [--levels L] [--seed S] [--frames N] [--pixel-error E] [--scale X,Y,Z]
//       flies a camera across the terrain, corner to corner, 20 units above the ground, and
//       prints per frame: frame=… patches=… levels=finest-coarsest stitched=… rewrites=…
//       creations=… (vertex rewrites and buffers made that frame)
//   vorna-terrain forest [--levels L] [--seed S] [--frames N] [--trees T] [--grass P]
//       the same flight over T trees (and grass over P x P detail patches), and prints per
//       frame: mesh_trees=… batch_leaves=… crossfade=… detail_meshes=… imposter_rerender=…
//       (billboards classed as with a device; without one nothing re-renders the imposter)
//   vorna-terrain heights [--levels L] [--seed S] [--step K] [--scale X,Y,Z]
//       prints u, v, the interpolated height and normal at every K-th sample and half-way
//       between samples

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Terrain/DetailPatchDrawer.h"
#include "Runtime/Terrain/PatchStrips.h"
#include "Runtime/Terrain/SceneTerrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "Tools/TerrainNoise/TerrainNoise.h"
#include "Tools/TerrainNoise/TestForest.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{
// The command line after parsing. The defaults hold for options not given, and an option the
// chosen command does not use is still checked and then ignored.
struct Options
{
    std::string command;
    int levels = 4;
    TerrainNoiseSettings noise;
    int frames = 60;
    float pixelError = 5.0f;
    int step = 16;
    Vector3f scale{2.0f, 60.0f, 2.0f};
    int trees = 20000;
    int grass = 0;
};

// Takes the place of a graphics device: vertex and index data are dropped, but each buffer still
// gets its own non-null handle, a one-byte allocation that DeleteBuffer frees as the same type.
class CountingSink final : public PatchGeometrySink
{
  public:
    void* CreateBuffer() override
    {
        ++created;
        return new char(0);
    }
    void DeleteBuffer(void* buffer) override { delete static_cast<char*>(buffer); }
    void WriteVertices(void*, const float*) override {}
    void WriteIndices(void*, const uint16_t*, int) override {}
    int created = 0;
};

int Usage()
{
    std::fprintf(
        stderr,
        "usage: vorna-terrain fly|forest|heights [--levels L] [--seed S] [--frames N] [--pixel-error E] "
        "[--step K] [--scale X,Y,Z] [--trees T] [--grass P]\n");
    // main returns this as the exit status, which sets a wrong command line apart from a finished
    // run.
    return 2;
}

// The whole text as a number of min to max; anything else (a word, a fraction, a value past the
// range) is refused naming the option, never read as 0 or cut to the range.
bool ParseWhole(const std::string& name, const char* text, long long min, long long max, long long& out)
{
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number. The end pointer catches the rest: it stays at the start for a word, and stops at the
    // x of "12x".
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < min || value > max)
    {
        std::fprintf(stderr, "vorna-terrain: %s %s: a whole number of %lld to %lld\n", name.c_str(), text,
                     min, max);
        return false;
    }
    out = value;
    return true;
}

bool ParseFloat(const std::string& name, const char* text, float min, float max, float& out)
{
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // The range test is written as a negated "inside" because strtof accepts "nan", and every
    // comparison with NaN is false; "value < min || value > max" would let it through. Infinity
    // fails against the finite maximum.
    if (end == text || *end != '\0' || errno == ERANGE || !(value >= min && value <= max))
    {
        std::fprintf(stderr, "vorna-terrain: %s %s: a number of %g to %g\n", name.c_str(), text, double(min),
                     double(max));
        return false;
    }
    out = value;
    return true;
}

// Parses as long long and narrows only after the range check, so min and max must fit T. On
// failure out keeps its old value.
template <class T>
bool ParseInto(const std::string& name, const char* text, long long min, long long max, T& out)
{
    long long value = 0;
    if (!ParseWhole(name, text, min, max, value))
        return false;
    out = static_cast<T>(value);
    return true;
}

// Expects the command and then name and value pairs. It stops at the first bad option, and main
// prints the usage text after any false result. The command itself is checked last, so a bad
// option is reported before an unknown command.
bool Parse(int argc, char** argv, Options& options)
{
    if (argc < 2)
        return false;
    options.command = argv[1];
    // Every option takes a value, so the arguments after the command must be even in number: "fly
    // --levels" alone is refused here.
    if ((argc - 2) % 2 != 0)
        return false;
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        bool ok = true;
        if (name == "--levels")
            ok = ParseInto(name, value, 0, Heightmap::kMaxLevels, options.levels);
        else if (name == "--seed")
            ok = ParseInto(name, value, 0, UINT32_MAX, options.noise.seed);
        else if (name == "--frames")
            ok = ParseInto(name, value, 1, 100000, options.frames);
        else if (name == "--pixel-error")
            ok = ParseFloat(name, value, 0.0f, 1e6f, options.pixelError);
        else if (name == "--trees")
            ok = ParseInto(name, value, 0, 1000000, options.trees);
        else if (name == "--grass")
            ok = ParseInto(name, value, 0, 256, options.grass);
        else if (name == "--step")
            ok = ParseInto(name, value, 1, 1 << 20, options.step);
        else if (name == "--scale")
        {
            // Cuts the text at its first two commas: "2,60,2" has them at 1 and 4, giving "2",
            // "60" and "2". A fourth number stays in the last piece, where ParseFloat refuses it
            // for the trailing comma.
            const std::string text = value;
            const size_t first = text.find(',');
            const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
            if (second == std::string::npos)
            {
                std::fprintf(stderr, "vorna-terrain: --scale %s: three numbers X,Y,Z\n", value);
                return false;
            }
            // A scale of 0 would make a flat terrain of no size; past 1e6 units its sizes overflow.
            ok = ParseFloat(name, text.substr(0, first).c_str(), 1e-3f, 1e6f, options.scale.x) &&
                 ParseFloat(name, text.substr(first + 1, second - first - 1).c_str(), 1e-3f, 1e6f,
                            options.scale.y) &&
                 ParseFloat(name, text.substr(second + 1).c_str(), 1e-3f, 1e6f, options.scale.z);
        }
        else
        {
            std::fprintf(stderr, "vorna-terrain: unknown option %s\n", name.c_str());
            return false;
        }
        if (!ok)
            return false;
    }
    // main relies on this check: it treats whatever is neither fly nor forest as heights.
    return options.command == "fly" || options.command == "forest" || options.command == "heights";
}

// Makes the terrain that all three commands run on. The caller destroys the result.
TerrainData* MakeData(const Options& options)
{
    // Each level doubles the patches along a side, so 4 levels make 16 x 16 patches. The extra
    // sample closes the last quad, as n quads need n + 1 samples. The side must match the level
    // count given to SetHeights.
    const int side = Heightmap::kPatchQuads * (1 << options.levels) + 1;
    const std::vector<int16_t> heights = MakeNoiseHeights(side, options.noise);
    TerrainData* data = CreateObjectFromCode<TerrainData>();
    data->GetHeightmap().SetHeights(options.levels, heights.data(), options.scale);
    return data;
}

// Moves a view along the diagonal, culls once per frame and prints what was selected. The manager
// and sink are declared outside the inner block so that they outlive the terrain registered with
// them.
int Fly(const Options& options, TerrainData& data)
{
    TerrainManager manager;
    CountingSink sink;
    GameObject* ground = CreateGameObjectWithComponents("Terrain", {"Transform", nullptr});
    // Lends the view its camera id only; the position that culling uses is set in the view each
    // frame, and this object never moves.
    GameObject* eye = CreateGameObjectWithComponents("Camera", {"Transform", nullptr});
    {
        SceneTerrain terrain;
        terrain.terrainData = &data;
        terrain.gameObject = ground;
        terrain.pixelError = options.pixelError;
        terrain.geometrySink = &sink;
        manager.AddTerrain(terrain);
        const Heightmap& map = data.GetHeightmap();
        const Vector3f size = map.WorldSize();
        // The tree keeps running totals. These hold the totals of the frame before, so totals of
        // 10 and then 14 print as 4 for the second frame.
        int rewrites = 0, creations = 0;
        for (int frame = 0; frame < options.frames; ++frame)
        {
            // Runs from 0 at the first frame to 1 at the last, so 60 frames take steps of 1/59. A
            // single frame stays at 0 instead of dividing by zero.
            const float t = options.frames > 1 ? (float)frame / (float)(options.frames - 1) : 0.0f;
            TerrainView view;
            view.camera = eye->GetInstanceID();
            view.frame = (uint32_t)frame;
            view.patchCamera.position = Vector3f(t * size.x, map.BlendedHeightAt(t, t) + 20.0f, t * size.z);
            manager.CullAndSubmit(view, ~0u);
            // Read after CullAndSubmit, so the counters include this frame's work. The flight uses
            // one camera, and its set is taken at index 0.
            const PatchQuadTree& tree = *terrain.GetCameraSets().at(0).heightmap;
            // Start values outside the expected levels, so the first patch replaces both. A frame
            // that draws nothing keeps them and prints levels=99--1.
            int stitched = 0, finest = 99, coarsest = -1;
            for (const PatchNode* node : manager.GetDrawnPatches())
            {
                // A patch counts as stitched when its edge mask differs from the full one,
                // whichever edges are concerned.
                stitched += node->edgeMask != kPatchEdgeAll ? 1 : 0;
                finest = std::min(finest, node->level);
                coarsest = std::max(coarsest, node->level);
            }
            std::printf("frame=%d patches=%zu levels=%d-%d stitched=%d rewrites=%d creations=%d\n", frame,
                        manager.GetDrawnPatches().size(), finest, coarsest, stitched,
                        tree.GetVertexRewrites() - rewrites, tree.GetBufferCreations() - creations);
            rewrites = tree.GetVertexRewrites();
            creations = tree.GetBufferCreations();
        }
        // The terrain is a local of this block, so it leaves the manager before it goes out of
        // scope. The two game objects are destroyed after that, once the terrain pointing at one
        // of them is gone.
        manager.RemoveTerrain(terrain);
    }
    DestroyObjectImmediate(eye);
    DestroyObjectImmediate(ground);
    return 0;
}

// Plants first and builds the renderers afterwards, so they start from filled databases. The inner
// block ends their lives before the mesh they draw is destroyed.
int Forest(const Options& options, TerrainData& data)
{
    Mesh* mesh = MakeTestForestTreeMesh();
    // The same seed drives the ground noise and the tree positions, so one --seed value fixes the
    // whole scene.
    PlantTestForest(data, *mesh, options.trees, options.noise.seed);
    if (options.grass > 0)
        SowTestGrass(data, options.grass);
    {
        TreeRenderer trees(data.GetTreeDatabase(), Vector3f::zero, -1);
        trees.SetAssumeImposters(true);
        DetailPatchDrawer details(PPtr<TerrainData>(&data), Vector3f::zero, -1);
        const Heightmap& map = data.GetHeightmap();
        const Vector3f size = map.WorldSize();
        for (int frame = 0; frame < options.frames; ++frame)
        {
            const float t = options.frames > 1 ? (float)frame / (float)(options.frames - 1) : 0.0f;
            const Vector3f eye(t * size.x, map.BlendedHeightAt(t, t) + 20.0f, t * size.z);
            // Looking along the flight, a 90 degree view without near and far planes.
            const Vector3f forward = Normalize(Vector3f(1, 0, 1));
            Plane planes[6];
            // Normals point into the view. The first two keep what lies ahead in both z and x, a
            // quarter turn centred on the diagonal; the third bounds the view below and the fourth
            // above.
            const Vector3f sides[4] = {Normalize(Vector3f(0, 0, 1)), Normalize(Vector3f(1, 0, 0)),
                                       Normalize(Vector3f(1, 1, 1)), Normalize(Vector3f(1, -1, 1))};
            // The offset puts each plane through the eye, where its distance is 0. A point 10
            // units further along both x and z is at +10 from the first two, so it is inside.
            for (int i = 0; i < 4; ++i)
                planes[i] = Plane(sides[i], -Dot(sides[i], eye));
            // Both remaining slots get a plane facing forward with the eye 1e6 units inside it. It
            // could cut off only what lies that far behind the eye, so it removes nothing in view.
            planes[4] = planes[5] = Plane(forward, -Dot(forward, eye) + 1e6f);
            trees.Render(nullptr, eye, forward, planes, nullptr, 0, 50.0f, 2000.0f, 10.0f, 0);
            DetailView view;
            view.position = eye;
            for (int i = 0; i < 6; ++i)
                view.planes[i] = planes[i];
            details.Render(view, 80.0f, 0, 1.0f, true, 1.0f / 30);
            // Read after Render, so the numbers are those of the frame just processed.
            const TreeFrameCounts& counts = trees.GetFrameCounts();
            std::printf(
                "frame=%d mesh_trees=%d batch_leaves=%d crossfade=%d detail_meshes=%d imposter_rerender=%d\n",
                frame, counts.meshTrees, counts.batchLeaves, counts.crossFade, details.GetDrawnCount(),
                counts.imposterRerenders);
        }
    }
    DestroyObjectImmediate(mesh);
    return 0;
}

// Walks the grid in steps and prints each chosen sample, followed by the point half a cell further
// along both axes. It only reads the data.
int Heights(const Options& options, const TerrainData& data)
{
    const Heightmap& map = data.GetHeightmap();
    // Index of the last sample, which maps to u or v = 1. The far edge is printed only when the
    // step divides it: with last = 64, a step of 16 reaches 64 but a step of 48 ends at 48.
    const int last = map.GetWidth() - 1;
    std::printf("u v height normal.x normal.y normal.z\n");
    for (int x = 0; x <= last; x += options.step)
        for (int z = 0; z <= last; z += options.step)
            for (float half : {0.0f, 0.5f})
            {
                // There is no cell beyond the last row or column; with last = 64 the half-way
                // point would be at 64.5 / 64, past 1.
                if (half > 0 && (x == last || z == last))
                    continue;
                const float u = ((float)x + half) / (float)last, v = ((float)z + half) / (float)last;
                const Vector3f n = map.BlendedNormalAt(u, v);
                std::printf("%.6f %.6f %.4f %.4f %.4f %.4f\n", u, v, map.BlendedHeightAt(u, v), n.x, n.y,
                            n.z);
            }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options))
        return Usage();
    // Starts after parsing, so a wrong command line ends without an engine. As a local declared
    // before the data is made, it lasts until after the explicit destroy below.
    ToolEngine engine;
    TerrainData* data = MakeData(options);
    const int status = options.command == "fly"      ? Fly(options, *data)
                       : options.command == "forest" ? Forest(options, *data)
                                                     : Heights(options, *data);
    DestroyObjectImmediate(data);
    return status;
}
