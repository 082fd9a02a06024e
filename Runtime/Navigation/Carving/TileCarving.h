#pragma once

// Cuts the boxes of carving obstacles out of one tile and puts a rebuilt tile in its place. The
// tile must be the baked one (the carving manager restores it first); the obstacles come in carve
// order. Coordinates are snapped to a 1 cm grid around the tile centre, so welding compares
// exactly; every obstacle becomes a convex hull already grown by the agent's size.

class dtNavMesh;
struct dtMeshTile;

// matrices: count local-to-world matrices (16 floats, column-major); halfSizes: 3 floats each;
// bounds: world boxes (minimum, maximum) of 6 floats each. Nothing changes when nothing is cut
// or the rebuilt tile cannot be had.
void CarveTile(dtMeshTile* tile, dtNavMesh& mesh, int count, const float* matrices, const float* halfSizes,
               const float* bounds);
