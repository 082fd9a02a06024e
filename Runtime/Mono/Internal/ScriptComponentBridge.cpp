/*
 * Answers the object model's questions about script components, script assets and managed classes.
 * Objects are first cast to the kind expected, and a wrong kind gives null, false, -1 or no
 * action. The script and class lookups test for the scripting manager before they ask it.
 * Attribute questions go through CallAttributeHelper, which invokes a managed method with the
 * class's System.Type, and ClassOfTypeObject turns returned types back into classes.
 */
#include "Runtime/Mono/Internal/ScriptComponentBridge.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"

namespace
{
// The object model asks only about script components, but a caller's mistake must not become
// a bad cast.
MonoBehaviour* AsScriptComponent(Object& object)
{
    return CastResolvedObject<MonoBehaviour>(&object);
}

MonoScript* AsScript(Object& object)
{
    return CastResolvedObject<MonoScript>(&object);
}

// The attribute helper's answer for the class's System.Type, or null (an exception is logged).
ScriptingObjectPtr CallAttributeHelper(CommonScriptingClassIndex method, ScriptingClassPtr klass)
{
    if (klass == nullptr || !IsScriptingManagerPresent())
        return nullptr;
    ScriptingMethodRecord* record = GetScriptingManager().GetCommonClasses().Method(method);
    // The helper method may be absent from the common classes, which gives the same null as an
    // exception in it.
    if (record == nullptr)
        return nullptr;
    ScriptingInvocation invocation(record);
    invocation.arguments.AddObject(GetScriptingTypeObject(klass));
    return invocation.Invoke();
}

ScriptingClassPtr ClassOfTypeObject(ScriptingObjectPtr type)
{
    return GetScriptingClassForType(GetScriptingManager().GetTypeRegistry(), type);
}
} // namespace

ScriptingClassPtr ScriptComponentBridge::GetScriptClass(Component& component)
{
    MonoBehaviour* behaviour = AsScriptComponent(component);
    return behaviour != nullptr ? behaviour->GetScriptClass() : nullptr;
}

bool ScriptComponentBridge::IsBeingDestroyed(Component& component)
{
    MonoBehaviour* behaviour = AsScriptComponent(component);
    // An object that is not a script component is never reported as being destroyed.
    return behaviour != nullptr && behaviour->IsDestroying();
}

void ScriptComponentBridge::AssignScript(Component& component, Object* script, ScriptingClassPtr klass)
{
    MonoBehaviour* behaviour = AsScriptComponent(component);
    if (behaviour == nullptr)
        return;
    // A script asset wins over the class. If script is null or is not a MonoScript, the component
    // is bound by klass instead.
    if (MonoScript* asset = script != nullptr ? AsScript(*script) : nullptr)
        behaviour->SetScript(asset->GetInstanceID());
    else
        behaviour->SetScriptByClass(klass);
}

ScriptingClassPtr ScriptComponentBridge::GetWrapperClass(const Object& object)
{
    ScriptingObjectPtr wrapper = object.GetManagedWrapper();
    return wrapper != nullptr ? GetScriptingObjectClass(wrapper) : nullptr;
}

Object* ScriptComponentBridge::FindScriptForClass(ScriptingClassPtr klass)
{
    return klass != nullptr && IsScriptingManagerPresent() ? GetScriptingManager().FindScriptForClass(klass)
                                                           : nullptr;
}

Object* ScriptComponentBridge::FindScriptByClassName(const char* className)
{
    return className != nullptr && IsScriptingManagerPresent()
               ? GetScriptingManager().FindScriptByClassName(className)
               : nullptr;
}

Object* ScriptComponentBridge::CreateScriptForClass(ScriptingClassPtr klass)
{
    return klass != nullptr ? MonoScript::CreateForClass(klass) : nullptr;
}

ScriptingClassPtr ScriptComponentBridge::GetScriptClassOfScript(Object& script)
{
    MonoScript* asset = AsScript(script);
    return asset != nullptr ? asset->GetScriptClass() : nullptr;
}

int ScriptComponentBridge::GetScriptStatus(Object& script)
{
    MonoScript* asset = AsScript(script);
    // An object that is not a script gives -1 in place of a cache status.
    return asset != nullptr ? asset->GetScriptCacheStatus() : -1;
}

bool ScriptComponentBridge::IsEditorScript(Object& script)
{
    MonoScript* asset = AsScript(script);
    return asset != nullptr && asset->IsEditorScript();
}

ScriptingClassPtr ScriptComponentBridge::ClassIDToScriptingClass(int classID)
{
    if (!IsScriptingManagerPresent())
        return nullptr;
    ScriptingManager& manager = GetScriptingManager();
    // The ID is checked against the manager's count before the lookup: with 300 entries, 299 is
    // the last one accepted, and a negative ID gives null.
    return classID >= 0 && classID < manager.ClassIDToScriptingClassCount()
               ? manager.ClassIDToScriptingClass(classID)
               : nullptr;
}

bool ScriptComponentBridge::IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    // A class counts as its own subclass here; a null on either side does not match, not even
    // another null.
    return klass != nullptr && base != nullptr && (klass == base || IsScriptingSubclassOf(klass, base));
}

std::string ScriptComponentBridge::GetClassName(ScriptingClassPtr klass)
{
    return klass != nullptr ? GetScriptingClassName(klass) : std::string();
}

std::string ScriptComponentBridge::GetClassNamespace(ScriptingClassPtr klass)
{
    const char* nameSpace = klass != nullptr ? GetScriptingClassNamespace(klass) : nullptr;
    // A null namespace must not reach the string's constructor, which requires a valid pointer.
    return nameSpace != nullptr ? nameSpace : std::string();
}

bool ScriptComponentBridge::IsScriptComponentClass(ScriptingClassPtr klass)
{
    if (klass == nullptr || !IsScriptingManagerPresent())
        return false;
    ScriptingClassPtr behaviour = GetScriptingManager().GetCommonClasses().Class(kCommonClassMonoBehaviour);
    // The base class is itself looked up among the common classes, and its absence makes the
    // answer false.
    return behaviour != nullptr && IsScriptingSubclassOf(klass, behaviour);
}

// Appends to output without clearing it, so a caller's earlier entries stay; without an answer
// from the helper nothing is added.
void ScriptComponentBridge::GetRequiredComponents(MonoClass* klass, std::vector<MonoClass*>& output)
{
    ScriptingObjectPtr result =
        CallAttributeHelper(kCommonMethodAttributeHelperEngine_GetRequiredComponents, klass);
    if (result == nullptr)
        return;
    // The helper's result is an array of System.Type objects, so the plain object pointer is
    // reinterpreted before indexing.
    MonoArray* types = reinterpret_cast<MonoArray*>(result);
    for (uintptr_t i = 0; i < mono_array_length(types); ++i)
    {
        // A type that resolves to no class is left out, so output may gain fewer entries than the
        // array has.
        if (ScriptingClassPtr required = ClassOfTypeObject(mono_array_get(types, ScriptingObjectPtr, i)))
            output.push_back(required);
    }
}

// This helper answers with a single type, not an array, so the result is converted directly.
MonoClass* ScriptComponentBridge::GetParentTypeDisallowingMultipleInclusion(MonoClass* klass)
{
    return ClassOfTypeObject(CallAttributeHelper(
        kCommonMethodAttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion, klass));
}
