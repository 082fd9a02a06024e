#pragma once

// The geometry of one detail patch in one render mode: every cell's objects scattered at
// reproducible places (the generator is seeded from the patch and the cell), on the ground, with
// a colour and size from a noise field, within a budget of 50,000 vertices. It reads only its
// inputs, so patches can be built on workers and come out the same as on the main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

#include <cstdint>
#include <vector>

class Heightmap;
struct DetailPatch;
struct DetailPrototype;

constexpr int kDetailPatchVertexBudget = 50000;

enum DetailRenderMode : int
{
    kDetailBillboardGrass = 0,
    kDetailVertexLit = 1,
    kDetailWavingGrass = 2,
};

// A prototype ready to copy: its mesh (or the quad of a texture prototype) with uvs in the atlas.
struct DetailPrototypeMesh
{
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;
};

struct DetailPatchGeometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0;
    std::vector<Vector2f> uv1;
    std::vector<Vector4f> tangents; // billboard grass only
    std::vector<uint16_t> indices;
    float largestHalfWidth = 0.0f;
    float largestHeight = 0.0f;
};

// xorshift with four words, seeded as the detail scatter wants it.
struct DetailRandom
{
    uint32_t x, y, z, w;
    explicit DetailRandom(uint32_t seed)
        : x(seed), y(x * 1812433253u + 1u), z(y * 1812433253u + 1u), w(z * 1812433253u + 1u)
    {
    }
    uint32_t Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    float NextFloat() { return (float)(Next() & 0x7FFFFFu) * (1.0f / 8388607.0f); }
};

// The 8 x 8 dither entry (1 to 64) of a column and row.
int DetailDither(int column, int row);
// How many objects a cell of count n draws at the density.
int DetailCellInstances(float density, int n, int column, int row);

struct DetailPatchInputs
{
    const Heightmap* heightmap = nullptr;
    const DetailPatch* patch = nullptr;
    const std::vector<DetailPrototype>* prototypes = nullptr;
    const std::vector<DetailPrototypeMesh>* meshes = nullptr;
    int patchCount = 0;
    int patchSamples = 0;
    int x = 0;
    int z = 0;
    Vector3f size;
};

// (vertices, indices) the patch would make.
void CountPatchMesh(const DetailPatchInputs& in, int mode, float density, int& vertices, int& indices);
void BuildPatchMesh(const DetailPatchInputs& in, int mode, float density, DetailPatchGeometry& out);
