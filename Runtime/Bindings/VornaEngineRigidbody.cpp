// Native side of VornaEngine.Rigidbody: its settings, velocities, poses and forces.
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
// The modes scripts can name; any other value is refused with an error and no push.
bool RigidbodyScriptForceModeValid(int mode)
{
    // The accepted numbers are not a continuous range: 3 and 4 are refused although 5 is valid, so
    // a simple upper limit would not do the same job.
    if (mode == 0 || mode == 1 || mode == 2 || mode == 5)
        return true;
    // The torque calls share this check, so they report the same text, with the word force, when
    // their mode is refused.
    ErrorString("Rigidbody: unknown ForceMode; the force was not applied.");
    // Callers skip the native call on false, so the script carries on after the logged error with
    // the body unpushed.
    return false;
}

// Like the other calls on a body here, this resolves the managed self again each time; no native
// pointer is kept between calls.
float Rigidbody_get_mass(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetMass();
}

// The number goes on exactly as the script gave it; this layer applies no range check, so any
// limit on mass has to come from the native SetMass.
void Rigidbody_set_mass(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetMass(value);
}

float Rigidbody_get_drag(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetDrag();
}

// Passed on without clamping, as with mass.
void Rigidbody_set_drag(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetDrag(value);
}

float Rigidbody_get_angularDrag(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetAngularDrag();
}

// Kept apart from the linear drag above: setting one does not go through the other's native
// setter.
void Rigidbody_set_angularDrag(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetAngularDrag(value);
}

// Booleans cross this boundary as MonoBoolean, the runtime's own boolean type, and the native bool
// converts to 0 or 1 on return.
MonoBoolean Rigidbody_get_useGravity(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetUseGravity();
}

// The comparison with 0 turns the runtime's boolean into a real bool, so a byte of 1 or any other
// nonzero value means true.
void Rigidbody_set_useGravity(MonoObject* self, MonoBoolean value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetUseGravity(value != 0);
}

MonoBoolean Rigidbody_get_isKinematic(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetIsKinematic();
}

// Uses the same nonzero test as useGravity before the native setter sees the value.
void Rigidbody_set_isKinematic(MonoObject* self, MonoBoolean value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetIsKinematic(value != 0);
}

MonoBoolean Rigidbody_get_freezeRotation(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetFreezeRotation();
}

// A single switch for rotation, with its own native setter next to the integer constraints below.
void Rigidbody_set_freezeRotation(MonoObject* self, MonoBoolean value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetFreezeRotation(value != 0);
}

// Constraints travel as a plain int, so the numbers of the managed enum must agree with those the
// native body uses.
int Rigidbody_get_constraints(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetConstraints();
}

// The integer is handed over whole; nothing here tests or masks it.
void Rigidbody_set_constraints(MonoObject* self, int value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetConstraints(value);
}

int Rigidbody_get_interpolation(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetInterpolation();
}

// The mode arrives as an unchecked int, unlike the force modes, which are filtered before they
// reach the body.
void Rigidbody_set_interpolation(MonoObject* self, int value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetInterpolation(value);
}

// The managed name ends in Mode while the native accessor is GetCollisionDetection; both refer to
// the same integer.
int Rigidbody_get_collisionDetectionMode(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).GetCollisionDetection();
}

void Rigidbody_set_collisionDetectionMode(MonoObject* self, int value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetCollisionDetection(value);
}

// Vectors are returned through a pointer supplied by the caller instead of as a return value, and
// value must point at writable storage for one Vector3f.
void Rigidbody_INTERNAL_get_velocity(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<Rigidbody>(self).GetVelocity();
}

// The vector comes in by const pointer and is dereferenced without a null test, so the managed
// side has to pass the address of a real struct.
void Rigidbody_INTERNAL_set_velocity(MonoObject* self, const Vector3f* value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetVelocity(*value);
}

void Rigidbody_INTERNAL_get_angularVelocity(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<Rigidbody>(self).GetAngularVelocity();
}

// Follows the same pointer rule as the linear velocity setter.
void Rigidbody_INTERNAL_set_angularVelocity(MonoObject* self, const Vector3f* value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetAngularVelocity(*value);
}

// This centre can also be set; the world version further down can only be read.
void Rigidbody_INTERNAL_get_centerOfMass(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<Rigidbody>(self).GetCenterOfMass();
}

void Rigidbody_INTERNAL_set_centerOfMass(MonoObject* self, const Vector3f* value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetCenterOfMass(*value);
}

void Rigidbody_INTERNAL_get_position(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<Rigidbody>(self).GetPosition();
}

// Goes to the native SetPosition, a different call from the MovePosition binding below, so the two
// must not be merged.
void Rigidbody_INTERNAL_set_position(MonoObject* self, const Vector3f* value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetPosition(*value);
}

// Has no matching setter in the table; scripts change the centre through centerOfMass.
void Rigidbody_INTERNAL_get_worldCenterOfMass(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<Rigidbody>(self).GetWorldCenterOfMass();
}

// Rotations use the same output pointer scheme as vectors, with a Quaternionf as the storage.
void Rigidbody_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    *value = ScriptingToObjectChecked<Rigidbody>(self).GetRotation();
}

// The quaternion is passed on as given; no normalizing happens here.
void Rigidbody_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value)
{
    ScriptingToObjectChecked<Rigidbody>(self).SetRotation(*value);
}

void Rigidbody_INTERNAL_CALL_AddForce(MonoObject* self, const Vector3f* value, int mode)
{
    // The mode is tested before self is resolved, so an unknown mode logs its error and returns
    // without looking up the body at all.
    if (RigidbodyScriptForceModeValid(mode))
        ScriptingToObjectChecked<Rigidbody>(self).AddForce(*value, mode);
}

void Rigidbody_INTERNAL_CALL_AddRelativeForce(MonoObject* self, const Vector3f* value, int mode)
{
    // The vector is forwarded without any change of axes here; the relative meaning rests with the
    // native AddRelativeForce.
    if (RigidbodyScriptForceModeValid(mode))
        ScriptingToObjectChecked<Rigidbody>(self).AddRelativeForce(*value, mode);
}

void Rigidbody_INTERNAL_CALL_AddTorque(MonoObject* self, const Vector3f* value, int mode)
{
    // Mode 1 goes through to AddTorque, while mode 3 logs the error and leaves the body alone.
    if (RigidbodyScriptForceModeValid(mode))
        ScriptingToObjectChecked<Rigidbody>(self).AddTorque(*value, mode);
}

void Rigidbody_INTERNAL_CALL_AddRelativeTorque(MonoObject* self, const Vector3f* value, int mode)
{
    // Filtered like the other pushes, so all five force and torque calls accept the same four
    // modes.
    if (RigidbodyScriptForceModeValid(mode))
        ScriptingToObjectChecked<Rigidbody>(self).AddRelativeTorque(*value, mode);
}

// Takes two vectors, and their order matters: the force comes first and the point it acts on
// second. Swapping them would still compile, as both are Vector3f pointers.
void Rigidbody_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force,
                                                const Vector3f* position, int mode)
{
    if (RigidbodyScriptForceModeValid(mode))
        ScriptingToObjectChecked<Rigidbody>(self).AddForceAtPosition(*force, *position, mode);
}

// Has no mode argument, so the force mode check plays no part in it.
void Rigidbody_INTERNAL_CALL_MovePosition(MonoObject* self, const Vector3f* position)
{
    ScriptingToObjectChecked<Rigidbody>(self).MovePosition(*position);
}

// The rotation counterpart of MovePosition, and separate from the plain rotation setter.
void Rigidbody_INTERNAL_CALL_MoveRotation(MonoObject* self, const Quaternionf* rotation)
{
    ScriptingToObjectChecked<Rigidbody>(self).MoveRotation(*rotation);
}

// The question goes in through point and the answer comes back through value, the last pointer,
// which is the only one written.
void Rigidbody_INTERNAL_CALL_GetPointVelocity(MonoObject* self, const Vector3f* point, Vector3f* value)
{
    *value = ScriptingToObjectChecked<Rigidbody>(self).GetPointVelocity(*point);
}

// Only reports the state; WakeUp and Sleep below are the calls that change it.
MonoBoolean Rigidbody_IsSleeping(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody>(self).IsSleeping();
}

void Rigidbody_WakeUp(MonoObject* self)
{
    ScriptingToObjectChecked<Rigidbody>(self).WakeUp();
}

void Rigidbody_Sleep(MonoObject* self)
{
    ScriptingToObjectChecked<Rigidbody>(self).Sleep();
}

// Each string must equal the managed method's full name, and the function's signature must fit the
// managed declaration. Members that carry vectors or quaternions have INTERNAL_ names because they
// pass pointers to structs; plain numbers and booleans use the property's own accessor name. A new
// binding needs both a function above and a row here.
const InternalCallBindingUnit s_RigidbodyBindings(
    "Rigidbody",
    {
        {"VornaEngine.Rigidbody::get_mass", BindInternalCall<&Rigidbody_get_mass>()},
        {"VornaEngine.Rigidbody::set_mass", BindInternalCall<&Rigidbody_set_mass>()},
        {"VornaEngine.Rigidbody::get_drag", BindInternalCall<&Rigidbody_get_drag>()},
        {"VornaEngine.Rigidbody::set_drag", BindInternalCall<&Rigidbody_set_drag>()},
        {"VornaEngine.Rigidbody::get_angularDrag", BindInternalCall<&Rigidbody_get_angularDrag>()},
        {"VornaEngine.Rigidbody::set_angularDrag", BindInternalCall<&Rigidbody_set_angularDrag>()},
        {"VornaEngine.Rigidbody::get_useGravity", BindInternalCall<&Rigidbody_get_useGravity>()},
        {"VornaEngine.Rigidbody::set_useGravity", BindInternalCall<&Rigidbody_set_useGravity>()},
        {"VornaEngine.Rigidbody::get_isKinematic", BindInternalCall<&Rigidbody_get_isKinematic>()},
        {"VornaEngine.Rigidbody::set_isKinematic", BindInternalCall<&Rigidbody_set_isKinematic>()},
        {"VornaEngine.Rigidbody::get_freezeRotation", BindInternalCall<&Rigidbody_get_freezeRotation>()},
        {"VornaEngine.Rigidbody::set_freezeRotation", BindInternalCall<&Rigidbody_set_freezeRotation>()},
        {"VornaEngine.Rigidbody::get_constraints", BindInternalCall<&Rigidbody_get_constraints>()},
        {"VornaEngine.Rigidbody::set_constraints", BindInternalCall<&Rigidbody_set_constraints>()},
        {"VornaEngine.Rigidbody::get_interpolation", BindInternalCall<&Rigidbody_get_interpolation>()},
        {"VornaEngine.Rigidbody::set_interpolation", BindInternalCall<&Rigidbody_set_interpolation>()},
        {"VornaEngine.Rigidbody::get_collisionDetectionMode",
         BindInternalCall<&Rigidbody_get_collisionDetectionMode>()},
        {"VornaEngine.Rigidbody::set_collisionDetectionMode",
         BindInternalCall<&Rigidbody_set_collisionDetectionMode>()},
        {"VornaEngine.Rigidbody::INTERNAL_get_velocity",
         BindInternalCall<&Rigidbody_INTERNAL_get_velocity>()},
        {"VornaEngine.Rigidbody::INTERNAL_set_velocity",
         BindInternalCall<&Rigidbody_INTERNAL_set_velocity>()},
        {"VornaEngine.Rigidbody::INTERNAL_get_angularVelocity",
         BindInternalCall<&Rigidbody_INTERNAL_get_angularVelocity>()},
        {"VornaEngine.Rigidbody::INTERNAL_set_angularVelocity",
         BindInternalCall<&Rigidbody_INTERNAL_set_angularVelocity>()},
        {"VornaEngine.Rigidbody::INTERNAL_get_centerOfMass",
         BindInternalCall<&Rigidbody_INTERNAL_get_centerOfMass>()},
        {"VornaEngine.Rigidbody::INTERNAL_set_centerOfMass",
         BindInternalCall<&Rigidbody_INTERNAL_set_centerOfMass>()},
        {"VornaEngine.Rigidbody::INTERNAL_get_position",
         BindInternalCall<&Rigidbody_INTERNAL_get_position>()},
        {"VornaEngine.Rigidbody::INTERNAL_set_position",
         BindInternalCall<&Rigidbody_INTERNAL_set_position>()},
        {"VornaEngine.Rigidbody::INTERNAL_get_worldCenterOfMass",
         BindInternalCall<&Rigidbody_INTERNAL_get_worldCenterOfMass>()},
        {"VornaEngine.Rigidbody::INTERNAL_get_rotation",
         BindInternalCall<&Rigidbody_INTERNAL_get_rotation>()},
        {"VornaEngine.Rigidbody::INTERNAL_set_rotation",
         BindInternalCall<&Rigidbody_INTERNAL_set_rotation>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_AddForce",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_AddForce>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_AddRelativeForce",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_AddRelativeForce>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_AddTorque",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_AddTorque>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_AddRelativeTorque",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_AddRelativeTorque>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_AddForceAtPosition",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_AddForceAtPosition>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_MovePosition",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_MovePosition>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_MoveRotation",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_MoveRotation>()},
        {"VornaEngine.Rigidbody::INTERNAL_CALL_GetPointVelocity",
         BindInternalCall<&Rigidbody_INTERNAL_CALL_GetPointVelocity>()},
        {"VornaEngine.Rigidbody::IsSleeping", BindInternalCall<&Rigidbody_IsSleeping>()},
        {"VornaEngine.Rigidbody::WakeUp", BindInternalCall<&Rigidbody_WakeUp>()},
        {"VornaEngine.Rigidbody::Sleep", BindInternalCall<&Rigidbody_Sleep>()},
    });
} // namespace
