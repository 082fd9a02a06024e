// Native side of VornaEngine.Collider and the box, sphere, capsule and mesh colliders.
#include "Platform/PhysicsKit/PkTypes.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"

#include <cmath>

namespace
{
// Resolved as the base Collider, so this one function serves the box, sphere, capsule and mesh
// forms alike. The same holds for the other calls prefixed Collider_, while those named after a
// shape ask for that shape.
MonoBoolean Collider_get_enabled(MonoObject* self)
{
    return ScriptingToObjectChecked<Collider>(self).GetEnabled();
}

void Collider_set_enabled(MonoObject* self, MonoBoolean value)
{
    // Comparing with zero turns any non-zero MonoBoolean into true.
    ScriptingToObjectChecked<Collider>(self).SetEnabled(value != 0);
}

MonoBoolean Collider_get_isTrigger(MonoObject* self)
{
    return ScriptingToObjectChecked<Collider>(self).GetIsTrigger();
}

void Collider_set_isTrigger(MonoObject* self, MonoBoolean value)
{
    ScriptingToObjectChecked<Collider>(self).SetIsTrigger(value != 0);
}

// A null or destroyed material gives the scene's default.
void Collider_set_sharedMaterial(MonoObject* self, MonoObject* material)
{
    // Only the collider itself is resolved with the checked conversion; the material takes the
    // unchecked one, which is what lets null through.
    ScriptingToObjectChecked<Collider>(self).SetMaterial(ScriptingToObject<PhysicMaterial>(material));
}

// Writes a copy of the bounds to the caller's storage. The script gets a snapshot that doesn't
// follow the collider when it moves.
void Collider_INTERNAL_get_bounds(MonoObject* self, AABB* value)
{
    *value = ScriptingToObjectChecked<Collider>(self).GetBounds();
}

// A collider with no rigidbody gives null to the script, which is a normal answer and not an
// error.
MonoObject* Collider_get_attachedRigidbody(MonoObject* self)
{
    return GetOrCreateScriptingObject(ScriptingToObjectChecked<Collider>(self).GetAttachedRigidbody());
}

// Casts a ray against this one collider only. It returns 1 and fills all five outputs on a hit, or
// returns 0 and leaves them as they were, so the caller must look at the result before reading
// them.
MonoBoolean Collider_INTERNAL_CALL_Internal_Raycast(MonoObject* self, const Vector3f* origin,
                                                    const Vector3f* direction, float distance,
                                                    Vector3f* point, Vector3f* normal, int* face,
                                                    float* hitDistance, Vector2f* uv)
{
    // Resolved before the direction is examined, so a null or destroyed collider is caught even
    // when the ray itself is degenerate.
    Collider& collider = ScriptingToObjectChecked<Collider>(self);
    // Kept in a variable because it is needed twice: for the test below and to scale the direction
    // to unit length.
    const float length = Magnitude(*direction);
    // Rejects directions too short to normalise, which also prevents a division by zero. Writing
    // the test as a negated greater-than makes a NaN length fail as well, since every comparison
    // with NaN is false; a plain less-or-equal test would let it through.
    if (!(length > 1e-5f))
        return 0;
    // Local scratch for the query. Its fields are read only after Raycast has reported a hit.
    PkRaycastHit hit;
    // The direction is normalised but the distance is not rescaled, so the distance is measured
    // along a unit vector. A direction of (0, 0, 2) with distance 10 is cast as (0, 0, 1) with
    // distance 10, so the length of the direction doesn't extend the reach.
    if (!collider.Raycast(*origin, *direction / length, distance, hit))
        return 0;
    *point = hit.worldImpact;
    *normal = hit.worldNormal;
    *face = (int)hit.faceID;
    *hitDistance = hit.distance;
    *uv = Vector2f(hit.u, hit.v);
    // Reached only when all the outputs have been written.
    return 1;
}

// The box's centre and size are separate properties with their own calls, so changing one from
// script doesn't require sending the other.
void BoxCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<BoxCollider>(self).GetCenter();
}

void BoxCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    ScriptingToObjectChecked<BoxCollider>(self).SetCenter(*value);
}

void BoxCollider_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<BoxCollider>(self).GetSize();
}

void BoxCollider_INTERNAL_set_size(MonoObject* self, const Vector3f* value)
{
    // The size goes through as given; negative or zero components aren't filtered at this level.
    ScriptingToObjectChecked<BoxCollider>(self).SetSize(*value);
}

void SphereCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<SphereCollider>(self).GetCenter();
}

void SphereCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    ScriptingToObjectChecked<SphereCollider>(self).SetCenter(*value);
}

float SphereCollider_get_radius(MonoObject* self)
{
    return ScriptingToObjectChecked<SphereCollider>(self).GetRadius();
}

void SphereCollider_set_radius(MonoObject* self, float value)
{
    // No lower limit is applied to the radius here.
    ScriptingToObjectChecked<SphereCollider>(self).SetRadius(value);
}

void CapsuleCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<CapsuleCollider>(self).GetCenter();
}

void CapsuleCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    ScriptingToObjectChecked<CapsuleCollider>(self).SetCenter(*value);
}

// Radius and height are read and set independently, and this layer doesn't compare them with each
// other.
float CapsuleCollider_get_radius(MonoObject* self)
{
    return ScriptingToObjectChecked<CapsuleCollider>(self).GetRadius();
}

void CapsuleCollider_set_radius(MonoObject* self, float value)
{
    ScriptingToObjectChecked<CapsuleCollider>(self).SetRadius(value);
}

float CapsuleCollider_get_height(MonoObject* self)
{
    return ScriptingToObjectChecked<CapsuleCollider>(self).GetHeight();
}

void CapsuleCollider_set_height(MonoObject* self, float value)
{
    // Passed on without regard to the current radius, so a script may set the two in either order.
    ScriptingToObjectChecked<CapsuleCollider>(self).SetHeight(value);
}

// The direction is a plain int on the managed side. Only reading it is bound; the table has no row
// for setting it.
int CapsuleCollider_get_direction(MonoObject* self)
{
    return ScriptingToObjectChecked<CapsuleCollider>(self).GetDirection();
}

MonoBoolean MeshCollider_get_convex(MonoObject* self)
{
    return ScriptingToObjectChecked<MeshCollider>(self).GetConvex();
}

void MeshCollider_set_convex(MonoObject* self, MonoBoolean value)
{
    // As with the other flags, zero is false and anything else is true.
    ScriptingToObjectChecked<MeshCollider>(self).SetConvex(value != 0);
}

MonoBoolean MeshCollider_get_smoothSphereCollisions(MonoObject* self)
{
    return ScriptingToObjectChecked<MeshCollider>(self).GetSmoothSphereCollisions();
}

void MeshCollider_set_smoothSphereCollisions(MonoObject* self, MonoBoolean value)
{
    ScriptingToObjectChecked<MeshCollider>(self).SetSmoothSphereCollisions(value != 0);
}

// Hands back the managed object for the mesh the collider refers to, or null when it has none.
MonoObject* MeshCollider_get_sharedMesh(MonoObject* self)
{
    return GetOrCreateScriptingObject(ScriptingToObjectChecked<MeshCollider>(self).GetSharedMesh());
}

// The mesh uses the unchecked conversion, so a script can assign null: SetSharedMesh then receives
// a null pointer. A bad collider, by contrast, is caught by the checked conversion.
void MeshCollider_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    ScriptingToObjectChecked<MeshCollider>(self).SetSharedMesh(ScriptingToObject<Mesh>(mesh));
}

// One table covers the base class and the four shapes, so each row must carry the right managed
// class in its name: several shapes have methods called INTERNAL_get_center or get_radius, and
// only the class part tells them apart. The order of the rows doesn't follow the functions above
// exactly.
const InternalCallBindingUnit s_ColliderBindings(
    "Collider",
    {
        {"VornaEngine.Collider::get_enabled", BindInternalCall<&Collider_get_enabled>()},
        {"VornaEngine.Collider::set_enabled", BindInternalCall<&Collider_set_enabled>()},
        {"VornaEngine.Collider::get_isTrigger", BindInternalCall<&Collider_get_isTrigger>()},
        {"VornaEngine.Collider::get_attachedRigidbody", BindInternalCall<&Collider_get_attachedRigidbody>()},
        {"VornaEngine.Collider::INTERNAL_get_bounds", BindInternalCall<&Collider_INTERNAL_get_bounds>()},
        {"VornaEngine.Collider::set_isTrigger", BindInternalCall<&Collider_set_isTrigger>()},
        {"VornaEngine.Collider::set_sharedMaterial", BindInternalCall<&Collider_set_sharedMaterial>()},
        {"VornaEngine.Collider::INTERNAL_CALL_Internal_Raycast",
         BindInternalCall<&Collider_INTERNAL_CALL_Internal_Raycast>()},
        {"VornaEngine.BoxCollider::INTERNAL_get_center",
         BindInternalCall<&BoxCollider_INTERNAL_get_center>()},
        {"VornaEngine.BoxCollider::INTERNAL_set_center",
         BindInternalCall<&BoxCollider_INTERNAL_set_center>()},
        {"VornaEngine.BoxCollider::INTERNAL_get_size", BindInternalCall<&BoxCollider_INTERNAL_get_size>()},
        {"VornaEngine.BoxCollider::INTERNAL_set_size", BindInternalCall<&BoxCollider_INTERNAL_set_size>()},
        {"VornaEngine.SphereCollider::INTERNAL_get_center",
         BindInternalCall<&SphereCollider_INTERNAL_get_center>()},
        {"VornaEngine.SphereCollider::INTERNAL_set_center",
         BindInternalCall<&SphereCollider_INTERNAL_set_center>()},
        {"VornaEngine.SphereCollider::get_radius", BindInternalCall<&SphereCollider_get_radius>()},
        {"VornaEngine.SphereCollider::set_radius", BindInternalCall<&SphereCollider_set_radius>()},
        {"VornaEngine.CapsuleCollider::INTERNAL_get_center",
         BindInternalCall<&CapsuleCollider_INTERNAL_get_center>()},
        {"VornaEngine.CapsuleCollider::INTERNAL_set_center",
         BindInternalCall<&CapsuleCollider_INTERNAL_set_center>()},
        {"VornaEngine.CapsuleCollider::get_radius", BindInternalCall<&CapsuleCollider_get_radius>()},
        {"VornaEngine.CapsuleCollider::set_radius", BindInternalCall<&CapsuleCollider_set_radius>()},
        {"VornaEngine.CapsuleCollider::get_height", BindInternalCall<&CapsuleCollider_get_height>()},
        {"VornaEngine.CapsuleCollider::set_height", BindInternalCall<&CapsuleCollider_set_height>()},
        {"VornaEngine.CapsuleCollider::get_direction", BindInternalCall<&CapsuleCollider_get_direction>()},
        {"VornaEngine.MeshCollider::get_convex", BindInternalCall<&MeshCollider_get_convex>()},
        {"VornaEngine.MeshCollider::set_convex", BindInternalCall<&MeshCollider_set_convex>()},
        {"VornaEngine.MeshCollider::get_smoothSphereCollisions",
         BindInternalCall<&MeshCollider_get_smoothSphereCollisions>()},
        {"VornaEngine.MeshCollider::set_smoothSphereCollisions",
         BindInternalCall<&MeshCollider_set_smoothSphereCollisions>()},
        {"VornaEngine.MeshCollider::get_sharedMesh", BindInternalCall<&MeshCollider_get_sharedMesh>()},
        {"VornaEngine.MeshCollider::set_sharedMesh", BindInternalCall<&MeshCollider_set_sharedMesh>()},
    });
} // namespace
