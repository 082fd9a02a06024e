// Native side of VornaEngine.Physics and RaycastHit: gravity, the layer matrix, ray and capsule
// queries, and the texture coordinate under a hit.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsQueries.h"

#include <cmath>

namespace
{
// Directions of this length or less count as having no direction; the test is strict, so exactly
// 1e-5 is refused too.
constexpr float kPhysicsScriptMinimumDirection = 1e-5f;

// A unit direction, or false for one of (nearly) zero length (the query is not made).
bool PhysicsScriptDirection(const Vector3f* direction, Vector3f& unit)
{
    // Normalizing here keeps the query distance independent of how long the script's vector is:
    // (0, 0, 2) has length 2 and becomes (0, 0, 1), so a distance of 10 still means 10 units.
    const float length = Magnitude(*direction);
    // Written as a negated greater-than so that a NaN length is refused as well; a plain "length
    // <= minimum" would let NaN through. On false the output vector is not written, so callers
    // must not use it.
    if (!(length > kPhysicsScriptMinimumDirection))
        return false;
    unit = *direction / length;
    return true;
}

void Physics_INTERNAL_get_gravity(Vector3f* value)
{
    // The manager can be absent. The getter then still writes a default vector, so the caller does
    // not read stale memory, while the setter below drops the value.
    PhysicsManager* manager = GetPhysicsManager();
    *value = manager != nullptr ? manager->GetGravity() : Vector3f();
}

void Physics_INTERNAL_set_gravity(const Vector3f* value)
{
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->SetGravity(*value);
}

void Physics_IgnoreLayerCollision(int layer1, int layer2, MonoBoolean ignore)
{
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->IgnoreLayerCollision(layer1, layer2, ignore != 0);
}

MonoBoolean Physics_GetIgnoreLayerCollision(int layer1, int layer2)
{
    // Without a manager no pair of layers is reported as ignored.
    PhysicsManager* manager = GetPhysicsManager();
    return manager != nullptr && manager->GetIgnoreLayerCollision(layer1, layer2);
}

// Returns the collider and fills the output pointers. On a miss only *hit is written, as 0; the
// other outputs keep whatever the caller had in them, so the caller must test *hit before reading
// them.
MonoObject* Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction,
                                                   float distance, int layerMask, MonoBoolean* hit,
                                                   Vector3f* point, Vector3f* normal, int* face,
                                                   float* hitDistance, Vector2f* uv)
{
    *hit = 0;
    Vector3f unit;
    RaycastHit found;
    // The order is needed: the direction test fills unit, and the short circuit skips the query
    // when there is none. The mask is reinterpreted bit for bit, so -1 becomes 0xFFFFFFFF and
    // selects all 32 layers.
    if (!PhysicsScriptDirection(direction, unit) ||
        !PhysicsRaycast(*origin, unit, distance, found, (uint32_t)layerMask))
        return nullptr;
    *hit = 1;
    *point = found.point;
    *normal = found.normal;
    *face = (int)found.faceID;
    *hitDistance = found.distance;
    *uv = found.barycentricCoordinate;
    return GetOrCreateScriptingObject(found.collider);
}

// Answers only whether something is hit. A direction that is too short gives false, the same as a
// miss.
MonoBoolean Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3f* origin, const Vector3f* direction,
                                                       float distance, int layerMask)
{
    Vector3f unit;
    return PhysicsScriptDirection(direction, unit) &&
           PhysicsRaycastTest(*origin, unit, distance, (uint32_t)layerMask);
}

// Follows the ray query's contract for *hit and the untouched outputs, but has no uv output. Both
// end points are passed as they are; only the direction is normalized.
MonoObject* Physics_INTERNAL_CALL_Internal_CapsuleCast(const Vector3f* point1, const Vector3f* point2,
                                                       float radius, const Vector3f* direction,
                                                       float distance, int layerMask, MonoBoolean* hit,
                                                       Vector3f* point, Vector3f* normal, int* face,
                                                       float* hitDistance)
{
    *hit = 0;
    Vector3f unit;
    RaycastHit found;
    if (!PhysicsScriptDirection(direction, unit) ||
        !PhysicsCapsuleCast(*point1, *point2, radius, unit, found, distance, (uint32_t)layerMask))
        return nullptr;
    *hit = 1;
    *point = found.point;
    *normal = found.normal;
    *face = (int)found.faceID;
    *hitDistance = found.distance;
    return GetOrCreateScriptingObject(found.collider);
}

// Turns the barycentric pair that the ray query returns as uv into a texture coordinate, using the
// hit face and the point. The collider lookup is unchecked, so a destroyed collider arrives as
// null. Casting face back to unsigned restores the original ID: 0xFFFFFFFF travels through the
// script as -1.
void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(MonoObject* collider, const Vector2f* uv,
                                                       const Vector3f* point, int face, int set,
                                                       Vector2f* result)
{
    *result =
        CalculateRaycastTexCoord(ScriptingToObject<Collider>(collider), *uv, *point, (uint32_t)face, set);
}

const InternalCallBindingUnit s_PhysicsBindings(
    "Physics",
    {
        {"VornaEngine.Physics::INTERNAL_get_gravity", BindInternalCall<&Physics_INTERNAL_get_gravity>()},
        {"VornaEngine.Physics::INTERNAL_set_gravity", BindInternalCall<&Physics_INTERNAL_set_gravity>()},
        {"VornaEngine.Physics::IgnoreLayerCollision", BindInternalCall<&Physics_IgnoreLayerCollision>()},
        {"VornaEngine.Physics::GetIgnoreLayerCollision",
         BindInternalCall<&Physics_GetIgnoreLayerCollision>()},
        {"VornaEngine.Physics::INTERNAL_CALL_Internal_Raycast",
         BindInternalCall<&Physics_INTERNAL_CALL_Internal_Raycast>()},
        {"VornaEngine.Physics::INTERNAL_CALL_Internal_RaycastTest",
         BindInternalCall<&Physics_INTERNAL_CALL_Internal_RaycastTest>()},
        {"VornaEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast",
         BindInternalCall<&Physics_INTERNAL_CALL_Internal_CapsuleCast>()},
        {"VornaEngine.RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord",
         BindInternalCall<&RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord>()},
    });
} // namespace
