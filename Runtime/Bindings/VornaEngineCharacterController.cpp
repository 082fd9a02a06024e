// Native side of VornaEngine.CharacterController.
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics/CharacterController.h"

namespace
{
// The motion vector is passed on as given, with no scaling by frame time here, and the integer
// result of the native move goes back to the script unchanged.
int CharacterController_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* motion)
{
    return ScriptingToObjectChecked<CharacterController>(self).Move(*motion);
}

MonoBoolean CharacterController_get_isGrounded(MonoObject* self)
{
    // The result converts implicitly to MonoBoolean, true becoming 1.
    return ScriptingToObjectChecked<CharacterController>(self).IsGrounded();
}

// Copies the velocity into storage supplied by the caller, which must be valid because it isn't
// tested for null. There is no matching setter in the table below.
void CharacterController_INTERNAL_get_velocity(MonoObject* self, Vector3f* value)
{
    *value = ScriptingToObjectChecked<CharacterController>(self).GetVelocity();
}

// Built during static initialisation, which is when the three names are paired with their
// functions.
const InternalCallBindingUnit
    s_CharacterControllerBindings("CharacterController",
                                  {
                                      {"VornaEngine.CharacterController::INTERNAL_CALL_Move",
                                       BindInternalCall<&CharacterController_INTERNAL_CALL_Move>()},
                                      {"VornaEngine.CharacterController::get_isGrounded",
                                       BindInternalCall<&CharacterController_get_isGrounded>()},
                                      {"VornaEngine.CharacterController::INTERNAL_get_velocity",
                                       BindInternalCall<&CharacterController_INTERNAL_get_velocity>()},
                                  });
} // namespace
