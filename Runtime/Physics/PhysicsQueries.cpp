/*
 * Runs ray and capsule queries on the main physics scene and translates the kit's results into
 * RaycastHit. Each query fetches the scene, replaces an infinite distance by a finite one and asks
 * the kit; on a miss the caller's hit stays as it was. The hit's collider, barycentric pair, point
 * and face index are then the inputs for the two texture coordinate functions, which answer (0, 0)
 * when they have nothing to read.
 */
#include "Runtime/Physics/PhysicsQueries.h"

#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastTexCoord.h"
#include "Runtime/Physics/TerrainCollider.h"

#include <cfloat>
#include <cmath>

void ConvertRaycastHit(const PkRaycastHit& kitHit, RaycastHit& hit)
{
    hit.point = kitHit.worldImpact;
    hit.normal = kitHit.worldNormal;
    hit.faceID = kitHit.faceID;
    hit.distance = kitHit.distance;
    hit.barycentricCoordinate = Vector2f(kitHit.u, kitHit.v);
    // The cast relies on a shape's user data being a Collider pointer or null. A hit can therefore
    // come back with a null collider, and callers have to test for it.
    hit.collider = kitHit.shape != nullptr ? static_cast<Collider*>(kitHit.shape->getUserData()) : nullptr;
}

bool PhysicsRaycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit,
                    uint32_t layerMask)
{
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    const float distance = std::isinf(maxDistance) ? FLT_MAX : maxDistance;
    PkRaycastHit kitHit;
    if (scene->raycastClosestShape(PkRay{origin, direction}, kPkAllShapes, kitHit, layerMask, distance) ==
        nullptr)
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

bool PhysicsRaycastTest(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                        uint32_t layerMask)
{
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    const float distance = std::isinf(maxDistance) ? FLT_MAX : maxDistance;
    return scene->raycastAnyShape(PkRay{origin, direction}, kPkAllShapes, layerMask, distance);
}

bool PhysicsCapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius,
                        const Vector3f& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask)
{
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    // The sweep is passed as one vector, direction * distance, so the distance must be finite:
    // infinity times a zero component of the direction would be NaN.
    const float distance = std::isinf(maxDistance) ? 1000000.0f : maxDistance;
    PkSweepHit sweep;
    // There is room for one hit in sweep, hence the 1; a result of 0 means nothing was met.
    if (scene->linearCapsuleSweep(PkCapsule{point1, point2, radius}, direction * distance, kPkAllShapes, 1,
                                  &sweep, layerMask) == 0)
        return false;
    hit.collider =
        sweep.hitShape != nullptr ? static_cast<Collider*>(sweep.hitShape->getUserData()) : nullptr;
    hit.point = sweep.point;
    hit.normal = sweep.normal;
    hit.faceID = sweep.faceID;
    // The kit gives the hit as a fraction of the sweep: t = 0.25 over a distance of 8 is 2 units,
    // provided the direction has unit length.
    hit.distance = sweep.t * distance;
    // The sweep result supplies no barycentric pair, so zeros replace whatever the caller's hit
    // held before.
    hit.barycentricCoordinate = Vector2f(0.0f, 0.0f);
    return true;
}

Vector2f CalculateRaycastTexCoord(const Collider* collider, const Vector2f& barycentric,
                                  const Vector3f& point, uint32_t triangle, int selector)
{
    if (collider != nullptr && collider->IsDerivedFrom(TerrainCollider::kClassID))
    {
        // Across the terrain from its origin corner: 0 there, 1 at the far edges.
        const GameObject* gameObject = collider->GetGameObject();
        const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
        const Vector3f origin = transform != nullptr ? transform->GetPosition() : Vector3f();
        const Vector3f& inverse = static_cast<const TerrainCollider*>(collider)->GetInverseSize();
        // With the origin at x = 100 and an inverse size of 0.005 (200 units wide), a point at x =
        // 150 gives 50 * 0.005 = 0.25. The height y plays no part, nor do the barycentric pair and
        // the triangle.
        return Vector2f((point.x - origin.x) * inverse.x, (point.z - origin.z) * inverse.z);
    }
    // The class test has to come before the static_cast below, which checks nothing itself.
    if (collider == nullptr || !collider->IsDerivedFrom(MeshCollider::kClassID))
        return Vector2f(0.0f, 0.0f);
    const Mesh* mesh = static_cast<const MeshCollider*>(collider)->GetSharedMesh();
    if (mesh == nullptr)
        return Vector2f(0.0f, 0.0f);
    return CalculateMeshRaycastTexCoord(*mesh, barycentric.x, barycentric.y, triangle, selector);
}

Vector2f CalculateRaycastTexCoordFromTable(Collider* collider, const Vector2f& barycentric, uint32_t triangle)
{
    if (collider == nullptr || !collider->IsDerivedFrom(MeshCollider::kClassID))
        return Vector2f(0.0f, 0.0f);
    MeshCollider& meshCollider = *static_cast<MeshCollider*>(collider);
    const Mesh* mesh = meshCollider.GetSharedMesh();
    if (mesh == nullptr)
        return Vector2f(0.0f, 0.0f);
    // The mesh is passed along with the table, so the null test above must come first.
    return meshCollider.GetTexCoordTable().TexCoord(*mesh, barycentric.x, barycentric.y, triangle);
}
