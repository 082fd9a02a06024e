// Native side of VornaEngine.Object: identity, cloning, destruction, names and hide flags.
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/CloneObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/LevelLoading.h"

namespace
{
// Both references are handed over unresolved, so a null or destroyed side is a case for
// CompareBaseObjects to decide and not an exception. The result is narrowed to 1 or 0 for the
// managed MonoBoolean.
MonoBoolean Object_CompareBaseObjectsInternal(MonoObject* lhs, MonoObject* rhs)
{
    return CompareBaseObjects(lhs, rhs) ? 1 : 0;
}

// The checked lookup comes before the copy, so a null or destroyed source raises
// NullReferenceException and nothing is cloned.
MonoObject* Object_Internal_CloneSingle(MonoObject* data)
{
    return GetOrCreateScriptingObject(CloneObject(&ScriptingToObjectChecked<Object>(data)));
}

MonoObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position,
                                                            const Quaternionf* rotation)
{
    // Resolving the source in its own statement puts its check ahead of the two pointer checks
    // below, whose order between themselves C++ leaves open.
    Object& source = ScriptingToObjectChecked<Object>(data);
    return GetOrCreateScriptingObject(
        InstantiateObject(&source, *EnsureNotNull(position), *EnsureNotNull(rotation)));
}

// Only the instance ID is taken here: the object is resolved when the destruction is planned.
void Object_Destroy(MonoObject* obj, float delay)
{
    ScriptDestroyObject(GetScriptingObjectInstanceID(obj), delay);
}

// Unlike the delayed Destroy, this resolves the object at once. The lookup is the unchecked one,
// so a reference with no live object goes on as a null pointer instead of raising here.
void Object_DestroyImmediate(MonoObject* obj, MonoBoolean allowDestroyingAssets)
{
    ScriptDestroyObjectImmediate(ScriptingToObject<Object>(obj), allowDestroyingAssets != 0);
}

MonoArray* Object_FindObjectsOfType(MonoObject* type)
{
    return FindAllObjectsOfType(type, kFindObjectsInScene);
}

MonoString* Object_get_name(MonoObject* self)
{
    return CreateScriptingString(ScriptingToObjectChecked<Object>(self).GetName());
}

void Object_set_name(MonoObject* self, MonoString* name)
{
    // Passing c_str() ends the name at the first NUL character: a script string "ab\0cd" is stored
    // as "ab". The temporary string lives until SetName returns, so the pointer is valid only
    // during that call.
    ScriptingToObjectChecked<Object>(self).SetName(ScriptingStringArgumentToString(name).c_str());
}

void Object_DontDestroyOnLoad(MonoObject* target)
{
    // A null or destroyed target is ignored without an exception, in contrast to the name and hide
    // flag calls, which use the checked lookup.
    if (Object* object = ScriptingToObject<Object>(target))
        MarkDontDestroyOnLoad(object->GetInstanceID());
}

void Object_set_hideFlags(MonoObject* self, int flags)
{
    ScriptingToObjectChecked<Object>(self).SetHideFlags(flags);
}

// Object::ToString is static and takes a pointer, so this works without a live object: the
// unchecked lookup hands it null, and a script can still print a destroyed reference.
MonoString* Object_ToString(MonoObject* self)
{
    return CreateScriptingStringFromStdString(Object::ToString(ScriptingToObject<Object>(self)));
}

// Destroy and DestroyObject are two script names for the same native function, so a change to
// Object_Destroy affects both.
const InternalCallBindingUnit s_ObjectBindings(
    "Object",
    {
        {"VornaEngine.Object::CompareBaseObjectsInternal",
         BindInternalCall<&Object_CompareBaseObjectsInternal>()},
        {"VornaEngine.Object::Internal_CloneSingle", BindInternalCall<&Object_Internal_CloneSingle>()},
        {"VornaEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
         BindInternalCall<&Object_INTERNAL_CALL_Internal_InstantiateSingle>()},
        {"VornaEngine.Object::Destroy", BindInternalCall<&Object_Destroy>()},
        {"VornaEngine.Object::DestroyImmediate", BindInternalCall<&Object_DestroyImmediate>()},
        {"VornaEngine.Object::FindObjectsOfType", BindInternalCall<&Object_FindObjectsOfType>()},
        {"VornaEngine.Object::get_name", BindInternalCall<&Object_get_name>()},
        {"VornaEngine.Object::set_name", BindInternalCall<&Object_set_name>()},
        {"VornaEngine.Object::DontDestroyOnLoad", BindInternalCall<&Object_DontDestroyOnLoad>()},
        {"VornaEngine.Object::set_hideFlags", BindInternalCall<&Object_set_hideFlags>()},
        {"VornaEngine.Object::DestroyObject", BindInternalCall<&Object_Destroy>()},
        {"VornaEngine.Object::ToString", BindInternalCall<&Object_ToString>()},
    });
} // namespace
