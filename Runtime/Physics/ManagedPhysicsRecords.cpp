/*
 * Copies native collision and controller hit data into new managed objects, through fields looked
 * up by name. Both creators resolve their classes and fields into static tables first and return
 * null, with nothing allocated, when that fails. Contacts are written straight into the memory of
 * a managed array, while the outer objects are filled through Mono's field setter.
 */
#include "Runtime/Physics/ManagedPhysicsRecords.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ManagedRecordFields.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/Rigidbody.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace
{
// The table of common classes may itself be absent; that gives null too, so a caller has one case
// to handle.
ScriptingClassPtr ManagedPhysicsCommonClass(CommonScriptingClassIndex index)
{
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    return common != nullptr ? common->Class(index) : nullptr;
}

// A null component stays a null reference, so the creators can pass on a missing rigid body or
// collider unchecked.
ScriptingObjectPtr ManagedPhysicsWrapper(Object* object)
{
    return object != nullptr ? GetOrCreateScriptingObject(object) : nullptr;
}

// Fields are addressed by number, and the numbers follow the name lists given to Resolve.
// Reordering a list means renumbering its uses.
ManagedRecordFields<4> s_ManagedCollisionFields;
ManagedRecordFields<4> s_ManagedContactPointFields;
ManagedRecordFields<7> s_ManagedControllerHitFields;
} // namespace

ScriptingObjectPtr CreateManagedCollision(const PhysicsCollisionRecord& record)
{
    static const char* const kCollisionFieldNames[4] = {"m_RelativeVelocity", "m_Rigidbody", "m_Collider",
                                                        "m_Contacts"};
    static const char* const kContactFieldNames[4] = {"m_Point", "m_Normal", "m_ThisCollider",
                                                      "m_OtherCollider"};
    ManagedRecordFields<4>& collision = s_ManagedCollisionFields;
    ManagedRecordFields<4>& contact = s_ManagedContactPointFields;
    if (!collision.Resolve(ManagedPhysicsCommonClass(kCommonClassCollision), kCollisionFieldNames) ||
        !contact.Resolve(ManagedPhysicsCommonClass(kCommonClassContactPoint), kContactFieldNames))
        return nullptr;

    ScriptingArrayPtr contacts = NewScriptingArray(contact.klass, record.contacts.size());
    // Contact points are values lying inline in the array, so the stride is the size of the whole
    // value and not of a reference.
    const int elementSize = mono_class_array_element_size(contact.klass);
    for (size_t i = 0; i < record.contacts.size(); ++i)
    {
        const PhysicsContactPoint point = record.GetContact(i);
        void* element = GetScriptingArrayElementAddress(contacts, i, elementSize);
        // An array element has no object header, so the offsets must be those within the bare
        // value.
        std::memcpy(static_cast<char*>(element) + contact.ValueOffset(0), &point.point, sizeof(Vector3f));
        std::memcpy(static_cast<char*>(element) + contact.ValueOffset(1), &point.normal, sizeof(Vector3f));
        // References need a store the garbage collector knows of, unlike the vectors above, which
        // are plain bytes. The order of the pair decides which collider the script sees as its
        // own.
        StoreManagedReference(element, contact.ValueOffset(2), ManagedPhysicsWrapper(point.colliders[0]));
        StoreManagedReference(element, contact.ValueOffset(3), ManagedPhysicsWrapper(point.colliders[1]));
    }

    ScriptingObjectPtr result = NewScriptingObject(collision.klass);
    Vector3f velocity = record.GetRelativeVelocity();
    // Mono's setter wants the address of a value but the object pointer itself for a reference,
    // hence the two forms of argument here.
    mono_field_set_value(result, collision.fields[0], &velocity);
    mono_field_set_value(result, collision.fields[1], ManagedPhysicsWrapper(record.GetOtherRigidbody()));
    mono_field_set_value(result, collision.fields[2], ManagedPhysicsWrapper(record.GetOtherCollider()));
    mono_field_set_value(result, collision.fields[3], contacts);
    return result;
}

ScriptingObjectPtr CreateManagedControllerColliderHit(CharacterController& controller,
                                                      const ControllerHitRecord& hit)
{
    static const char* const kHitFieldNames[7] = {"m_Controller",    "m_Collider",   "m_Point", "m_Normal",
                                                  "m_MoveDirection", "m_MoveLength", "m_Push"};
    ManagedRecordFields<7>& fields = s_ManagedControllerHitFields;
    if (!fields.Resolve(ManagedPhysicsCommonClass(kCommonClassControllerColliderHit), kHitFieldNames))
        return nullptr;
    ScriptingObjectPtr result = NewScriptingObject(fields.klass);
    mono_field_set_value(result, fields.fields[0], ManagedPhysicsWrapper(&controller));
    mono_field_set_value(result, fields.fields[1], ManagedPhysicsWrapper(hit.collider));
    // The setter takes a non-const pointer and hit is const, so the values go through locals. It
    // copies as many bytes as the managed field holds, so each local must match its field's size.
    Vector3f point = hit.point, normal = hit.normal, direction = hit.moveDirection;
    float length = hit.moveLength;
    int32_t push = 0;
    mono_field_set_value(result, fields.fields[2], &point);
    mono_field_set_value(result, fields.fields[3], &normal);
    mono_field_set_value(result, fields.fields[4], &direction);
    mono_field_set_value(result, fields.fields[5], &length);
    mono_field_set_value(result, fields.fields[6], &push);
    return result;
}
