#pragma once

// The cloth tests' fixtures: a cloth's receive buffers, flat grids of quads, a kit world that cooks
// and makes cloths and spheres, and a strip hanging from a box.

#include "tests/PhysicsKit/PkTestWorld.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

constexpr float kPkClothStep = 1.0f / 60.0f;

// A cloth's receive buffers, with room for particles made by tearing.
struct PkClothBuffers
{
    std::vector<Vector3f> positions, normals;
    std::vector<uint16_t> indices, parents;
    uint32_t vertices = 0, indexCount = 0, parentCount = 0;

    void Attach(PkClothDesc& desc, uint32_t vertexRoom, uint32_t indexRoom)
    {
        positions.assign(vertexRoom, Vector3f());
        normals.assign(vertexRoom, Vector3f());
        parents.assign(vertexRoom, 0);
        indices.assign(indexRoom, 0);
        desc.meshData.positions = positions.data();
        desc.meshData.normals = normals.data();
        desc.meshData.maxVertices = vertexRoom;
        desc.meshData.numVertices = &vertices;
        desc.meshData.indices = indices.data();
        desc.meshData.maxIndices = indexRoom;
        desc.meshData.numIndices = &indexCount;
        desc.meshData.parentIndices = parents.data();
        desc.meshData.maxParentIndices = vertexRoom;
        desc.meshData.numParentIndices = &parentCount;
    }
    float LowestY() const
    {
        float low = FLT_MAX;
        for (uint32_t i = 0; i < vertices; ++i)
            low = std::min(low, positions[i].y);
        return low;
    }
    Vector3f Centre() const
    {
        Vector3f sum;
        for (uint32_t i = 0; i < vertices; ++i)
            sum += positions[i];
        return vertices > 0 ? sum / (float)vertices : sum;
    }
};

struct PkGrid
{
    std::vector<Vector3f> points;
    std::vector<uint32_t> triangles;
};

// cellsX x cellsZ quads of the given size in the x-z plane from the origin, facing up.
inline PkGrid MakeGrid(int cellsX, int cellsZ, float sizeX, float sizeZ, const Vector3f& origin = Vector3f())
{
    PkGrid grid;
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x)
            grid.points.push_back(origin + Vector3f(sizeX * x / cellsX, 0.0f, sizeZ * z / cellsZ));
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x)
        {
            const uint32_t i = (uint32_t)(z * (cellsX + 1) + x), up = i + (uint32_t)cellsX + 1;
            grid.triangles.insert(grid.triangles.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    return grid;
}

class PkClothTest : public PkTestWorld
{
  protected:
    PkClothMesh* CookCloth(const PkGrid& grid, bool tearable = false)
    {
        PkClothMeshDesc desc;
        desc.numVertices = (uint32_t)grid.points.size();
        desc.numTriangles = (uint32_t)(grid.triangles.size() / 3);
        desc.points = grid.points.data();
        desc.triangles = grid.triangles.data();
        desc.flags = tearable ? kPkClothMeshTearable : 0u;
        PkTestMemoryStream stream;
        if (!PkCookClothMesh(desc, stream))
            return nullptr;
        return sdk->createClothMesh(stream);
    }
    // A cloth of the grid with these settings and receive buffers twice the mesh.
    PkCloth* MakeCloth(const PkGrid& grid, PkClothDesc desc, PkClothBuffers& buffers, bool tearable = false)
    {
        desc.clothMesh = CookCloth(grid, tearable);
        if (desc.clothMesh == nullptr)
            return nullptr;
        buffers.Attach(desc, (uint32_t)grid.points.size() * 2, (uint32_t)grid.triangles.size());
        return scene->createCloth(desc);
    }
    static PkClothDesc Plain(uint32_t flags = kPkClothGravity)
    {
        PkClothDesc desc;
        desc.flags = flags;
        desc.thickness = 0.02f;
        return desc;
    }
    PkActor* MakeStaticSphere(const Vector3f& centre, float radius, uint16_t group = 0)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeSphere;
        shape.radius = radius;
        shape.group = group;
        return MakeActor(PkPose(Quaternionf::identity, centre), shape, false);
    }
    PkActor* MakeDynamicSphere(const Vector3f& centre, float radius, float mass)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeSphere;
        shape.radius = radius;
        return MakeActor(PkPose(Quaternionf::identity, centre), shape, true, mass);
    }
    void Run(float seconds) { Step(kPkClothStep, (int)std::lround(seconds / kPkClothStep)); }
};

// A strip hanging from a static box that holds its first row: cellsX x cellsZ quads of 0.1 m in
// the x-z plane at height 1, the held row along z = 0.
struct PkHangingStrip
{
    PkGrid grid = MakeGrid(4, 10, 0.4f, 1.0f, Vector3f(0, 1, 0));
};

class PkHangingClothTest : public PkClothTest
{
  protected:
    // The strip, held along its first rows by a box (static, or a body of the given mass).
    PkCloth* Hang(PkClothDesc desc, uint32_t attachmentFlags, PkActor** holder = nullptr, float mass = 0.0f,
                  int rows = 1)
    {
        PkShapeDesc box;
        box.type = kPkShapeBox;
        box.dimensions = Vector3f(0.3f, 0.05f, 0.05f * rows);
        const Vector3f centre(0.2f, 1, 0.05f * (rows - 1));
        PkActor* actor = MakeActor(PkPose(Quaternionf::identity, centre), box, mass > 0.0f, mass);
        if (holder != nullptr)
            *holder = actor;
        PkCloth* cloth = MakeCloth(strip.grid, desc, buffers, (desc.flags & kPkClothTearable) != 0);
        if (cloth != nullptr)
            cloth->attachToShape(*actor->getShapes()[0], attachmentFlags);
        return cloth;
    }

    PkHangingStrip strip;
    PkClothBuffers buffers;
};
