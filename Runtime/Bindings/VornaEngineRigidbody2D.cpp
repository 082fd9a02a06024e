// Native side of VornaEngine.Rigidbody2D: the body's settings, its velocities, forces and torques.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
// Forwards the managed Rigidbody2D's properties and pushes to the native body. Each function
// resolves the managed self anew and makes one native call, so no state is held here between
// calls. Linear velocity and force are Vector2f values passed by pointer, while angular velocity
// and torque are single floats passed by value, since a body in the plane turns about one axis.
// The table at the end joins the managed names to these functions.
void Rigidbody2D_INTERNAL_get_velocity(MonoObject* self, Vector2f* value)
{
    *value = ScriptingToObjectChecked<Rigidbody2D>(self).GetVelocity();
}

// value is read without a null test, so the caller must supply the address of a real vector; being
// const, it is not changed.
void Rigidbody2D_INTERNAL_set_velocity(MonoObject* self, const Vector2f* value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetVelocity(*value);
}

// A plain float return is enough here, so no output pointer is needed as it is for the linear
// velocity.
float Rigidbody2D_get_angularVelocity(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetAngularVelocity();
}

void Rigidbody2D_set_angularVelocity(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetAngularVelocity(value);
}

float Rigidbody2D_get_mass(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetMass();
}

// No range check is made at this level; the native setter receives the script's number as it is.
void Rigidbody2D_set_mass(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetMass(value);
}

// Scripts say drag where the native body says linear drag; the angular kind has its own pair of
// functions below.
float Rigidbody2D_get_drag(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetLinearDrag();
}

// Must write the same native value that the getter reads, the linear drag.
void Rigidbody2D_set_drag(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetLinearDrag(value);
}

float Rigidbody2D_get_angularDrag(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetAngularDrag();
}

void Rigidbody2D_set_angularDrag(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetAngularDrag(value);
}

// Gravity is a float factor on this body, not the on and off switch that the 3D Rigidbody offers.
float Rigidbody2D_get_gravityScale(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetGravityScale();
}

void Rigidbody2D_set_gravityScale(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetGravityScale(value);
}

bool Rigidbody2D_get_fixedAngle(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetFixedAngle();
}

// The flag is an ordinary bool in both directions, so it needs no conversion before the native
// call.
void Rigidbody2D_set_fixedAngle(MonoObject* self, bool value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetFixedAngle(value);
}

bool Rigidbody2D_get_isKinematic(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetIsKinematic();
}

void Rigidbody2D_set_isKinematic(MonoObject* self, bool value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetIsKinematic(value);
}

int Rigidbody2D_get_interpolation(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetInterpolation();
}

// The mode number is forwarded unchecked, so the managed enum's values must match the native ones.
void Rigidbody2D_set_interpolation(MonoObject* self, int value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetInterpolation(value);
}

// The script property is sleepMode while the native accessor says SleepingMode; the integer is the
// same.
int Rigidbody2D_get_sleepMode(MonoObject* self)
{
    return ScriptingToObjectChecked<Rigidbody2D>(self).GetSleepingMode();
}

// Forwards the number as it stands, under the same enum agreement as interpolation.
void Rigidbody2D_set_sleepMode(MonoObject* self, int value)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).SetSleepingMode(value);
}

// The force is a struct and so comes by pointer, while mode goes on as the integer the script
// passed.
void Rigidbody2D_INTERNAL_CALL_AddForce(MonoObject* self, const Vector2f* force, int mode)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).AddForce(*force, mode);
}

// Torque is one float, so it travels by value and the binding needs no INTERNAL_CALL form.
void Rigidbody2D_AddTorque(MonoObject* self, float torque, int mode)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).AddTorque(torque, mode);
}

// Names on the left must match the managed declarations character for character. The three
// INTERNAL_ rows are the ones that pass a Vector2f by pointer; the remaining rows use only plain
// values. Each property has both a getter row and a setter row, so a renamed property needs two
// edits here.
const InternalCallBindingUnit s_Rigidbody2DBindings(
    "Rigidbody2D",
    {
        {"VornaEngine.Rigidbody2D::INTERNAL_get_velocity",
         BindInternalCall<&Rigidbody2D_INTERNAL_get_velocity>()},
        {"VornaEngine.Rigidbody2D::INTERNAL_set_velocity",
         BindInternalCall<&Rigidbody2D_INTERNAL_set_velocity>()},
        {"VornaEngine.Rigidbody2D::get_angularVelocity",
         BindInternalCall<&Rigidbody2D_get_angularVelocity>()},
        {"VornaEngine.Rigidbody2D::set_angularVelocity",
         BindInternalCall<&Rigidbody2D_set_angularVelocity>()},
        {"VornaEngine.Rigidbody2D::get_mass", BindInternalCall<&Rigidbody2D_get_mass>()},
        {"VornaEngine.Rigidbody2D::set_mass", BindInternalCall<&Rigidbody2D_set_mass>()},
        {"VornaEngine.Rigidbody2D::get_drag", BindInternalCall<&Rigidbody2D_get_drag>()},
        {"VornaEngine.Rigidbody2D::set_drag", BindInternalCall<&Rigidbody2D_set_drag>()},
        {"VornaEngine.Rigidbody2D::get_angularDrag", BindInternalCall<&Rigidbody2D_get_angularDrag>()},
        {"VornaEngine.Rigidbody2D::set_angularDrag", BindInternalCall<&Rigidbody2D_set_angularDrag>()},
        {"VornaEngine.Rigidbody2D::get_gravityScale", BindInternalCall<&Rigidbody2D_get_gravityScale>()},
        {"VornaEngine.Rigidbody2D::set_gravityScale", BindInternalCall<&Rigidbody2D_set_gravityScale>()},
        {"VornaEngine.Rigidbody2D::get_fixedAngle", BindInternalCall<&Rigidbody2D_get_fixedAngle>()},
        {"VornaEngine.Rigidbody2D::set_fixedAngle", BindInternalCall<&Rigidbody2D_set_fixedAngle>()},
        {"VornaEngine.Rigidbody2D::get_isKinematic", BindInternalCall<&Rigidbody2D_get_isKinematic>()},
        {"VornaEngine.Rigidbody2D::set_isKinematic", BindInternalCall<&Rigidbody2D_set_isKinematic>()},
        {"VornaEngine.Rigidbody2D::get_interpolation", BindInternalCall<&Rigidbody2D_get_interpolation>()},
        {"VornaEngine.Rigidbody2D::set_interpolation", BindInternalCall<&Rigidbody2D_set_interpolation>()},
        {"VornaEngine.Rigidbody2D::get_sleepMode", BindInternalCall<&Rigidbody2D_get_sleepMode>()},
        {"VornaEngine.Rigidbody2D::set_sleepMode", BindInternalCall<&Rigidbody2D_set_sleepMode>()},
        {"VornaEngine.Rigidbody2D::INTERNAL_CALL_AddForce",
         BindInternalCall<&Rigidbody2D_INTERNAL_CALL_AddForce>()},
        {"VornaEngine.Rigidbody2D::AddTorque", BindInternalCall<&Rigidbody2D_AddTorque>()},
    });
} // namespace
