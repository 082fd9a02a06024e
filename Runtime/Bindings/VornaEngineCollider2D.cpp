// Native side of VornaEngine.Collider2D and its box, circle, edge and polygon forms.
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <vector>

namespace
{
// Copies a managed array of points into a native vector for the edge and polygon setters below.
// The order of the points is kept, and a null array gives an empty vector, just as an empty array
// does, so neither setter needs a null test.
std::vector<Vector2f> ScriptPoints2D(ScriptingArrayPtr points)
{
    std::vector<Vector2f> result;
    // The null test has to come first so that the length is never asked of a null array. A count
    // of zero then skips the loop.
    const int count = points != nullptr ? GetScriptingArrayLength(points) : 0;
    // Elements are copied one at a time by value, so later changes to the managed array have no
    // effect on the result.
    for (int i = 0; i < count; ++i)
        result.push_back(GetScriptingArrayElement<Vector2f>(points, size_t(i)));
    return result;
}

// The explicit null test makes a collider without a body return null without asking for a managed
// object.
MonoObject* Collider2D_get_attachedRigidbody(MonoObject* self)
{
    Rigidbody2D* body = ScriptingToObjectChecked<Collider2D>(self).GetAttachedRigidbody();
    return body != nullptr ? GetOrCreateScriptingObject(body) : nullptr;
}

MonoObject* Collider2D_get_sharedMaterial(MonoObject* self)
{
    // Reports the material set on the collider itself; null means that none is set, and no default
    // is put in its place here.
    PhysicsMaterial2D* material = ScriptingToObjectChecked<Collider2D>(self).GetMaterial();
    return material != nullptr ? GetOrCreateScriptingObject(material) : nullptr;
}

void Collider2D_set_sharedMaterial(MonoObject* self, MonoObject* material)
{
    // Stored only: the fixtures take it at their next rebuild.
    ScriptingToObjectChecked<Collider2D>(self).SetMaterial(ScriptingToObject<PhysicsMaterial2D>(material));
}

// The trigger flag crosses as a C++ bool in this pair of calls, so no comparison with zero or
// conversion to 1 or 0 appears.
bool Collider2D_get_isTrigger(MonoObject* self)
{
    return ScriptingToObjectChecked<Collider2D>(self).GetIsTrigger();
}

void Collider2D_set_isTrigger(MonoObject* self, bool value)
{
    ScriptingToObjectChecked<Collider2D>(self).SetIsTrigger(value);
}

// Two-component values go out through the caller's pointer, which is written without a null test.
void BoxCollider2D_INTERNAL_get_center(MonoObject* self, Vector2f* center)
{
    *center = ScriptingToObjectChecked<BoxCollider2D>(self).GetCenter();
}

void BoxCollider2D_INTERNAL_get_size(MonoObject* self, Vector2f* size)
{
    *size = ScriptingToObjectChecked<BoxCollider2D>(self).GetSize();
}

float CircleCollider2D_get_radius(MonoObject* self)
{
    return ScriptingToObjectChecked<CircleCollider2D>(self).GetRadius();
}

void CircleCollider2D_set_radius(MonoObject* self, float radius)
{
    // The radius is handed on unchanged, with no check for zero or negative values at this level.
    ScriptingToObjectChecked<CircleCollider2D>(self).SetRadius(radius);
}

void CircleCollider2D_INTERNAL_get_center(MonoObject* self, Vector2f* center)
{
    *center = ScriptingToObjectChecked<CircleCollider2D>(self).GetCenter();
}

void CircleCollider2D_INTERNAL_set_center(MonoObject* self, const Vector2f* center)
{
    // The vector is read during the call and the pointer isn't kept here.
    ScriptingToObjectChecked<CircleCollider2D>(self).SetCenter(*center);
}

void BoxCollider2D_INTERNAL_set_center(MonoObject* self, const Vector2f* center)
{
    ScriptingToObjectChecked<BoxCollider2D>(self).SetCenter(*center);
}

void BoxCollider2D_INTERNAL_set_size(MonoObject* self, const Vector2f* size)
{
    // Both components are passed together, so a script that wants to change only the width has to
    // send the present height along with it.
    ScriptingToObjectChecked<BoxCollider2D>(self).SetSize(*size);
}

// Replaces the collider's points from a script array. When SetPoints returns false, the failure is
// logged under the collider's instance ID and no exception is raised, so the script carries on and
// has no return value to test.
void EdgeCollider2D_set_points(MonoObject* self, ScriptingArrayPtr points)
{
    // Held as a reference because it is used twice: to set the points and to name the collider in
    // the error message.
    EdgeCollider2D& edge = ScriptingToObjectChecked<EdgeCollider2D>(self);
    const std::vector<Vector2f> values = ScriptPoints2D(points);
    // The pointer refers to the local vector and is good only until this function returns, so
    // SetPoints must copy whatever it wants to keep. The count travels separately because the
    // pointer carries no length; for an empty vector it is 0 and the pointer may be null.
    if (!edge.SetPoints(values.data(), int(values.size())))
        ErrorStringObject("Invalid points assigned to 2D edge collider.", edge.GetInstanceID());
}

// Follows the same path as the edge setter, through the shared copy helper, but logs nothing
// itself. A null array arrives as zero points.
void PolygonCollider2D_set_points(MonoObject* self, ScriptingArrayPtr points)
{
    PolygonCollider2D& polygon = ScriptingToObjectChecked<PolygonCollider2D>(self);
    const std::vector<Vector2f> values = ScriptPoints2D(points);
    // The size is cast to int to match the count type of the call. The same lifetime rule applies
    // as for the edge: the buffer goes away when this function returns.
    polygon.SetPoints(values.data(), int(values.size()));
}

// Pairs the managed names with the functions above when static objects are built. Attached
// rigidbody, material and trigger are listed once under Collider2D, and rows for the individual
// shapes hold only what is particular to them. For the edge and polygon forms only the setter for
// points is bound.
const InternalCallBindingUnit s_Collider2DBindings(
    "Collider2D",
    {
        {"VornaEngine.Collider2D::get_attachedRigidbody",
         BindInternalCall<&Collider2D_get_attachedRigidbody>()},
        {"VornaEngine.Collider2D::get_sharedMaterial", BindInternalCall<&Collider2D_get_sharedMaterial>()},
        {"VornaEngine.Collider2D::set_sharedMaterial", BindInternalCall<&Collider2D_set_sharedMaterial>()},
        {"VornaEngine.Collider2D::get_isTrigger", BindInternalCall<&Collider2D_get_isTrigger>()},
        {"VornaEngine.Collider2D::set_isTrigger", BindInternalCall<&Collider2D_set_isTrigger>()},
        {"VornaEngine.BoxCollider2D::INTERNAL_get_center",
         BindInternalCall<&BoxCollider2D_INTERNAL_get_center>()},
        {"VornaEngine.BoxCollider2D::INTERNAL_get_size",
         BindInternalCall<&BoxCollider2D_INTERNAL_get_size>()},
        {"VornaEngine.CircleCollider2D::get_radius", BindInternalCall<&CircleCollider2D_get_radius>()},
        {"VornaEngine.CircleCollider2D::set_radius", BindInternalCall<&CircleCollider2D_set_radius>()},
        {"VornaEngine.CircleCollider2D::INTERNAL_get_center",
         BindInternalCall<&CircleCollider2D_INTERNAL_get_center>()},
        {"VornaEngine.CircleCollider2D::INTERNAL_set_center",
         BindInternalCall<&CircleCollider2D_INTERNAL_set_center>()},
        {"VornaEngine.BoxCollider2D::INTERNAL_set_center",
         BindInternalCall<&BoxCollider2D_INTERNAL_set_center>()},
        {"VornaEngine.BoxCollider2D::INTERNAL_set_size",
         BindInternalCall<&BoxCollider2D_INTERNAL_set_size>()},
        {"VornaEngine.EdgeCollider2D::set_points", BindInternalCall<&EdgeCollider2D_set_points>()},
        {"VornaEngine.PolygonCollider2D::set_points", BindInternalCall<&PolygonCollider2D_set_points>()},
    });
} // namespace
