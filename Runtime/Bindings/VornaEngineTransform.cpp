// Native side of the transform's internal calls. Every call resolves the transform it is made
// on with the checked form, so a null, unbound or destroyed transform raises
// NullReferenceException; value types cross by reference.
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Transform.h"

namespace
{
// Carries calls on a script's transform to the native Transform and brings the results back.
// Getters write vectors, quaternions and matrices through a pointer and setters read them through
// one, while the direction and point conversions return their vector by value. Related transforms
// go back as managed objects through GetOrCreateScriptingObject. Most functions only forward; the
// logic kept here is the index check of GetChild, the loop that detaches children and the fallback
// rotation of LookAt.
constexpr float kDirectionEpsilon = 0.00001f;

// Returns a reference, so the functions below need no null test of their own: a failed lookup
// raises and never comes back to them.
Transform& SelfTransform(MonoObject* self)
{
    return ScriptingToObjectChecked<Transform>(self);
}

// The lookup comes before the write, so when it raises, the caller's value is left as it was. The
// other getters that write through a pointer work the same way.
void Transform_INTERNAL_get_position(MonoObject* self, Vector3f* value)
{
    *value = SelfTransform(self).GetPosition();
}

// Setters read the value through the pointer without testing it, so the script side has to pass
// the address of a real value.
void Transform_INTERNAL_set_position(MonoObject* self, const Vector3f* value)
{
    SelfTransform(self).SetPosition(*value);
}

void Transform_INTERNAL_get_localPosition(MonoObject* self, Vector3f* value)
{
    *value = SelfTransform(self).GetLocalPosition();
}

void Transform_INTERNAL_set_localPosition(MonoObject* self, const Vector3f* value)
{
    SelfTransform(self).SetLocalPosition(*value);
}

void Transform_INTERNAL_get_localEulerAngles(MonoObject* self, Vector3f* value)
{
    *value = SelfTransform(self).GetLocalEulerAngles();
}

void Transform_INTERNAL_set_localEulerAngles(MonoObject* self, const Vector3f* value)
{
    SelfTransform(self).SetLocalEulerAngles(*value);
}

void Transform_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    *value = SelfTransform(self).GetRotation();
}

void Transform_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value)
{
    SelfTransform(self).SetRotation(*value);
}

void Transform_INTERNAL_get_localRotation(MonoObject* self, Quaternionf* value)
{
    *value = SelfTransform(self).GetLocalRotation();
}

void Transform_INTERNAL_set_localRotation(MonoObject* self, const Quaternionf* value)
{
    SelfTransform(self).SetLocalRotation(*value);
}

void Transform_INTERNAL_get_localScale(MonoObject* self, Vector3f* value)
{
    *value = SelfTransform(self).GetLocalScale();
}

void Transform_INTERNAL_set_localScale(MonoObject* self, const Vector3f* value)
{
    SelfTransform(self).SetLocalScale(*value);
}

// Scripts can only read this one: the table below binds no setter for it, nor for the two
// matrices.
void Transform_INTERNAL_get_lossyScale(MonoObject* self, Vector3f* value)
{
    *value = SelfTransform(self).GetLossyScale();
}

void Transform_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = SelfTransform(self).GetWorldToLocalMatrix();
}

void Transform_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = SelfTransform(self).GetLocalToWorldMatrix();
}

// The parent pointer goes into the wrapper lookup as it is; this function makes no special case
// for a root.
MonoObject* Transform_get_parent(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfTransform(self).GetParent());
}

// Null or a destroyed transform makes this one a root; a move that would form a cycle, or one
// during an activation pass, is refused by the transform itself.
void Transform_set_parent(MonoObject* self, MonoObject* parent)
{
    // Resolved before the parent argument is looked at, so an invalid self raises and no move is
    // tried.
    Transform& transform = SelfTransform(self);
    // The parent goes through the unchecked lookup, because null is a meaningful argument here.
    // The checked form would raise instead of detaching.
    transform.SetParent(ScriptingToObject<Transform>(parent), kWorldPositionStays);
}

// GetRoot returns a reference, not a pointer, so there is an answer for every transform; its
// address is taken only to suit the wrapper lookup.
MonoObject* Transform_get_root(MonoObject* self)
{
    return GetOrCreateScriptingObject(&SelfTransform(self).GetRoot());
}

// Bound under two script names, the property get_childCount and the method GetChildCount, so a
// change here reaches both.
int Transform_get_childCount(MonoObject* self)
{
    return SelfTransform(self).GetChildrenCount();
}

// Children that refuse to move (being destroyed, or during an activation pass) stay, so the
// loop always ends.
void Transform_DetachChildren(MonoObject* self)
{
    Transform& transform = SelfTransform(self);
    // Counts the children that stay, not the steps taken. With children A, B and C where B
    // refuses: A leaves and B slides to index 0, B refuses and index becomes 1, C leaves from
    // index 1, and the loop ends with one child and index 1.
    int index = 0;
    // The count is read again on each pass because a successful move shortens the list.
    while (index < transform.GetChildrenCount())
    {
        // After a successful move the next child takes this index, so the index advances only past
        // a missing child or a refusal. Advancing every time would skip every second child.
        Transform* child = transform.GetChild(index);
        if (child == nullptr || !child->SetParent(nullptr, kWorldPositionStays))
            ++index;
    }
}

void Transform_SetAsFirstSibling(MonoObject* self)
{
    SelfTransform(self).SetAsFirstSibling();
}

void Transform_SetAsLastSibling(MonoObject* self)
{
    SelfTransform(self).SetAsLastSibling();
}

// The index is passed on without a check, unlike in GetChild; what happens to one out of range is
// up to the transform.
void Transform_SetSiblingIndex(MonoObject* self, int index)
{
    SelfTransform(self).SetSiblingIndex(index);
}

int Transform_GetSiblingIndex(MonoObject* self)
{
    return SelfTransform(self).GetSiblingIndex();
}

MonoObject* Transform_Find(MonoObject* self, MonoString* name)
{
    // The transform is resolved before the name is converted, so an invalid self raises first.
    Transform& transform = SelfTransform(self);
    // The string is searched as a path, not as a single name. The local copy owns the characters
    // that c_str() points to during the search.
    const std::string path = ScriptingStringArgumentToString(name);
    return GetOrCreateScriptingObject(transform.FindByPath(path.c_str()));
}

// Both sides use the checked lookup, so a null or destroyed parent raises here, whereas in
// set_parent it means no parent.
MonoBoolean Transform_IsChildOf(MonoObject* self, MonoObject* parent)
{
    Transform& transform = SelfTransform(self);
    return transform.IsChildOf(ScriptingToObjectChecked<Transform>(parent)) ? 1 : 0;
}

MonoBoolean Transform_get_hasChanged(MonoObject* self)
{
    return SelfTransform(self).GetHasChanged() ? 1 : 0;
}

// Any non-zero byte from the script side counts as true.
void Transform_set_hasChanged(MonoObject* self, MonoBoolean value)
{
    SelfTransform(self).SetHasChanged(value != 0);
}

MonoObject* Transform_GetChild(MonoObject* self, int index)
{
    Transform& transform = SelfTransform(self);
    // Valid indices run from 0 to one less than the count: with three children, 0 to 2 pass while
    // -1 and 3 raise. The raise does not return, so GetChild is called only with an index in
    // range.
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseVornaException("Transform child out of bounds");
    return GetOrCreateScriptingObject(transform.GetChild(index));
}

// The angles are in radians.
void Transform_INTERNAL_CALL_RotateAroundInternal(MonoObject* self, const Vector3f* axis, float angle)
{
    // Two script names, RotateAroundInternal and RotateAround, are bound to this function, so both
    // turn about a world axis.
    SelfTransform(self).RotateAroundWorldAxis(*axis, angle);
}

// Differs from the function above only in the frame of the axis, which is local here. The angle is
// passed on without conversion.
void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle)
{
    SelfTransform(self).RotateAroundLocal(*axis, angle);
}

// Forward parallel to up still turns the z axis onto forward; a target at the transform's own
// position changes nothing.
void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* target, const Vector3f* up)
{
    Transform& transform = SelfTransform(self);
    // Both points are in world space. The difference keeps its length, which the fallback below
    // needs to tell a target at the same spot from one that lies along up.
    const Vector3f forward = *target - transform.GetPosition();
    Quaternionf rotation;
    // Fills the rotation on success. A false result means forward and up define no orientation,
    // either because forward is too short or because the two are parallel.
    if (!LookRotationToQuaternion(forward, *up, rotation))
    {
        const float length = Magnitude(forward);
        // Separates the two failures. From the origin with up (0, 1, 0), a target at (0, 5, 0)
        // gives length 5 and goes on to the fallback, while one 0.000005 away returns with the
        // rotation untouched. Written as a negated greater-than, the test also returns when the
        // length is NaN, since comparisons with NaN are false.
        if (!(length > kDirectionEpsilon))
            return;
        // Normalizes forward itself, dividing by the same length.
        rotation = FromToRotation(Vector3f::zAxis, forward);
    }
    // Reached only with a rotation filled in by the look rotation or by the fallback.
    transform.SetRotation(rotation);
}

// The argument crosses by reference but the result comes back by value, as in the three
// conversions that follow, so the managed declarations need the same signature.
Vector3f Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction)
{
    return SelfTransform(self).TransformDirection(*direction);
}

Vector3f Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction)
{
    return SelfTransform(self).InverseTransformDirection(*direction);
}

Vector3f Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* point)
{
    return SelfTransform(self).TransformPoint(*point);
}

Vector3f Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* point)
{
    return SelfTransform(self).InverseTransformPoint(*point);
}

// Ties each script name to its function. The names are plain strings that the compiler can't check
// against the managed declarations, so a renamed or added internal call has to be changed on both
// sides.
const InternalCallBindingUnit s_TransformBindings(
    "Transform",
    {
        {"VornaEngine.Transform::INTERNAL_get_position",
         BindInternalCall<&Transform_INTERNAL_get_position>()},
        {"VornaEngine.Transform::INTERNAL_set_position",
         BindInternalCall<&Transform_INTERNAL_set_position>()},
        {"VornaEngine.Transform::INTERNAL_get_localPosition",
         BindInternalCall<&Transform_INTERNAL_get_localPosition>()},
        {"VornaEngine.Transform::INTERNAL_set_localPosition",
         BindInternalCall<&Transform_INTERNAL_set_localPosition>()},
        {"VornaEngine.Transform::INTERNAL_get_localEulerAngles",
         BindInternalCall<&Transform_INTERNAL_get_localEulerAngles>()},
        {"VornaEngine.Transform::INTERNAL_set_localEulerAngles",
         BindInternalCall<&Transform_INTERNAL_set_localEulerAngles>()},
        {"VornaEngine.Transform::INTERNAL_get_rotation",
         BindInternalCall<&Transform_INTERNAL_get_rotation>()},
        {"VornaEngine.Transform::INTERNAL_set_rotation",
         BindInternalCall<&Transform_INTERNAL_set_rotation>()},
        {"VornaEngine.Transform::INTERNAL_get_localRotation",
         BindInternalCall<&Transform_INTERNAL_get_localRotation>()},
        {"VornaEngine.Transform::INTERNAL_set_localRotation",
         BindInternalCall<&Transform_INTERNAL_set_localRotation>()},
        {"VornaEngine.Transform::INTERNAL_get_localScale",
         BindInternalCall<&Transform_INTERNAL_get_localScale>()},
        {"VornaEngine.Transform::INTERNAL_set_localScale",
         BindInternalCall<&Transform_INTERNAL_set_localScale>()},
        {"VornaEngine.Transform::get_parent", BindInternalCall<&Transform_get_parent>()},
        {"VornaEngine.Transform::set_parent", BindInternalCall<&Transform_set_parent>()},
        {"VornaEngine.Transform::INTERNAL_get_worldToLocalMatrix",
         BindInternalCall<&Transform_INTERNAL_get_worldToLocalMatrix>()},
        {"VornaEngine.Transform::INTERNAL_get_localToWorldMatrix",
         BindInternalCall<&Transform_INTERNAL_get_localToWorldMatrix>()},
        {"VornaEngine.Transform::INTERNAL_CALL_RotateAroundInternal",
         BindInternalCall<&Transform_INTERNAL_CALL_RotateAroundInternal>()},
        {"VornaEngine.Transform::INTERNAL_CALL_RotateAround",
         BindInternalCall<&Transform_INTERNAL_CALL_RotateAroundInternal>()},
        {"VornaEngine.Transform::INTERNAL_CALL_RotateAroundLocal",
         BindInternalCall<&Transform_INTERNAL_CALL_RotateAroundLocal>()},
        {"VornaEngine.Transform::INTERNAL_CALL_LookAt", BindInternalCall<&Transform_INTERNAL_CALL_LookAt>()},
        {"VornaEngine.Transform::INTERNAL_CALL_TransformDirection",
         BindInternalCall<&Transform_INTERNAL_CALL_TransformDirection>()},
        {"VornaEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
         BindInternalCall<&Transform_INTERNAL_CALL_InverseTransformDirection>()},
        {"VornaEngine.Transform::INTERNAL_CALL_TransformPoint",
         BindInternalCall<&Transform_INTERNAL_CALL_TransformPoint>()},
        {"VornaEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
         BindInternalCall<&Transform_INTERNAL_CALL_InverseTransformPoint>()},
        {"VornaEngine.Transform::get_root", BindInternalCall<&Transform_get_root>()},
        {"VornaEngine.Transform::get_childCount", BindInternalCall<&Transform_get_childCount>()},
        {"VornaEngine.Transform::GetChildCount", BindInternalCall<&Transform_get_childCount>()},
        {"VornaEngine.Transform::DetachChildren", BindInternalCall<&Transform_DetachChildren>()},
        {"VornaEngine.Transform::SetAsFirstSibling", BindInternalCall<&Transform_SetAsFirstSibling>()},
        {"VornaEngine.Transform::SetAsLastSibling", BindInternalCall<&Transform_SetAsLastSibling>()},
        {"VornaEngine.Transform::SetSiblingIndex", BindInternalCall<&Transform_SetSiblingIndex>()},
        {"VornaEngine.Transform::GetSiblingIndex", BindInternalCall<&Transform_GetSiblingIndex>()},
        {"VornaEngine.Transform::Find", BindInternalCall<&Transform_Find>()},
        {"VornaEngine.Transform::INTERNAL_get_lossyScale",
         BindInternalCall<&Transform_INTERNAL_get_lossyScale>()},
        {"VornaEngine.Transform::IsChildOf", BindInternalCall<&Transform_IsChildOf>()},
        {"VornaEngine.Transform::get_hasChanged", BindInternalCall<&Transform_get_hasChanged>()},
        {"VornaEngine.Transform::set_hasChanged", BindInternalCall<&Transform_set_hasChanged>()},
        {"VornaEngine.Transform::GetChild", BindInternalCall<&Transform_GetChild>()},
    });
} // namespace
