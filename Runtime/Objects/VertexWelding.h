#pragma once

// Merges vertices with exactly equal positions and rewrites a triangle index list to use the
// merged ones, so a collision mesh shares vertices where the render mesh split them (normals,
// texture seams).

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

// vertices are compacted in place and indices rewritten; remap gets, for each input vertex,
// its new index. False (vertices and indices untouched) when no two vertices were equal, and
// also when the input does not fit 16-bit indices or an index names no vertex.
bool WeldVertices(dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap);
