// Native side of VornaEngine.Joint2D and AnchoredJoint2D: the connected body and the anchors.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
MonoObject* Joint2D_get_connectedBody(MonoObject* self)
{
    Rigidbody2D* body = ScriptingToObjectChecked<Joint2D>(self).GetConnectedBody();
    return body != nullptr ? GetOrCreateScriptingObject(body) : nullptr;
}

void Joint2D_set_connectedBody(MonoObject* self, MonoObject* body)
{
    ScriptingToObjectChecked<Joint2D>(self).SetConnectedBody(ScriptingToObject<Rigidbody2D>(body));
}

bool Joint2D_get_collideConnected(MonoObject* self)
{
    return ScriptingToObjectChecked<Joint2D>(self).GetCollideConnected();
}

void Joint2D_set_collideConnected(MonoObject* self, bool value)
{
    ScriptingToObjectChecked<Joint2D>(self).SetCollideConnected(value);
}

void AnchoredJoint2D_INTERNAL_get_anchor(MonoObject* self, Vector2f* value)
{
    *value = ScriptingToObjectChecked<AnchoredJoint2D>(self).GetAnchor();
}

void AnchoredJoint2D_INTERNAL_set_anchor(MonoObject* self, const Vector2f* value)
{
    ScriptingToObjectChecked<AnchoredJoint2D>(self).SetAnchor(*value);
}

void AnchoredJoint2D_INTERNAL_get_connectedAnchor(MonoObject* self, Vector2f* value)
{
    *value = ScriptingToObjectChecked<AnchoredJoint2D>(self).GetConnectedAnchor();
}

void AnchoredJoint2D_INTERNAL_set_connectedAnchor(MonoObject* self, const Vector2f* value)
{
    ScriptingToObjectChecked<AnchoredJoint2D>(self).SetConnectedAnchor(*value);
}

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
    });
} // namespace
