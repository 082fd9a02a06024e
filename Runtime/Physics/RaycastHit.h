#pragma once

// A hit of a scene query: where, the surface normal, the kit's triangle index and barycentric
// coordinate (for the texture coordinate), the distance and the collider hit.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>

class Collider;
struct PkRaycastHit;

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID = 0;
    float distance = 0.0f;
    Vector2f barycentricCoordinate;
    Collider* collider = nullptr;
};

// The engine's record of a kit hit; the collider is the hit shape's user data.
void ConvertRaycastHit(const PkRaycastHit& kitHit, RaycastHit& hit);
