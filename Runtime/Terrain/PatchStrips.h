#pragma once

// The triangles of one 17 x 17 patch for an edge mask (bit 0 -x, 1 +x, 2 +z, 3 -z; a clear bit
// stitches that side to a neighbour one level coarser), and the cached strip of each mask.
// Vertex (i, j), i along +x and j along +z, is index 17 * i + j.

#include <cstdint>
#include <vector>

constexpr int kPatchEdgeMinusX = 1;
constexpr int kPatchEdgePlusX = 2;
constexpr int kPatchEdgePlusZ = 4;
constexpr int kPatchEdgeMinusZ = 8;
constexpr int kPatchEdgeAll = 15;

// Fans of the stitched sides in bit order, the corners that apply, then the interior; 512
// triangles less 8 per stitched side, all wound one way.
std::vector<int> BuildPatchTriangles(int edgeMask);

struct PatchStrip
{
    const uint16_t* indices = nullptr;
    int count = 0;
};
// Built on first request and kept until FreePatchStrips.
PatchStrip GetPatchStrip(int edgeMask);
void FreePatchStrips();
