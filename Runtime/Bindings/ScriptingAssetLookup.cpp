/*
 * Matches an object against a class by its managed wrapper, then a game object's components in
 * turn.
 */
#include "Runtime/Bindings/ScriptingAssetLookup.h"

#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
// A null wrapper matches no class, so the callers need no check of their own.
bool IsOfClass(ScriptingObjectPtr managed, ScriptingClassPtr klass)
{
    return managed != nullptr && IsScriptingSubclassOf(GetScriptingObjectClass(managed), klass);
}
} // namespace

ScriptingObjectPtr ScriptingAssetOfClass(Object* object, ScriptingClassPtr klass)
{
    if (object == nullptr)
        return nullptr;
    ScriptingObjectPtr managed = GetOrCreateScriptingObject(object);
    if (IsOfClass(managed, klass))
        return managed;
    // Reached when the object's own wrapper did not match, so a request for the game object class
    // never yields a component; among several matches the lowest index wins.
    if (const GameObject* gameObject = dynamic_cast<const GameObject*>(object))
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            ScriptingObjectPtr component = ComponentToScriptingObject(gameObject->GetComponentAtIndex(i));
            if (IsOfClass(component, klass))
                return component;
        }
    return nullptr;
}
