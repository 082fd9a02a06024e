#include "Runtime/Physics2D/ManagedCollision2D.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ManagedRecordFields.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <cstring>

namespace
{
ManagedRecordFields<4> s_Collision2DFields;
ManagedRecordFields<4> s_ContactPoint2DFields;

ScriptingClassPtr CommonClass2D(CommonScriptingClassIndex index)
{
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    return common != nullptr ? common->Class(index) : nullptr;
}

ScriptingObjectPtr Wrapper2D(Object* object)
{
    return object != nullptr ? GetOrCreateScriptingObject(object) : nullptr;
}
} // namespace

ScriptingObjectPtr CreateCollision2D(const ContactRecord2D& record)
{
    static const char* const kCollisionNames[4] = {"m_Rigidbody", "m_Collider", "m_Contacts",
                                                   "m_RelativeVelocity"};
    static const char* const kContactNames[4] = {"m_Point", "m_Normal", "m_Collider", "m_OtherCollider"};
    if (!s_Collision2DFields.Resolve(CommonClass2D(kCommonClassCollision2D), kCollisionNames) ||
        !s_ContactPoint2DFields.Resolve(CommonClass2D(kCommonClassContactPoint2D), kContactNames))
        return nullptr;

    // The receiver sees the other side's body and collider, a normal pointing at itself and its
    // own velocity minus the other's.
    const bool sideA = record.perspectiveA;
    Rigidbody2D* body = sideA ? record.rigidbodyB : record.rigidbodyA;
    Collider2D* collider = sideA ? record.colliderB : record.colliderA;
    Collider2D* other = sideA ? record.colliderA : record.colliderB;
    const float sign = sideA ? -1.0f : 1.0f;
    Vector2f normal(record.normal.x * sign, record.normal.y * sign);
    Vector2f velocity(record.relativeVelocity.x * sign, record.relativeVelocity.y * sign);

    const ManagedRecordFields<4>& contact = s_ContactPoint2DFields;
    const size_t count = size_t(record.pointCount < 0 ? 0 : record.pointCount > 2 ? 2 : record.pointCount);
    ScriptingArrayPtr contacts = NewScriptingArray(contact.klass, count);
    const int elementSize = mono_class_array_element_size(contact.klass);
    for (size_t i = 0; i < count; ++i)
    {
        void* element = GetScriptingArrayElementAddress(contacts, i, elementSize);
        std::memcpy(static_cast<char*>(element) + contact.ValueOffset(0), &record.points[i],
                    sizeof(Vector2f));
        std::memcpy(static_cast<char*>(element) + contact.ValueOffset(1), &normal, sizeof(Vector2f));
        StoreManagedReference(element, contact.ValueOffset(2), Wrapper2D(collider));
        StoreManagedReference(element, contact.ValueOffset(3), Wrapper2D(other));
    }

    const ManagedRecordFields<4>& collision = s_Collision2DFields;
    ScriptingObjectPtr result = NewScriptingObject(collision.klass);
    mono_field_set_value(result, collision.fields[0], Wrapper2D(body));
    mono_field_set_value(result, collision.fields[1], Wrapper2D(collider));
    mono_field_set_value(result, collision.fields[2], contacts);
    mono_field_set_value(result, collision.fields[3], &velocity);
    return result;
}
