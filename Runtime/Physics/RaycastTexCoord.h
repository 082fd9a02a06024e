#pragma once

// The texture coordinate under a ray hit on a mesh: the UVs of the hit triangle's corners
// weighted by the hit's barycentric coordinate, (1 - u - v) x uv0 + u x uv1 + v x uv2.

#include "Runtime/Core/Math/Vector2f.h"

#include <cstdint>

class Mesh;

// selector 1: the second UV set when the mesh has one, else the first. (0, 0) for a triangle
// the mesh does not have, or a mesh without UVs.
Vector2f CalculateMeshRaycastTexCoord(const Mesh& mesh, float u, float v, uint32_t triangle, int selector);

// The corners weighted as above: every reader of a hit's coordinate weighs them here, so that
// they all round alike.
inline Vector2f WeighRaycastTexCoordCorners(const Vector2f corners[3], float u, float v)
{
    const float w = 1.0f - u - v;
    return Vector2f(w * corners[0].x + u * corners[1].x + v * corners[2].x,
                    w * corners[0].y + u * corners[1].y + v * corners[2].y);
}
