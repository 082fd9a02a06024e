/*
 * Turns a patch's per-cell object counts into vertex and index arrays for one render mode.
 * CountPatchMesh and BuildPatchMesh walk layers, rows and columns in the same order, with the same
 * LayerDraws filter and the same dithered rounding; the first adds up sizes, the second emits
 * vertices. For an instance the build draws its random numbers, finds the ground point, then takes
 * colour and size from a single noise value. The per-vertex arrays grow in step, which keeps V
 * valid as the base of the next instance's indices.
 */
#include "Runtime/Terrain/DetailPatchBuilder.h"

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Meshes/PerlinNoise.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t kDetailDither[8][8] = {{1, 49, 13, 61, 4, 52, 16, 64}, {33, 17, 45, 29, 36, 20, 48, 32},
                                         {9, 57, 5, 53, 12, 60, 8, 56},  {41, 25, 37, 21, 44, 28, 40, 24},
                                         {3, 51, 15, 63, 2, 50, 14, 62}, {35, 19, 47, 31, 34, 18, 46, 30},
                                         {11, 59, 7, 55, 10, 58, 6, 54}, {43, 27, 39, 23, 42, 26, 38, 22}};

// The layer number comes from stored data, so it is checked against both lists before indexing
// them. The vertex test also protects the callers, which divide by the vertex count.
bool LayerDraws(const DetailPatchInputs& in, uint8_t layer, int mode)
{
    return layer < in.prototypes->size() && layer < in.meshes->size() &&
           (*in.prototypes)[layer].renderMode == mode && !(*in.meshes)[layer].vertices.empty();
}

// Each channel c x (k + 1) >> 8: a tint channel of 255 keeps c.
void MultiplyColors32(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 tint, size_t first,
                      int count)
{
    // Reads the source from 0 but writes from first, so the destination must already be resized.
    // Example: 200 with a tint of 127 gives 200 x 128 >> 8 = 100.
    for (int i = 0; i < count; ++i)
    {
        const ColorRGBA32 c = source[i];
        destination[first + (size_t)i] =
            ColorRGBA32((uint8_t)((c.r * (tint.r + 1)) >> 8), (uint8_t)((c.g * (tint.g + 1)) >> 8),
                        (uint8_t)((c.b * (tint.b + 1)) >> 8), (uint8_t)((c.a * (tint.a + 1)) >> 8));
    }
}

uint8_t ToByte(float v)
{
    // The noise blend can leave 0 to 1, and without the clamp 1.2 would become 306 and wrap in a
    // byte.
    return (uint8_t)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}
} // namespace

int DetailDither(int column, int row)
{
    // The mask repeats the table every 8 cells, so column 11 reads the same entry as column 3.
    return kDetailDither[column & 7][row & 7];
}

int DetailCellInstances(float density, int n, int column, int row)
{
    // The offset runs from 0.5/64 to 63.5/64, so the cast rounds up in some cells and down in
    // others, and density 1 returns n itself. With density 0.5 and n = 1, entry 33 gives 1.008 and
    // one object, entry 32 gives 0.992 and none.
    return (int)(density * (float)n + ((float)DetailDither(column, row) - 0.5f) / 64.0f);
}

void CountPatchMesh(const DetailPatchInputs& in, int mode, float density, int& vertices, int& indices)
{
    vertices = indices = 0;
    const int S = in.patchSamples;
    const DetailPatch& patch = *in.patch;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const uint8_t layer = patch.layerIndices[l];
        if (!LayerDraws(in, layer, mode))
            continue;
        const DetailPrototypeMesh& mesh = (*in.meshes)[layer];
        const int vc = (int)mesh.vertices.size();
        long total = 0;
        for (int i = 0; i < S; ++i)
            for (int j = 0; j < S; ++j)
            {
                // Counts are stored by layer, then row i (along z), then column j (along x): with
                // S = 8, layer 1, row 2, column 3 is entry (8 + 2) x 8 + 3 = 83.
                const int n = patch.numberOfObjects[(l * S + i) * S + j];
                if (n > 0)
                    total += std::max(0, DetailCellInstances(density, n, j, i));
            }
        // Only whole instances fit into what earlier layers left of the budget; a 4-vertex quad
        // alone could have 12,500.
        const long instances = std::min<long>(total, (kDetailPatchVertexBudget - vertices) / vc);
        indices += (int)instances * (int)mesh.triangles.size();
        vertices += (int)instances * vc;
    }
}

void BuildPatchMesh(const DetailPatchInputs& in, int mode, float density, DetailPatchGeometry& out)
{
    out = DetailPatchGeometry();
    const int N = in.patchCount, S = in.patchSamples;
    const DetailPatch& patch = *in.patch;
    int V = 0;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const uint8_t layer = patch.layerIndices[l];
        if (!LayerDraws(in, layer, mode))
            continue;
        const DetailPrototype& proto = (*in.prototypes)[layer];
        const DetailPrototypeMesh& mesh = (*in.meshes)[layer];
        const int vc = (int)mesh.vertices.size();
        for (int i = 0; i < S; ++i)
            for (int j = 0; j < S; ++j)
            {
                const size_t cell = (l * S + i) * S + j;
                const int n = patch.numberOfObjects[cell];
                if (n <= 0)
                    continue;
                const int room = (kDetailPatchVertexBudget - V) / vc;
                const int k = DetailCellInstances(density, std::min(n, room), j, i);
                // Seeding per cell makes a cell's scatter independent of the others and of
                // density: a lower density drops the last instances and leaves the rest in place.
                // Changing the seed or the order of draws moves the objects.
                DetailRandom random((uint32_t)((in.x * N + in.z) * 1013 + (int)cell));
                for (int instance = 0; instance < k && V + vc <= kDetailPatchVertexBudget; ++instance)
                {
                    const float f1 = random.NextFloat(), f2 = random.NextFloat();
                    // u and v are fractions of the whole terrain: with N = 16, S = 8, patch 2,
                    // column 3 and f1 = 0.5, u is 19.5 / 128 = 0.152.
                    const float u = ((float)(in.x * S + j) + f1) / (float)(N * S);
                    const float v = ((float)(in.z * S + i) + f2) / (float)(N * S);
                    const Vector3f position(u * in.size.x, in.heightmap->BlendedHeightAt(u, v),
                                            v * in.size.z);
                    // One value drives both looks and size: t = 0 is the dry colour at minimum
                    // size, t = 1 the healthy colour at maximum size. Nearby objects get similar
                    // values, and a larger noiseSpread makes them change over shorter distances.
                    const float t =
                        (PerlinNoise2D(position.x * proto.noiseSpread, position.z * proto.noiseSpread) +
                         0.69f) /
                        1.483f;
                    const ColorRGBAf& dry = proto.dryColor;
                    const ColorRGBAf& healthy = proto.healthyColor;
                    const ColorRGBA32 tint(
                        ToByte(dry.r * (1 - t) + healthy.r * t), ToByte(dry.g * (1 - t) + healthy.g * t),
                        ToByte(dry.b * (1 - t) + healthy.b * t), ToByte(dry.a * (1 - t) + healthy.a * t));
                    const Vector3f ground = in.heightmap->BlendedNormalAt(u, v);
                    const float halfWidth = proto.minWidth / 2 + (proto.maxWidth - proto.minWidth) / 2 * t;
                    const float height = proto.minHeight + (proto.maxHeight - proto.minHeight) * t;
                    Quaternionf turn = Quaternionf::identity;
                    float w = 1, h = 1;
                    if (mode != kDetailBillboardGrass)
                    {
                        // A third random number, drawn only outside billboard mode, turns the
                        // object about the vertical axis.
                        const float a = random.NextFloat() * 2.0f * 3.14159265f;
                        turn = Quaternionf(0, std::sin(a / 2), 0, std::cos(a / 2));
                        w = proto.minWidth * (1 - t) + proto.maxWidth * t;
                        h = proto.minHeight * (1 - t) + proto.maxHeight * t;
                    }
                    const size_t firstColor = out.colors.size();
                    out.colors.resize(firstColor + (size_t)vc);
                    MultiplyColors32(mesh.colors.data(), out.colors.data(), tint, firstColor, vc);
                    for (int p = 0; p < vc; ++p)
                    {
                        out.uv0.push_back(mesh.uvs[(size_t)p]);
                        out.uv1.push_back(Vector2f(u, v));
                        if (mode == kDetailBillboardGrass)
                        {
                            // All the quad's vertices share the ground point; the corner offset
                            // travels in the tangent, to be applied along the camera's axes when
                            // drawn.
                            out.positions.push_back(position);
                            out.normals.push_back(ground);
                            // The quad's corners in order; other prototypes take their vertex.
                            static const float corners[4][2] = {{-1, 0}, {-1, 1}, {1, 1}, {1, 0}};
                            const float* corner = corners[p & 3];
                            out.tangents.push_back(Vector4f(corner[0] * halfWidth, corner[1] * height, 0, 0));
                            continue;
                        }
                        const Vector3f local = mesh.vertices[(size_t)p];
                        out.positions.push_back(
                            position +
                            RotateVectorByQuat(turn, Vector3f(local.x * w, local.y * h, local.z * w)));
                        // Waving grass takes the ground's normal even if its mesh has normals, so
                        // it is lit like the terrain beneath it.
                        out.normals.push_back(mode == kDetailWavingGrass || mesh.normals.empty()
                                                  ? ground
                                                  : RotateVectorByQuat(turn, mesh.normals[(size_t)p]));
                    }
                    if (mode == kDetailBillboardGrass)
                    {
                        // The positions alone have no width or height, so these maxima are needed
                        // to grow the mesh bounds around the quads.
                        out.largestHalfWidth = std::max(out.largestHalfWidth, halfWidth);
                        out.largestHeight = std::max(out.largestHeight, height);
                    }
                    // Indices are shifted past the vertices already emitted. The 50,000 budget
                    // keeps the sum within 16 bits.
                    for (uint16_t index : mesh.triangles)
                        out.indices.push_back((uint16_t)(index + V));
                    V += vc;
                }
            }
    }
}
