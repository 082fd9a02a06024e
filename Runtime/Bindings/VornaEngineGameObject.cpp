// Native side of VornaEngine.GameObject: creation, component queries and additions, activation,
// layers, tags and finding game objects.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Bindings/ComponentShortcuts.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GameObjectManager.h"
#include "Runtime/Objects/Primitives.h"
#include "Runtime/Objects/TagRegistry.h"
#include "Runtime/Objects/Transform.h"

#include <string>
#include <vector>

namespace
{
GameObject& SelfGameObject(MonoObject* self)
{
    return ScriptingToObjectChecked<GameObject>(self);
}

unsigned TagNameToIndexOrThrow(MonoString* name)
{
    const std::string text = ScriptingStringArgumentToString(name);
    const int tag = StringToTag(text);
    if (tag < 0)
        RaiseVornaException("Tag: %s is not defined!", text.c_str());
    return static_cast<unsigned>(tag);
}

MonoObject* GameObject_CreatePrimitive(int type)
{
    return GetOrCreateScriptingObject(CreatePrimitive(type));
}

MonoObject* GameObject_GetComponent(MonoObject* self, MonoObject* type)
{
    return GetComponentOfScriptingType(SelfGameObject(self), type);
}

MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* name)
{
    return FindComponentByName(SelfGameObject(self), ScriptingStringArgumentToString(name));
}

MonoBoolean GameObject_get_isStatic(MonoObject* self)
{
    return SelfGameObject(self).GetIsStatic() ? 1 : 0;
}

void GameObject_set_isStatic(MonoObject* self, MonoBoolean value)
{
    SelfGameObject(self).SetIsStatic(value != 0);
}

MonoBoolean GameObject_get_isStaticBatchable(MonoObject* self)
{
    return SelfGameObject(self).IsStaticBatchable() ? 1 : 0;
}

MonoArray* GameObject_GetComponentsInternal(MonoObject* self, MonoObject* type, MonoBoolean typedResult,
                                            MonoBoolean recursive, MonoBoolean includeInactive,
                                            MonoBoolean upwards)
{
    return GetComponentsOfScriptingType(SelfGameObject(self), type, typedResult != 0, recursive != 0,
                                        includeInactive != 0, upwards != 0);
}

MonoObject* GameObject_get_transform(MonoObject* self)
{
    return ComponentToScriptingObject(SelfGameObject(self).QueryTransform());
}

template <int ClassID, bool ExactClass> MonoObject* GameObject_GetShortcut(MonoObject* self)
{
    return ComponentToScriptingObject(FindShortcutComponent(SelfGameObject(self), ClassID, ExactClass));
}

int GameObject_get_layer(MonoObject* self)
{
    return static_cast<int>(SelfGameObject(self).GetLayer());
}

void GameObject_set_layer(MonoObject* self, int layer)
{
    SelfGameObject(self).SetLayer(static_cast<uint32_t>(layer));
}

MonoBoolean GameObject_get_activeInHierarchy(MonoObject* self)
{
    return SelfGameObject(self).IsActiveInHierarchy() ? 1 : 0;
}

void GameObject_SetActive(MonoObject* self, MonoBoolean value)
{
    SelfGameObject(self).SetActive(value != 0 ? 1 : 0);
}

MonoBoolean GameObject_get_activeSelf(MonoObject* self)
{
    return SelfGameObject(self).IsActive() ? 1 : 0;
}

void GameObject_SetActiveRecursively(MonoObject* self, MonoBoolean state)
{
    SelfGameObject(self).SetActiveRecursively(state != 0);
}

MonoString* GameObject_get_tag(MonoObject* self)
{
    const std::string& name = TagToString(SelfGameObject(self).GetTag());
    if (name.empty())
        RaiseVornaException("GameObject has undefined tag!");
    return CreateScriptingStringFromStdString(name);
}

void GameObject_set_tag(MonoObject* self, MonoString* tag)
{
    const unsigned index = TagNameToIndexOrThrow(tag);
    SelfGameObject(self).SetTag(static_cast<uint16_t>(index));
}

MonoBoolean GameObject_CompareTag(MonoObject* self, MonoString* tag)
{
    // An undefined tag is reported before the game object is looked at.
    const unsigned index = TagNameToIndexOrThrow(tag);
    return SelfGameObject(self).GetTag() == index ? 1 : 0;
}

MonoObject* GameObject_FindGameObjectWithTag(MonoString* tag)
{
    return GetOrCreateScriptingObject(FindGameObjectWithTag(TagNameToIndexOrThrow(tag)));
}

MonoArray* GameObject_FindGameObjectsWithTag(MonoString* tag)
{
    const unsigned index = TagNameToIndexOrThrow(tag);
    // Kept between calls so its capacity is reused.
    static std::vector<GameObject*> found;
    found.clear();
    FindGameObjectsWithTag(index, found);
    ScriptingClassPtr gameObjectClass = GetScriptingManager().ClassIDToScriptingClass(GameObject::kClassID);
    MonoArray* array = NewScriptingArray(gameObjectClass, found.size());
    for (size_t i = 0; i < found.size(); ++i)
        SetScriptingArrayObject(array, i, GetOrCreateScriptingObject(found[i]));
    return array;
}

MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className)
{
    const std::string name = ScriptingStringArgumentToString(className);
    return ComponentToScriptingObject(AddComponentFromScriptByName(SelfGameObject(self), name.c_str()));
}

MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoObject* type)
{
    GameObject& gameObject = SelfGameObject(self);
    ScriptingClassPtr klass = GetScriptingClassForType(GetScriptingManager().GetTypeRegistry(), type);
    if (klass == nullptr)
        return nullptr;
    ScriptingClassPtr scriptBase = GetScriptingManager().GetCommonClasses().Class(kCommonClassMonoBehaviour);
    if (scriptBase != nullptr && IsScriptingSubclassOf(klass, scriptBase))
        return ComponentToScriptingObject(AddComponentFromScriptByClass(gameObject, klass));
    return ComponentToScriptingObject(AddComponentFromScriptByName(gameObject, GetScriptingClassName(klass)));
}

void GameObject_Internal_CreateGameObject(MonoObject* mono, MonoString* name)
{
    const std::string text = ScriptingStringArgumentToString(name);
    GameObject* gameObject = CreateGameObjectWithTransform(name != nullptr ? text.c_str() : nullptr);
    if (gameObject != nullptr && mono != nullptr)
        BindScriptingObject(mono, gameObject);
}

void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float time)
{
    GameObject& gameObject = SelfGameObject(self);
    SampleAnimation(gameObject, ScriptingToObjectChecked<AnimationClip>(clip), time);
}

void GameObject_PlayAnimation(MonoObject* self, MonoObject*)
{
    SelfGameObject(self);
    ErrorString("gameObject.PlayAnimation(); is not supported anymore. Use animation.Play();");
}

void GameObject_StopAnimation(MonoObject* self)
{
    SelfGameObject(self);
    ErrorString("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();");
}

MonoObject* GameObject_Find(MonoString* name)
{
    const std::string path = ScriptingStringArgumentToString(name);
    Transform* found = FindTransformByRootPath(path.c_str());
    return found != nullptr ? GetOrCreateScriptingObject(found->GetGameObject()) : nullptr;
}

const InternalCallBindingUnit s_GameObjectBindings(
    "GameObject",
    {
        // Declared with the animation calls, so registered before the game object's own.
        {"VornaEngine.GameObject::SampleAnimation", BindInternalCall<&GameObject_SampleAnimation>()},
        {"VornaEngine.GameObject::CreatePrimitive", BindInternalCall<&GameObject_CreatePrimitive>()},
        {"VornaEngine.GameObject::GetComponent", BindInternalCall<&GameObject_GetComponent>()},
        {"VornaEngine.GameObject::GetComponentByName", BindInternalCall<&GameObject_GetComponentByName>()},
        {"VornaEngine.GameObject::get_isStatic", BindInternalCall<&GameObject_get_isStatic>()},
        {"VornaEngine.GameObject::set_isStatic", BindInternalCall<&GameObject_set_isStatic>()},
        {"VornaEngine.GameObject::get_isStaticBatchable",
         BindInternalCall<&GameObject_get_isStaticBatchable>()},
        {"VornaEngine.GameObject::GetComponentsInternal",
         BindInternalCall<&GameObject_GetComponentsInternal>()},
        {"VornaEngine.GameObject::get_transform", BindInternalCall<&GameObject_get_transform>()},
        {"VornaEngine.GameObject::get_rigidbody",
         BindInternalCall<&GameObject_GetShortcut<kShortcutRigidbody, false>>()},
        {"VornaEngine.GameObject::get_camera",
         BindInternalCall<&GameObject_GetShortcut<kShortcutCamera, true>>()},
        {"VornaEngine.GameObject::get_light",
         BindInternalCall<&GameObject_GetShortcut<kShortcutLight, true>>()},
        {"VornaEngine.GameObject::get_constantForce",
         BindInternalCall<&GameObject_GetShortcut<kShortcutConstantForce, false>>()},
        {"VornaEngine.GameObject::get_renderer",
         BindInternalCall<&GameObject_GetShortcut<kShortcutRenderer, false>>()},
        {"VornaEngine.GameObject::get_animation",
         BindInternalCall<&GameObject_GetShortcut<kShortcutAnimation, true>>()},
        {"VornaEngine.GameObject::get_audio",
         BindInternalCall<&GameObject_GetShortcut<kShortcutAudio, false>>()},
        {"VornaEngine.GameObject::get_collider",
         BindInternalCall<&GameObject_GetShortcut<kShortcutCollider, false>>()},
        {"VornaEngine.GameObject::get_rigidbody2D",
         BindInternalCall<&GameObject_GetShortcut<kShortcutRigidbody2D, true>>()},
        {"VornaEngine.GameObject::get_collider2D",
         BindInternalCall<&GameObject_GetShortcut<kShortcutCollider2D, false>>()},
        {"VornaEngine.GameObject::get_particleSystem",
         BindInternalCall<&GameObject_GetShortcut<kShortcutParticleSystem, false>>()},
        {"VornaEngine.GameObject::get_particleEmitter",
         BindInternalCall<&GameObject_GetShortcut<kShortcutParticleEmitter, false>>()},
        {"VornaEngine.GameObject::get_hingeJoint",
         BindInternalCall<&GameObject_GetShortcut<kShortcutHingeJoint, false>>()},
        {"VornaEngine.GameObject::get_networkView",
         BindInternalCall<&GameObject_GetShortcut<kShortcutNetworkView, false>>()},
        {"VornaEngine.GameObject::get_guiText",
         BindInternalCall<&GameObject_GetShortcut<kShortcutGUIText, false>>()},
        {"VornaEngine.GameObject::get_guiElement",
         BindInternalCall<&GameObject_GetShortcut<kShortcutGUIElement, false>>()},
        {"VornaEngine.GameObject::get_guiTexture",
         BindInternalCall<&GameObject_GetShortcut<kShortcutGUITexture, false>>()},
        {"VornaEngine.GameObject::get_layer", BindInternalCall<&GameObject_get_layer>()},
        {"VornaEngine.GameObject::set_layer", BindInternalCall<&GameObject_set_layer>()},
        {"VornaEngine.GameObject::get_active", BindInternalCall<&GameObject_get_activeInHierarchy>()},
        {"VornaEngine.GameObject::set_active", BindInternalCall<&GameObject_SetActive>()},
        {"VornaEngine.GameObject::SetActive", BindInternalCall<&GameObject_SetActive>()},
        {"VornaEngine.GameObject::get_activeSelf", BindInternalCall<&GameObject_get_activeSelf>()},
        {"VornaEngine.GameObject::get_activeInHierarchy",
         BindInternalCall<&GameObject_get_activeInHierarchy>()},
        {"VornaEngine.GameObject::SetActiveRecursively",
         BindInternalCall<&GameObject_SetActiveRecursively>()},
        {"VornaEngine.GameObject::get_tag", BindInternalCall<&GameObject_get_tag>()},
        {"VornaEngine.GameObject::set_tag", BindInternalCall<&GameObject_set_tag>()},
        {"VornaEngine.GameObject::CompareTag", BindInternalCall<&GameObject_CompareTag>()},
        {"VornaEngine.GameObject::FindGameObjectWithTag",
         BindInternalCall<&GameObject_FindGameObjectWithTag>()},
        {"VornaEngine.GameObject::FindGameObjectsWithTag",
         BindInternalCall<&GameObject_FindGameObjectsWithTag>()},
        {"VornaEngine.GameObject::AddComponent", BindInternalCall<&GameObject_AddComponent>()},
        {"VornaEngine.GameObject::Internal_AddComponentWithType",
         BindInternalCall<&GameObject_Internal_AddComponentWithType>()},
        {"VornaEngine.GameObject::Internal_CreateGameObject",
         BindInternalCall<&GameObject_Internal_CreateGameObject>()},
        {"VornaEngine.GameObject::PlayAnimation", BindInternalCall<&GameObject_PlayAnimation>()},
        {"VornaEngine.GameObject::StopAnimation", BindInternalCall<&GameObject_StopAnimation>()},
        {"VornaEngine.GameObject::Find", BindInternalCall<&GameObject_Find>()},
    });
} // namespace
