/*
 * Builds a patch's index list so that a stitched side uses only its even border vertices, the ones
 * a neighbour one level coarser also has. BuildPatchTriangles produces the triangles, and
 * GetPatchStrip turns them into a strip once per mask and hands out pointers into the shared
 * s_Strips cache. FreePatchStrips ends the life of those pointers.
 */
#include "Runtime/Terrain/PatchStrips.h"

#include "Runtime/Meshes/TriangleStripifier.h"

#include <memory>

namespace
{
struct Builder
{
    std::vector<int> out;
    void Add(int i0, int j0, int i1, int j1, int i2, int j2)
    {
        out.push_back(17 * i0 + j0);
        out.push_back(17 * i1 + j1);
        out.push_back(17 * i2 + j2);
    }
};

std::unique_ptr<std::vector<uint16_t>> s_Strips[16];
} // namespace

std::vector<int> BuildPatchTriangles(int edgeMask)
{
    edgeMask &= kPatchEdgeAll;
    const bool mx = (edgeMask & kPatchEdgeMinusX) == 0, px = (edgeMask & kPatchEdgePlusX) == 0;
    const bool pz = (edgeMask & kPatchEdgePlusZ) == 0, mz = (edgeMask & kPatchEdgeMinusZ) == 0;
    Builder b;
    for (int k = 2; k <= 12; k += 2)
        if (mx)
        {
            // Three triangles cover two cells, with (0, k + 1) left out so that the border edge
            // runs straight from (0, k) to (0, k + 2). The six steps reach from j = 2 to 14; both
            // ends belong to the corners.
            b.Add(1, k, 0, k, 1, k + 1);
            b.Add(0, k, 0, k + 2, 1, k + 1);
            b.Add(0, k + 2, 1, k + 2, 1, k + 1);
        }
    for (int k = 2; k <= 12; k += 2)
        if (px)
        {
            b.Add(15, k, 15, k + 1, 16, k);
            b.Add(16, k, 15, k + 1, 16, k + 2);
            b.Add(16, k + 2, 15, k + 1, 15, k + 2);
        }
    for (int k = 2; k <= 12; k += 2)
        if (pz)
        {
            b.Add(k, 16, k + 1, 15, k, 15);
            b.Add(k + 1, 15, k, 16, k + 2, 16);
            b.Add(k + 2, 16, k + 2, 15, k + 1, 15);
        }
    for (int k = 2; k <= 12; k += 2)
        if (mz)
        {
            b.Add(k, 0, k, 1, k + 1, 1);
            b.Add(k + 1, 1, k + 2, 0, k, 0);
            b.Add(k + 2, 0, k + 1, 1, k + 2, 1);
        }
    // Corner A: -x and +z.
    if (mx && pz)
    {
        // Two stitched sides meet here: (0, 15) and (1, 16) are both left out, and four triangles
        // fill three cells that would otherwise take six.
        b.Add(0, 14, 1, 15, 1, 14);
        b.Add(1, 15, 2, 16, 2, 15);
        b.Add(0, 16, 1, 15, 0, 14);
        b.Add(2, 16, 1, 15, 0, 16);
    }
    else if (mx)
    {
        // Only -x is stitched, so (1, 16) stays in use on the +z border.
        b.Add(1, 15, 1, 14, 0, 14);
        b.Add(0, 16, 1, 15, 0, 14);
        b.Add(1, 15, 0, 16, 1, 16);
    }
    else if (pz)
    {
        b.Add(0, 16, 1, 15, 0, 15);
        b.Add(1, 15, 2, 16, 2, 15);
        b.Add(2, 16, 1, 15, 0, 16);
    }
    // Corner B: +x and +z.
    if (px && pz)
    {
        b.Add(15, 15, 16, 14, 15, 14);
        b.Add(14, 16, 15, 15, 14, 15);
        b.Add(15, 15, 16, 16, 16, 14);
        b.Add(15, 15, 14, 16, 16, 16);
    }
    else if (px)
    {
        b.Add(15, 14, 15, 15, 16, 14);
        b.Add(15, 15, 16, 16, 16, 14);
        b.Add(16, 16, 15, 15, 15, 16);
    }
    else if (pz)
    {
        b.Add(15, 15, 16, 16, 16, 15);
        b.Add(14, 16, 15, 15, 14, 15);
        b.Add(15, 15, 14, 16, 16, 16);
    }
    // Corner C: -x and -z.
    if (mx && mz)
    {
        b.Add(1, 1, 0, 2, 1, 2);
        b.Add(2, 0, 1, 1, 2, 1);
        b.Add(1, 1, 0, 0, 0, 2);
        b.Add(1, 1, 2, 0, 0, 0);
    }
    else if (mx)
    {
        b.Add(1, 2, 1, 1, 0, 2);
        b.Add(1, 1, 0, 0, 0, 2);
        b.Add(0, 0, 1, 1, 1, 0);
    }
    else if (mz)
    {
        b.Add(1, 1, 0, 0, 0, 1);
        b.Add(2, 0, 1, 1, 2, 1);
        b.Add(1, 1, 2, 0, 0, 0);
    }
    // Corner D: +x and -z.
    if (px && mz)
    {
        b.Add(16, 2, 15, 1, 15, 2);
        b.Add(15, 1, 14, 0, 14, 1);
        b.Add(16, 0, 15, 1, 16, 2);
        b.Add(14, 0, 15, 1, 16, 0);
    }
    else if (px)
    {
        b.Add(15, 1, 15, 2, 16, 2);
        b.Add(16, 0, 15, 1, 16, 2);
        b.Add(15, 1, 16, 0, 15, 0);
    }
    else if (mz)
    {
        b.Add(16, 0, 15, 1, 16, 1);
        b.Add(15, 1, 14, 0, 14, 1);
        b.Add(14, 0, 15, 1, 16, 0);
    }
    // Columns and rows taken by fans and corners are left out of the grid. For mask 14 only -x is
    // stitched: i runs from 1 to 15 and j from 0 to 15, giving 15 * 16 * 2 = 480 triangles, and 18
    // in the fans plus 3 in each of two corners makes 504.
    const int i0 = mx ? 1 : 0, i1 = px ? 15 : 16, j0 = mz ? 1 : 0, j1 = pz ? 15 : 16;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            b.Add(i, j, i, j + 1, i + 1, j + 1);
            b.Add(i, j, i + 1, j + 1, i + 1, j);
        }
    return b.out;
}

PatchStrip GetPatchStrip(int edgeMask)
{
    // Dropping the bits above the four sides keeps the index inside the 16 cache slots.
    edgeMask &= kPatchEdgeAll;
    if (!s_Strips[edgeMask])
    {
        const std::vector<int> triangles = BuildPatchTriangles(edgeMask);
        std::vector<int> strip;
        StripifyTriangles(triangles.data(), triangles.size(), strip);
        // The largest vertex index is 17 * 16 + 16 = 288, so the narrowing to 16 bits loses
        // nothing.
        s_Strips[edgeMask] = std::make_unique<std::vector<uint16_t>>(strip.begin(), strip.end());
    }
    return PatchStrip{s_Strips[edgeMask]->data(), (int)s_Strips[edgeMask]->size()};
}

void FreePatchStrips()
{
    for (auto& strip : s_Strips)
        strip.reset();
}
