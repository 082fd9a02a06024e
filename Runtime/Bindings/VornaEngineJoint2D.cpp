// Native side of VornaEngine.Joint2D, AnchoredJoint2D and the concrete 2D joints: the connected
// body, the anchors, and each joint's own limits, motor, spring and distance. Every setter rebuilds
// the joint as the native setters do.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

namespace
{
// A joint may have no connected body. That case is answered with null directly, so the wrapper
// lookup runs only for an existing body.
MonoObject* Joint2D_get_connectedBody(MonoObject* self)
{
    Rigidbody2D* body = ScriptingToObjectChecked<Joint2D>(self).GetConnectedBody();
    return body != nullptr ? GetOrCreateScriptingObject(body) : nullptr;
}

void Joint2D_set_connectedBody(MonoObject* self, MonoObject* body)
{
    // The two arguments are converted differently: self through the checked form, which yields a
    // reference, and body through the plain form, which yields a pointer. That pointer is handed
    // to the joint with no null test here.
    ScriptingToObjectChecked<Joint2D>(self).SetConnectedBody(ScriptingToObject<Rigidbody2D>(body));
}

bool Joint2D_get_collideConnected(MonoObject* self)
{
    // The native joint holds this flag and nothing is cached on this side, so each read reflects
    // the joint's current state.
    return ScriptingToObjectChecked<Joint2D>(self).GetCollideConnected();
}

void Joint2D_set_collideConnected(MonoObject* self, bool value)
{
    ScriptingToObjectChecked<Joint2D>(self).SetCollideConnected(value);
}

// The anchor goes back through a pointer instead of a return value, and the pointer is written
// without a null test. The caller must therefore supply storage for a Vector2f, as for the other
// INTERNAL getters in this file.
void AnchoredJoint2D_INTERNAL_get_anchor(MonoObject* self, Vector2f* value)
{
    *value = ScriptingToObjectChecked<AnchoredJoint2D>(self).GetAnchor();
}

// Reads the vector through the pointer without a null test, so the caller must pass a real one.
// The other INTERNAL setters here have the same precondition.
void AnchoredJoint2D_INTERNAL_set_anchor(MonoObject* self, const Vector2f* value)
{
    ScriptingToObjectChecked<AnchoredJoint2D>(self).SetAnchor(*value);
}

// Differs from the plain anchor getter only in the native call. The two have identical signatures,
// so binding one in place of the other would compile and quietly return the wrong anchor.
void AnchoredJoint2D_INTERNAL_get_connectedAnchor(MonoObject* self, Vector2f* value)
{
    *value = ScriptingToObjectChecked<AnchoredJoint2D>(self).GetConnectedAnchor();
}

void AnchoredJoint2D_INTERNAL_set_connectedAnchor(MonoObject* self, const Vector2f* value)
{
    // Only the connected anchor is passed on. This binding does not touch the joint's own anchor,
    // so a script that moves both makes two calls.
    ScriptingToObjectChecked<AnchoredJoint2D>(self).SetConnectedAnchor(*value);
}

// The distance and spring joints each have a distance, but they are unrelated calls here: this one
// converts self to DistanceJoint2D, and the spring's converts to SpringJoint2D.
float DistanceJoint2D_get_distance(MonoObject* self)
{
    return ScriptingToObjectChecked<DistanceJoint2D>(self).GetDistance();
}

void DistanceJoint2D_set_distance(MonoObject* self, float value)
{
    // The value goes on as the script gave it. No range or NaN check is made at this level.
    ScriptingToObjectChecked<DistanceJoint2D>(self).SetDistance(value);
}

bool DistanceJoint2D_get_maxDistanceOnly(MonoObject* self)
{
    return ScriptingToObjectChecked<DistanceJoint2D>(self).GetMaxDistanceOnly();
}

// The flag has a native setter of its own, so changing it does not need the distance to be read
// and sent again.
void DistanceJoint2D_set_maxDistanceOnly(MonoObject* self, bool value)
{
    ScriptingToObjectChecked<DistanceJoint2D>(self).SetMaxDistanceOnly(value);
}

float SpringJoint2D_get_distance(MonoObject* self)
{
    return ScriptingToObjectChecked<SpringJoint2D>(self).GetDistance();
}

// The spring has no setter for one value: SetSpring takes distance, damping ratio and frequency
// together. Each of the three spring setters therefore reads the other two from the joint and
// passes them back unchanged.
void SpringJoint2D_set_distance(MonoObject* self, float value)
{
    SpringJoint2D& spring = ScriptingToObjectChecked<SpringJoint2D>(self);
    // With distance 5, damping ratio 0.5 and frequency 10, setting the distance to 8 calls
    // SetSpring(8, 0.5, 10). All three parameters take floats, so a swapped order would compile
    // without complaint.
    spring.SetSpring(value, spring.GetDampingRatio(), spring.GetFrequency());
}

float SpringJoint2D_get_dampingRatio(MonoObject* self)
{
    return ScriptingToObjectChecked<SpringJoint2D>(self).GetDampingRatio();
}

// The new value goes in the middle position, between the distance and frequency just read from the
// joint.
void SpringJoint2D_set_dampingRatio(MonoObject* self, float value)
{
    // One reference serves both the reads and the write, so self is converted once and the values
    // kept are those of the joint being changed.
    SpringJoint2D& spring = ScriptingToObjectChecked<SpringJoint2D>(self);
    spring.SetSpring(spring.GetDistance(), value, spring.GetFrequency());
}

float SpringJoint2D_get_frequency(MonoObject* self)
{
    return ScriptingToObjectChecked<SpringJoint2D>(self).GetFrequency();
}

// Setting several spring values from a script runs SetSpring once for each. The order does not
// matter to this code, since each call starts from what the joint then holds.
void SpringJoint2D_set_frequency(MonoObject* self, float value)
{
    SpringJoint2D& spring = ScriptingToObjectChecked<SpringJoint2D>(self);
    spring.SetSpring(spring.GetDistance(), spring.GetDampingRatio(), value);
}

// The hinge, slider and wheel share the motor calls; each binds them for its own class.
template <class JointType> bool Joint2D_get_useMotor(MonoObject* self)
{
    // JointType must be the class the managed method belongs to, because the conversion of self is
    // made against it. A new joint class can use these templates if it has native methods of the
    // same names.
    return ScriptingToObjectChecked<JointType>(self).GetUseMotor();
}

// Switches the motor without sending motor settings. Those travel separately, through the motor
// getter and setter below.
template <class JointType> void Joint2D_set_useMotor(MonoObject* self, bool value)
{
    ScriptingToObjectChecked<JointType>(self).SetUseMotor(value);
}

// Copies the whole motor struct out. A script that wants to change one field reads the struct,
// edits its copy and sends it back through the setter.
template <class JointType> void Joint2D_INTERNAL_get_motor(MonoObject* self, JointMotor2D* value)
{
    *value = ScriptingToObjectChecked<JointType>(self).GetMotor();
}

template <class JointType> void Joint2D_INTERNAL_set_motor(MonoObject* self, const JointMotor2D* value)
{
    // The struct replaces the motor settings as a unit, so fields the caller left unset are sent
    // too. The use-motor flag is not part of this call.
    ScriptingToObjectChecked<JointType>(self).SetMotor(*value);
}

// Bound for the hinge and slider only. The wheel is bound for the motor calls but has no limits
// entries in the table.
template <class JointType> bool Joint2D_get_useLimits(MonoObject* self)
{
    return ScriptingToObjectChecked<JointType>(self).GetUseLimits();
}

template <class JointType> void Joint2D_set_useLimits(MonoObject* self, bool value)
{
    // Turns the limits on or off without passing any limit values, which have their own setter for
    // each joint class.
    ScriptingToObjectChecked<JointType>(self).SetUseLimits(value);
}

// The limits calls are not templates like the motor ones because the struct differs: the hinge
// uses JointAngleLimit2D and the slider JointTranslationLimits2D.
void HingeJoint2D_INTERNAL_get_limits(MonoObject* self, JointAngleLimit2D* value)
{
    *value = ScriptingToObjectChecked<HingeJoint2D>(self).GetLimits();
}

void HingeJoint2D_INTERNAL_set_limits(MonoObject* self, const JointAngleLimit2D* value)
{
    // Both ends of the range arrive in one struct, so a script cannot change one end without
    // sending the other. Their order is not checked here.
    ScriptingToObjectChecked<HingeJoint2D>(self).SetLimits(*value);
}

float SliderJoint2D_get_angle(MonoObject* self)
{
    return ScriptingToObjectChecked<SliderJoint2D>(self).GetAngle();
}

// The angle is forwarded as given, with no wrapping or clamping at this level.
void SliderJoint2D_set_angle(MonoObject* self, float value)
{
    ScriptingToObjectChecked<SliderJoint2D>(self).SetAngle(value);
}

// The struct type must stay that of the slider's managed counterpart, since the result is written
// straight into the caller's storage.
void SliderJoint2D_INTERNAL_get_limits(MonoObject* self, JointTranslationLimits2D* value)
{
    *value = ScriptingToObjectChecked<SliderJoint2D>(self).GetLimits();
}

void SliderJoint2D_INTERNAL_set_limits(MonoObject* self, const JointTranslationLimits2D* value)
{
    ScriptingToObjectChecked<SliderJoint2D>(self).SetLimits(*value);
}

// Suspension exists for the wheel alone and crosses as one struct, so its values are read
// together.
void WheelJoint2D_INTERNAL_get_suspension(MonoObject* self, JointSuspension2D* value)
{
    *value = ScriptingToObjectChecked<WheelJoint2D>(self).GetSuspension();
}

void WheelJoint2D_INTERNAL_set_suspension(MonoObject* self, const JointSuspension2D* value)
{
    // Replaces the suspension as a whole. To change one value, a script must first read the
    // current struct and keep the other fields.
    ScriptingToObjectChecked<WheelJoint2D>(self).SetSuspension(*value);
}

// The shared templates appear once for each joint class, and the class in the string must agree
// with the template argument. Binding a SliderJoint2D name to the HingeJoint2D instance would
// compile, but would convert a slider as if it were a hinge.
const InternalCallBindingUnit s_Joint2DBindings(
    "Joint2D",
    {
        {"VornaEngine.Joint2D::get_connectedBody", BindInternalCall<&Joint2D_get_connectedBody>()},
        {"VornaEngine.Joint2D::set_connectedBody", BindInternalCall<&Joint2D_set_connectedBody>()},
        {"VornaEngine.Joint2D::get_collideConnected", BindInternalCall<&Joint2D_get_collideConnected>()},
        {"VornaEngine.Joint2D::set_collideConnected", BindInternalCall<&Joint2D_set_collideConnected>()},
        {"VornaEngine.AnchoredJoint2D::INTERNAL_get_anchor",
         BindInternalCall<&AnchoredJoint2D_INTERNAL_get_anchor>()},
        {"VornaEngine.AnchoredJoint2D::INTERNAL_set_anchor",
         BindInternalCall<&AnchoredJoint2D_INTERNAL_set_anchor>()},
        {"VornaEngine.AnchoredJoint2D::INTERNAL_get_connectedAnchor",
         BindInternalCall<&AnchoredJoint2D_INTERNAL_get_connectedAnchor>()},
        {"VornaEngine.AnchoredJoint2D::INTERNAL_set_connectedAnchor",
         BindInternalCall<&AnchoredJoint2D_INTERNAL_set_connectedAnchor>()},
        {"VornaEngine.DistanceJoint2D::get_distance", BindInternalCall<&DistanceJoint2D_get_distance>()},
        {"VornaEngine.DistanceJoint2D::set_distance", BindInternalCall<&DistanceJoint2D_set_distance>()},
        {"VornaEngine.DistanceJoint2D::get_maxDistanceOnly",
         BindInternalCall<&DistanceJoint2D_get_maxDistanceOnly>()},
        {"VornaEngine.DistanceJoint2D::set_maxDistanceOnly",
         BindInternalCall<&DistanceJoint2D_set_maxDistanceOnly>()},
        {"VornaEngine.SpringJoint2D::get_distance", BindInternalCall<&SpringJoint2D_get_distance>()},
        {"VornaEngine.SpringJoint2D::set_distance", BindInternalCall<&SpringJoint2D_set_distance>()},
        {"VornaEngine.SpringJoint2D::get_dampingRatio", BindInternalCall<&SpringJoint2D_get_dampingRatio>()},
        {"VornaEngine.SpringJoint2D::set_dampingRatio", BindInternalCall<&SpringJoint2D_set_dampingRatio>()},
        {"VornaEngine.SpringJoint2D::get_frequency", BindInternalCall<&SpringJoint2D_get_frequency>()},
        {"VornaEngine.SpringJoint2D::set_frequency", BindInternalCall<&SpringJoint2D_set_frequency>()},
        {"VornaEngine.HingeJoint2D::get_useMotor", BindInternalCall<&Joint2D_get_useMotor<HingeJoint2D>>()},
        {"VornaEngine.HingeJoint2D::set_useMotor", BindInternalCall<&Joint2D_set_useMotor<HingeJoint2D>>()},
        {"VornaEngine.HingeJoint2D::INTERNAL_get_motor",
         BindInternalCall<&Joint2D_INTERNAL_get_motor<HingeJoint2D>>()},
        {"VornaEngine.HingeJoint2D::INTERNAL_set_motor",
         BindInternalCall<&Joint2D_INTERNAL_set_motor<HingeJoint2D>>()},
        {"VornaEngine.HingeJoint2D::get_useLimits", BindInternalCall<&Joint2D_get_useLimits<HingeJoint2D>>()},
        {"VornaEngine.HingeJoint2D::set_useLimits", BindInternalCall<&Joint2D_set_useLimits<HingeJoint2D>>()},
        {"VornaEngine.HingeJoint2D::INTERNAL_get_limits",
         BindInternalCall<&HingeJoint2D_INTERNAL_get_limits>()},
        {"VornaEngine.HingeJoint2D::INTERNAL_set_limits",
         BindInternalCall<&HingeJoint2D_INTERNAL_set_limits>()},
        {"VornaEngine.SliderJoint2D::get_angle", BindInternalCall<&SliderJoint2D_get_angle>()},
        {"VornaEngine.SliderJoint2D::set_angle", BindInternalCall<&SliderJoint2D_set_angle>()},
        {"VornaEngine.SliderJoint2D::get_useMotor", BindInternalCall<&Joint2D_get_useMotor<SliderJoint2D>>()},
        {"VornaEngine.SliderJoint2D::set_useMotor", BindInternalCall<&Joint2D_set_useMotor<SliderJoint2D>>()},
        {"VornaEngine.SliderJoint2D::INTERNAL_get_motor",
         BindInternalCall<&Joint2D_INTERNAL_get_motor<SliderJoint2D>>()},
        {"VornaEngine.SliderJoint2D::INTERNAL_set_motor",
         BindInternalCall<&Joint2D_INTERNAL_set_motor<SliderJoint2D>>()},
        {"VornaEngine.SliderJoint2D::get_useLimits",
         BindInternalCall<&Joint2D_get_useLimits<SliderJoint2D>>()},
        {"VornaEngine.SliderJoint2D::set_useLimits",
         BindInternalCall<&Joint2D_set_useLimits<SliderJoint2D>>()},
        {"VornaEngine.SliderJoint2D::INTERNAL_get_limits",
         BindInternalCall<&SliderJoint2D_INTERNAL_get_limits>()},
        {"VornaEngine.SliderJoint2D::INTERNAL_set_limits",
         BindInternalCall<&SliderJoint2D_INTERNAL_set_limits>()},
        {"VornaEngine.WheelJoint2D::INTERNAL_get_suspension",
         BindInternalCall<&WheelJoint2D_INTERNAL_get_suspension>()},
        {"VornaEngine.WheelJoint2D::INTERNAL_set_suspension",
         BindInternalCall<&WheelJoint2D_INTERNAL_set_suspension>()},
        {"VornaEngine.WheelJoint2D::get_useMotor", BindInternalCall<&Joint2D_get_useMotor<WheelJoint2D>>()},
        {"VornaEngine.WheelJoint2D::set_useMotor", BindInternalCall<&Joint2D_set_useMotor<WheelJoint2D>>()},
        {"VornaEngine.WheelJoint2D::INTERNAL_get_motor",
         BindInternalCall<&Joint2D_INTERNAL_get_motor<WheelJoint2D>>()},
        {"VornaEngine.WheelJoint2D::INTERNAL_set_motor",
         BindInternalCall<&Joint2D_INTERNAL_set_motor<WheelJoint2D>>()},
    });
} // namespace
