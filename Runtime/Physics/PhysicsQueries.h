#pragma once

// Questions to the main scene: the closest collider along a ray, whether anything lies along
// it, and the first collider a swept capsule meets. The layer mask selects the colliders by
// their game object's layer. False without a physics scene.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Physics/RaycastHit.h"

#include <cstdint>

// An infinite distance means any distance.
bool PhysicsRaycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit,
                    uint32_t layerMask);
bool PhysicsRaycastTest(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                        uint32_t layerMask);
// An infinite distance sweeps 1,000,000 units.
bool PhysicsCapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius,
                        const Vector3f& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask);

// The texture coordinate under a hit on the collider: from the mesh's UVs on a mesh collider
// (selector 1: the second set when there is one), the point across the terrain on a terrain
// collider, (0, 0) on any other collider or none.
Vector2f CalculateRaycastTexCoord(const Collider* collider, const Vector2f& barycentric,
                                  const Vector3f& point, uint32_t triangle, int selector);
// The same as CalculateRaycastTexCoord(collider, barycentric, point, triangle, 0), read from the
// table of triangle corners a mesh collider keeps: for a texel under a hit, where the mesh's
// scattered reads cost a share of the ray.
Vector2f CalculateRaycastTexCoordFromTable(Collider* collider, const Vector2f& barycentric,
                                           uint32_t triangle);
