#pragma once

// The first UV set's corners of every triangle of a mesh, each inside one cache line, made from
// the mesh's content version: the texture coordinate under a hit then reads one line where the
// triangle's indices, the vertex layout and three vertices were several, all pushed out of the
// caches by the ray's own tree walk. Kept by a mesh collider for the texel under its hits.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class Mesh;

class RaycastTexCoordTable
{
  public:
    // CalculateMeshRaycastTexCoord(mesh, u, v, triangle, 0), bit for bit. The table is made on the
    // second query that finds the mesh unchanged, so a mesh rewritten between single queries
    // never pays for it; until then, and for meshes of other topologies, the mesh is read as is.
    Vector2f TexCoord(const Mesh& mesh, float u, float v, uint32_t triangle);

    // The content version the table was made from; 0 when none is made.
    uint64_t GetVersion() const { return m_Version; }

  private:
    // A triangle's corners, or none where the mesh's direct read answers (0, 0).
    struct alignas(32) Triangle
    {
        Vector2f corners[3];
        uint32_t hasCorners = 0;
    };
    static_assert(sizeof(Triangle) == 32, "a triangle fills half a cache line, never two");

    bool Make(const Mesh& mesh);

    uint64_t m_Version = 0;
    // The version a query last read without a table.
    uint64_t m_Seen = 0;
    dynamic_array<Triangle> m_Triangles{MemoryLabel::Physics};
};
