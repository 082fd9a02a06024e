#pragma once

// The editable polygon mesh and the hulls of tile carving, and its steps (tests use them).

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <vector>

struct dtMeshTile;

struct CarvePoly
{
    uint16_t neighbours[6]; // neighbour index + 1, 0 none
    uint16_t verts[6];
    uint32_t vertCount;
    uint32_t isNew; // 1 for pieces made by carving
};

struct CarvePolyMesh
{
    dynamic_array<CarvePoly> polys{MemoryLabel::DynamicArray};
    dynamic_array<float> verts{MemoryLabel::DynamicArray}; // tile-centred, on the 0.01 grid
    dynamic_array<int> sources{MemoryLabel::DynamicArray}; // the baked polygon each descends from
};

struct CarveHull
{
    // Planes (nx, ny, nz, d); inside where n.p + d <= 0.
    dynamic_array<float> planes{MemoryLabel::DynamicArray};
    int PlaneCount() const { return (int)(planes.size() / 4); }
};

// A polygon as a list of 3-float points.
typedef std::vector<float> CarvePoints;

float RoundToCarveGrid(float value);
bool IsDegenerateCarvePolygon(const float* points, int count);
// False when a column of the matrix has (almost) no length.
bool BuildCarveHull(const float* matrix, const float* halfSize, const float* bounds, const float* centre,
                    float radius, float height, CarveHull& hull);
void BuildCarvePolyMesh(const dtMeshTile& tile, const float* centre, CarvePolyMesh& mesh);
bool CarvePolygons(CarvePolyMesh& mesh, const std::vector<CarveHull>& hulls);
CarvePoints ClipPolygonByHull(const CarvePoints& polygon, const CarveHull& hull);
std::vector<CarvePoints> SubtractConvex(const CarvePoints& polygon, const CarvePoints& clipped);
void MergeConvexPieces(std::vector<CarvePoints>& pieces);
bool AddCarvePoly(CarvePolyMesh& mesh, const CarvePoints& points, int source, uint32_t isNew);
void RemoveDegeneratePolys(CarvePolyMesh& mesh);
void BuildNeighbourLinks(CarvePolyMesh& mesh);
// The new tile's bytes (navAlloc), null when they cannot be had or the counts do not fit.
uint8_t* WriteCarvedTile(const CarvePolyMesh& mesh, const dtMeshTile& tile, const float* centre,
                         int& dataSize);
