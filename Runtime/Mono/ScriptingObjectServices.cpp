#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Objects/TransformWalk.h"

#include <cstring>
#include <vector>

namespace
{
// The searches' scratch lists live only while the call runs.
template <class T> using TempList = std::vector<T, StlLabelledAllocator<T, MemoryLabel::TempAlloc>>;
using ObjectList = TempList<Object*>;

// The class of the object's bound managed wrapper, or null.
ScriptingClassPtr ManagedWrapperClassOf(const Object& object)
{
    ScriptingObjectPtr wrapper = object.GetManagedWrapper();
    return wrapper != nullptr ? GetScriptingObjectClass(wrapper) : nullptr;
}

ScriptingClassPtr ResolveTypeClass(ScriptingObjectPtr systemType)
{
    return GetScriptingClassForType(GetScriptingManager().GetTypeRegistry(), systemType);
}

ScriptingClassPtr EngineObjectClass()
{
    return GetScriptingManager().GetCommonClasses().Class(kCommonClassObjectSecondEntry);
}

ScriptingClassPtr ComponentClass()
{
    return GetScriptingManager().GetCommonClasses().Class(kCommonClassComponent);
}

ScriptingClassPtr ScriptableObjectClass()
{
    return GetScriptingManager().GetCommonClasses().Class(kCommonClassScriptableObject);
}

// What a component search looks for: an engine class by ID, or a script class.
struct ComponentMatch
{
    int classID = -1;
    ScriptingClassPtr scriptClass = nullptr;

    bool Matches(int componentClassID, const Component& component) const
    {
        if (classID >= 0)
        {
            // These three are looked up by exact class elsewhere in the engine too.
            if (classID == Transform::kClassID || classID == kCameraClassID || classID == kAnimationClassID)
                return componentClassID == classID;
            return IsDerivedFromClassID(componentClassID, classID);
        }
        if (componentClassID != MonoBehaviour::kClassID)
            return false;
        ScriptingClassPtr instanceClass = ManagedWrapperClassOf(component);
        return instanceClass != nullptr && IsScriptingSubclassOf(instanceClass, scriptClass);
    }
};

ComponentMatch MatchForType(ScriptingObjectPtr systemType, ScriptingClassPtr& klass)
{
    if (systemType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    klass = ResolveTypeClass(systemType);
    if (klass == nullptr)
        RaiseArgumentException("Type cannot be null.");
    ComponentMatch match;
    match.classID = GetScriptingManager().ScriptingClassToClassID(klass);
    if (match.classID < 0)
        match.scriptClass = klass;
    return match;
}

void CollectMatches(const GameObject& gameObject, const ComponentMatch& match, bool includeInactive,
                    ObjectList& out)
{
    if (!includeInactive && !gameObject.IsActiveInHierarchy())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr && match.Matches(gameObject.GetComponentClassIDAtIndex(i), *component))
            out.push_back(component);
    }
}

void CollectInDescendants(const GameObject& gameObject, const ComponentMatch& match, bool includeInactive,
                          ObjectList& out)
{
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr)
    {
        CollectMatches(gameObject, match, includeInactive, out);
        return;
    }
    // On a stack of its own (TransformWalk.h): a hierarchy of any depth is searched.
    WalkTransformTree(*transform,
                      [&](Transform& t)
                      {
                          const GameObject* current = &t == transform ? &gameObject : t.GetGameObject();
                          if (current == nullptr)
                              return -1;
                          CollectMatches(*current, match, includeInactive, out);
                          return 0;
                      });
}

// The wrappers that can go into an array of the element class. A typed array only takes
// instances of its class, so a wrapper of a base class never reaches a script as a subclass.
ScriptingArrayPtr WrappersToArray(const ObjectList& objects, ScriptingClassPtr elementClass)
{
    TempList<ScriptingObjectPtr> wrappers;
    wrappers.reserve(objects.size());
    for (Object* object : objects)
    {
        ScriptingObjectPtr wrapper = GetOrCreateScriptingObject(object);
        if (wrapper != nullptr && mono_object_isinst(wrapper, elementClass) != nullptr)
            wrappers.push_back(wrapper);
    }
    ScriptingArrayPtr array = NewScriptingArray(elementClass, wrappers.size());
    for (size_t i = 0; i < wrappers.size(); ++i)
        SetScriptingArrayObject(array, i, wrappers[i]);
    return array;
}

void DisableBehavioursOf(GameObject& gameObject, std::vector<int32_t>& behaviourIDs)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), Behaviour::kClassID))
        {
            if (Component* component = gameObject.GetComponentAtIndex(i))
                behaviourIDs.push_back(component->GetInstanceID());
        }
    }
}

bool IsSceneObjectForScripts(Object& object)
{
    if ((object.GetHideFlags() & kDontSave) != 0 || object.IsPersistent())
        return false;
    if (object.IsDerivedFrom(GameObject::kClassID))
        return static_cast<GameObject&>(object).IsActiveInHierarchy();
    if (!object.IsDerivedFrom(Component::kClassID))
        return true;
    GameObject* gameObject = static_cast<Component&>(object).GetGameObject();
    const bool onActiveGameObject = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    if (object.IsDerivedFrom(MonoBehaviour::kClassID))
    {
        // Script objects of the asset kind live without a game object.
        ScriptingClassPtr instanceClass = ManagedWrapperClassOf(object);
        ScriptingClassPtr scriptableObject = ScriptableObjectClass();
        if (instanceClass != nullptr && scriptableObject != nullptr &&
            IsScriptingSubclassOf(instanceClass, scriptableObject))
            return true;
    }
    return onActiveGameObject;
}

// A script object without game object hosting the instance (made here when null); its instance,
// or null when none could be made, in which case no host is left behind.
// An object made from code gets its defaults, then finishes as one made from code.
void ResetAndFinishCreation(Object& object)
{
    object.Reset();
    object.FinishLoading(kFinishLoadingFromCode);
}

ScriptingObjectPtr CreateScriptObjectHost(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    MonoBehaviour* host = CreateObjectFromCode<MonoBehaviour>(MemoryLabel::BaseObject);
    if (host == nullptr)
        return nullptr;
    const int32_t hostID = host->GetInstanceID();
    // The script's constructor runs here and may do anything, so the host is looked up again.
    host->SetScriptByClass(klass, instance);
    if (Object::IDToPointer(hostID) != host)
        return nullptr;
    if (host->GetInstance() == nullptr)
    {
        DestroyObjectImmediate(host);
        return nullptr;
    }
    ResetAndFinishCreation(*host);
    return Object::IDToPointer(hostID) == host ? host->GetInstance() : nullptr;
}
} // namespace

void ScriptDestroyObject(int32_t instanceID, float delay)
{
    Object* object = DereferenceInstanceID(instanceID);
    if (object == nullptr)
        return;
    if (delay <= 0.0f)
    {
        // Disabling runs script callbacks, which may destroy any of these objects: work by ID.
        std::vector<int32_t> behaviourIDs;
        if (object->IsDerivedFrom(Behaviour::kClassID))
            behaviourIDs.push_back(instanceID);
        else if (object->IsDerivedFrom(GameObject::kClassID))
        {
            GameObject& gameObject = static_cast<GameObject&>(*object);
            DisableBehavioursOf(gameObject, behaviourIDs);
            if (Transform* transform = gameObject.QueryTransform())
            {
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                {
                    Transform* child = transform->GetChild(i);
                    if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
                        DisableBehavioursOf(*childObject, behaviourIDs);
                }
            }
        }
        for (int32_t behaviourID : behaviourIDs)
        {
            if (Object* behaviour = Object::IDToPointer(behaviourID))
                static_cast<Behaviour*>(behaviour)->SetEnabled(false);
        }
        object = Object::IDToPointer(instanceID);
        if (object == nullptr)
            return;
    }
    ScheduleObjectDestruction(object, delay);
}

void ScriptDestroyObjectImmediate(Object* object, bool allowDestroyingAssets)
{
    (void)allowDestroyingAssets;
    if (object != nullptr)
        DestroyObjectImmediate(object);
}

bool IsScriptingObjectAlive(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
        return false;
    if (GetScriptingObjectNativePointer(wrapper) != nullptr)
        return true;
    Object* object = DereferenceInstanceID(GetScriptingObjectInstanceID(wrapper));
    return object != nullptr && object->GetClassID() != MonoBehaviour::kClassID;
}

bool CompareBaseObjects(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs)
{
    const bool lhsAlive = IsScriptingObjectAlive(lhs);
    const bool rhsAlive = IsScriptingObjectAlive(rhs);
    if (!lhsAlive || !rhsAlive)
        return lhsAlive == rhsAlive;
    return GetScriptingObjectInstanceID(lhs) == GetScriptingObjectInstanceID(rhs);
}

int GetClassIDForManagedType(ScriptingClassPtr klass)
{
    ScriptingClassPtr objectClass = EngineObjectClass();
    ScriptingClassPtr monoBehaviourClass =
        GetScriptingManager().GetCommonClasses().Class(kCommonClassMonoBehaviour);
    if (klass == nullptr || objectClass == nullptr)
        return -1;
    const bool isScript = monoBehaviourClass != nullptr && IsScriptingSubclassOf(klass, monoBehaviourClass);
    for (ScriptingClassPtr current = klass; current != nullptr && IsScriptingSubclassOf(current, objectClass);
         current = GetScriptingClassParent(current))
    {
        const char* name = GetScriptingClassName(current);
        if (std::strcmp(name, "ScriptableObject") == 0 &&
            std::strcmp(GetScriptingClassNamespace(current), "VornaEngine") == 0)
            name = "MonoBehaviour";
        const int classID = ClassNameToID(name);
        if (classID < 0 || FindClassRecord(classID) == nullptr)
            continue;
        // A script named like an engine class is still a script.
        if (isScript && !IsDerivedFromClassID(classID, MonoBehaviour::kClassID))
            continue;
        return classID;
    }
    return -1;
}

ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode)
{
    ScriptingClassPtr klass = ResolveTypeClass(systemType);
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int classID = GetClassIDForManagedType(klass);
    if (classID < 0)
    {
        ErrorString(
            std::string(
                "FindAllObjectsOfType: The type has to be derived from VornaEngine.Object. Type is ") +
            GetScriptingClassName(klass) + ".");
        return nullptr;
    }
    std::vector<int32_t> instanceIDs;
    Object::FindAllDerivedObjects(classID, &instanceIDs, true);
    ObjectList kept;
    for (int32_t instanceID : instanceIDs)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object == nullptr || (mode == kFindObjectsInScene && !IsSceneObjectForScripts(*object)))
            continue;
        kept.push_back(object);
    }
    // Script components and cubemaps of other managed classes are left out by the array's type.
    return WrappersToArray(kept, klass);
}

ScriptingObjectPtr GetComponentOfScriptingType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    ScriptingClassPtr klass = nullptr;
    const ComponentMatch match = MatchForType(systemType, klass);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || !match.Matches(gameObject.GetComponentClassIDAtIndex(i), *component))
            continue;
        if (ScriptingObjectPtr wrapper = GetOrCreateScriptingObject(component))
            return wrapper;
    }
    return nullptr;
}

ScriptingArrayPtr GetComponentsOfScriptingType(GameObject& gameObject, ScriptingObjectPtr systemType,
                                               bool typedResult, bool recursive, bool includeInactive,
                                               bool upwards)
{
    ScriptingClassPtr klass = nullptr;
    const ComponentMatch match = MatchForType(systemType, klass);
    ObjectList found;
    found.reserve(10);
    if (upwards)
    {
        CollectMatches(gameObject, match, includeInactive, found);
        Transform* transform = gameObject.QueryTransform();
        for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
             parent = parent->GetParent())
        {
            if (GameObject* parentObject = parent->GetGameObject())
                CollectMatches(*parentObject, match, includeInactive, found);
        }
    }
    else if (recursive)
        CollectInDescendants(gameObject, match, includeInactive, found);
    else
        CollectMatches(gameObject, match, includeInactive, found);
    return WrappersToArray(found, typedResult ? klass : ComponentClass());
}

ScriptingObjectPtr FindComponentByName(GameObject& gameObject, const std::string& name)
{
    const int classID = ClassNameToIDFromString(name);
    if (classID >= 0 && IsDerivedFromClassID(classID, Component::kClassID))
        return GetOrCreateScriptingObject(gameObject.FindComponentDerivedFrom(classID));

    ScriptingClassPtr scriptClass = nullptr;
    if (MonoScript* script = GetScriptingManager().FindScriptByClassName(name))
        scriptClass = script->GetScriptClass();
    if (scriptClass == nullptr && !name.empty())
    {
        // Of several script components with that class name, the last one decides.
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
                continue;
            Component* component = gameObject.GetComponentAtIndex(i);
            ScriptingClassPtr instanceClass =
                component != nullptr ? ManagedWrapperClassOf(*component) : nullptr;
            if (instanceClass == nullptr)
                continue;
            if (GetScriptingClassFullName(instanceClass) == name)
                scriptClass = instanceClass;
        }
    }
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), MonoBehaviour::kClassID))
            continue;
        Component* component = gameObject.GetComponentAtIndex(i);
        ScriptingClassPtr instanceClass = component != nullptr ? ManagedWrapperClassOf(*component) : nullptr;
        if (instanceClass != nullptr && IsScriptingSubclassOf(instanceClass, scriptClass))
            return component->GetManagedWrapper();
    }
    return nullptr;
}

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType)
{
    ScriptingClassPtr klass = ResolveTypeClass(systemType);
    if (klass == nullptr)
        return nullptr;
    // Anything else would reach scripts typed as a ScriptableObject it is not.
    ScriptingClassPtr base = ScriptableObjectClass();
    if (base == nullptr || !IsScriptingSubclassOf(klass, base))
    {
        ErrorString(std::string("Instance of ") + GetScriptingClassName(klass) +
                    " couldn't be created. The the script class needs to derive from ScriptableObject.");
        return nullptr;
    }
    return CreateScriptObjectHost(klass, nullptr);
}

void ScriptableObjectCreatedByNew(ScriptingObjectPtr instance)
{
    if (instance == nullptr || GetScriptingObjectInstanceID(instance) != 0)
        return;
    ScriptingClassPtr klass = GetScriptingObjectClass(instance);
    const std::string name = GetScriptingClassName(klass);
    WarningString(GetScriptingClassFullName(klass) +
                  " must be instantiated using the ScriptableObject.CreateInstance method instead of new " +
                  name + ".");
    CreateScriptObjectHost(klass, instance);
}
