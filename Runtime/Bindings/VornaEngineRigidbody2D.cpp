// Native side of VornaEngine.Rigidbody2D: forces and torques.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
void Rigidbody2D_INTERNAL_CALL_AddForce(MonoObject* self, const Vector2f* force, int mode)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).AddForce(*force, mode);
}

void Rigidbody2D_AddTorque(MonoObject* self, float torque, int mode)
{
    ScriptingToObjectChecked<Rigidbody2D>(self).AddTorque(torque, mode);
}

const InternalCallBindingUnit s_Rigidbody2DBindings(
    "Rigidbody2D", {
                       {"VornaEngine.Rigidbody2D::INTERNAL_CALL_AddForce",
                        BindInternalCall<&Rigidbody2D_INTERNAL_CALL_AddForce>()},
                       {"VornaEngine.Rigidbody2D::AddTorque", BindInternalCall<&Rigidbody2D_AddTorque>()},
                   });
} // namespace
