/*
 * Builds one tree mesh in memory from two triangle lists that share a single set of vertex arrays.
 * A local helper appends each triangle to positions, normals and texture coordinates together, so
 * the three arrays stay equally long and both index lists can refer to them. The finished arrays
 * then go to the mesh, followed by a bounds update.
 */
#pragma once
// A generated tree for the tree tests: one mesh with a trunk (a box, sub-mesh 0) and a crown (an
// eight-sided double pyramid, sub-mesh 1), 3.6 wide and 8.5 high, standing on its pivot.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Meshes/Mesh.h"

#include <cmath>
#include <vector>

inline void MakeTestTreeMesh(Mesh& mesh)
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> trunk, crown;
    // Corners are not shared between triangles, so each keeps its own flat normal. The corner
    // order sets that normal: Cross(b - a, c - a) must point outwards.
    auto triangle = [&](std::vector<uint32_t>& list, Vector3f a, Vector3f b, Vector3f c)
    {
        const Vector3f n = Normalize(Cross(b - a, c - a));
        const uint32_t first = (uint32_t)positions.size();
        for (const Vector3f& p : {a, b, c})
        {
            positions.push_back(p);
            normals.push_back(n);
            uvs.push_back(Vector2f(p.x * 0.5f + 0.5f, p.y / 8.5f));
        }
        list.insert(list.end(), {first, first + 1, first + 2});
    };
    const float r = 0.25f, top = 3.0f;
    const Vector3f c[8] = {{-r, 0, -r},   {r, 0, -r},   {r, 0, r},   {-r, 0, r},
                           {-r, top, -r}, {r, top, -r}, {r, top, r}, {-r, top, r}};
    // The trunk has no caps; its open top at 3.0 lies inside the crown, which begins at 2.5.
    const int sides[4][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& s : sides)
    {
        triangle(trunk, c[s[0]], c[s[2]], c[s[1]]);
        triangle(trunk, c[s[0]], c[s[3]], c[s[2]]);
    }
    const Vector3f low(0, 2.5f, 0), high(0, 8.5f, 0);
    const float radius = 1.8f, middle = 4.5f;
    for (int i = 0; i < 8; ++i)
    {
        const float a0 = i * 0.785398f, a1 = (i + 1) * 0.785398f;
        const Vector3f p0(radius * std::cos(a0), middle, radius * std::sin(a0));
        const Vector3f p1(radius * std::cos(a1), middle, radius * std::sin(a1));
        // The lower half swaps p0 and p1 because its apex is below the ring; the same order would
        // turn its normals inwards.
        triangle(crown, high, p1, p0);
        triangle(crown, low, p0, p1);
    }
    mesh.SetVertices(positions.data(), (uint32_t)positions.size());
    mesh.SetNormals(normals.data(), (uint32_t)normals.size());
    mesh.SetUv(0, uvs.data(), (uint32_t)uvs.size());
    mesh.SetSubMeshCount(2);
    mesh.SetIndices(0, trunk.data(), (uint32_t)trunk.size(), kMeshTopologyTriangles);
    mesh.SetIndices(1, crown.data(), (uint32_t)crown.size(), kMeshTopologyTriangles);
    mesh.RecalculateBounds();
}
