#pragma once

// The texture coordinate under a ray hit on a mesh: the UVs of the hit triangle's corners
// weighted by the hit's barycentric coordinate, (1 - u - v) x uv0 + u x uv1 + v x uv2.

#include "Runtime/Core/Math/Vector2f.h"

#include <cstdint>

class Mesh;

// selector 1: the second UV set when the mesh has one, else the first. (0, 0) for a triangle
// the mesh does not have, or a mesh without UVs.
Vector2f CalculateMeshRaycastTexCoord(const Mesh& mesh, float u, float v, uint32_t triangle, int selector);
