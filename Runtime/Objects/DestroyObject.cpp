/*
 * Destroys objects at once, with a separate route for components, game objects and everything
 * else. DestroyObjectImmediate picks the route from the class ID and makes its refusals before it
 * changes anything. A component is deactivated, prepared, taken off its game object and then
 * deleted, while a game object goes to DestroyGameObjectHierarchy, which gathers the subtree into
 * one list before deleting from it. Deactivation and preparation may run code that destroys the
 * very object being handled, so the component route looks it up again by instance ID after those
 * steps. CanRemoveComponent answers the dependency question for that route and can also be asked
 * on its own.
 */
#include "Runtime/Objects/DestroyObject.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ComponentRules.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/ObjectDisplayName.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Objects/ScriptComponentHost.h"
#include "Runtime/Objects/ScriptingObjectHost.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Objects/TransformWalk.h"

#include <algorithm>
#include <vector>

namespace
{
const char* kDestroyedTwice = "Destroying object multiple times. Don't use DestroyImmediate on the same "
                              "object in OnDisable or OnDestroy.";
const char* kGameObjectActivating = "Cannot destroy GameObject while it is being activated or deactivated.";

bool IsScriptComponent(const Object& object)
{
    return IsDerivedFromClassID(object.GetClassID(), kMonoBehaviourClassID);
}

// Whether the component satisfies a script's required-component type.
bool Satisfies(ScriptComponentHost& host, Component& component, ScriptingClassPtr type)
{
    // A script is judged by its own class, a built-in component by the scripting class that stands
    // for its class ID. Where neither exists the result is null and the component satisfies
    // nothing.
    ScriptingClassPtr managed = IsScriptComponent(component)
                                    ? host.GetScriptClass(component)
                                    : host.ClassIDToScriptingClass(component.GetClassID());
    return managed != nullptr && host.IsSubclassOf(managed, type);
}

// Builds the list shown in the refusal text: "A" then "B" gives "A, B", with no separator before
// the first name.
void AppendDependent(std::string& dependents, const std::string& name)
{
    if (!dependents.empty())
        dependents += ", ";
    dependents += name;
}

// Callers pass an ID saved earlier, because a pointer to a deleted object can't be asked whether
// it is still valid.
bool StillExists(int instanceID)
{
    return Object::IDToPointer(instanceID) != nullptr;
}

// Null when the game object has no transform, when it is a root, or when the parent transform has
// no game object.
GameObject* GetParentGameObject(GameObject& gameObject)
{
    Transform* transform = gameObject.QueryTransform();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

// The walks below run on their own stack (TransformWalk.h): a hierarchy of any depth is
// destroyed without running the thread's stack out. A child transform without a game object is
// passed over with its subtree.
template <class Enter, class Leave> void WalkGameObjects(GameObject& root, Enter&& enter, Leave&& leave)
{
    // A negative result from `enter` skips the subtree and also the matching `leave`; zero or more
    // goes on.
    Transform* transform = root.QueryTransform();
    if (transform == nullptr)
    {
        // Without a transform there are no children to reach, so the root is visited alone under
        // the same rule.
        if (enter(root) >= 0)
            leave(root);
        return;
    }
    WalkTransformTree(
        *transform,
        [&](Transform& t)
        {
            GameObject* gameObject = &t == transform ? &root : t.GetGameObject();
            // The -1 matters to the `leave` callback below, which dereferences the transform's
            // game object without a null test.
            return gameObject != nullptr ? enter(*gameObject) : -1;
        },
        [&](Transform& t, int) { leave(&t == transform ? root : *t.GetGameObject()); });
}

// Parent before children; an activating game object keeps its subtree. Counts what the collect
// pass will gather.
void PreparePass(GameObject& root, size_t& count)
{
    WalkGameObjects(
        root,
        [&count](GameObject& gameObject)
        {
            // Stopping here leaves the components of this game object and of its descendants
            // unprepared, in step with the collect pass, which leaves them out of the list.
            if (gameObject.IsActivating())
            {
                ErrorStringObject(kGameObjectActivating, gameObject.GetInstanceID());
                return -1;
            }
            // Preparation comes before counting, so the count reflects the component list as
            // preparation left it.
            gameObject.PrepareComponentsForDestroy();
            // The extra one is the game object itself: a transform plus two other components adds
            // 4.
            count += static_cast<size_t>(gameObject.GetComponentCount()) + 1;
            return 0;
        },
        [](GameObject&) {});
}

// Children before their parent, each game object after its components. An activating game object
// is cut loose with its subtree instead of being collected.
void CollectPass(GameObject& root, dynamic_array<Object*>& collected)
{
    WalkGameObjects(
        root,
        [](GameObject& gameObject)
        {
            if (!gameObject.IsActivating())
                return 0;
            // The subtree survives while its ancestors are deleted, so it must not stay linked to
            // a parent that is about to go.
            if (Transform* transform = gameObject.QueryTransform())
                transform->RemoveFromParentList();
            ErrorStringObject(kGameObjectActivating, gameObject.GetInstanceID());
            return -1;
        },
        [&collected](GameObject& gameObject)
        {
            // Runs on leaving, after the children were gathered. For a root R with one child C the
            // list becomes C's components, C, R's components, R. Empty component slots are passed
            // over.
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            {
                if (Component* component = gameObject.GetComponentAtIndex(i))
                    collected.push_back(component);
            }
            collected.push_back(&gameObject);
        });
}
} // namespace

// Gathers the names of dependents from two sources: the required classes listed for each entry's
// class ID, and the required types declared by each script. Removal is refused if a dependent was
// found and the component is the last of its kind.
bool CanRemoveComponent(Component& component, int replacingClassID, std::string& error)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) < 0)
        return false;
    const int classID = component.GetClassID();
    if (classID == Transform::kClassID)
    {
        error = FormatString("Can't destroy Transform component of '%s'. If you want to destroy the game "
                             "object, please call 'Destroy' on the game "
                             "object instead. Destroying the transform component is not allowed.",
                             gameObject->GetName());
        return false;
    }

    // These two classes stay null for a built-in component and for a `replacingClassID` of -1,
    // which switches off the comparisons that use them.
    ScriptComponentHost& host = GetScriptComponentHost();
    ScriptingClassPtr ownScriptClass =
        IsScriptComponent(component) ? host.GetScriptClass(component) : nullptr;
    ScriptingClassPtr replacingClass =
        replacingClassID >= 0 ? host.ClassIDToScriptingClass(replacingClassID) : nullptr;
    std::string dependents;
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        // The class ID is read from the slot instead of the component, since the component pointer
        // may be null.
        const int entryClassID = gameObject->GetComponentClassIDAtIndex(i);
        const std::vector<int>& required = GetRequiredComponentClasses(entryClassID);
        // The search relies on the required list being sorted in ascending order, and it matches
        // the exact class ID, not base classes.
        if (std::binary_search(required.begin(), required.end(), classID))
            AppendDependent(dependents, ClassIDToName(entryClassID));

        Component* entry = gameObject->GetComponentAtIndex(i);
        ScriptingClassPtr entryScriptClass = (entryClassID == kMonoBehaviourClassID && entry != nullptr)
                                                 ? host.GetScriptClass(*entry)
                                                 : nullptr;
        // Entries without a script class have no declared types to examine, so they are counted by
        // class ID and left here.
        if (entryScriptClass == nullptr)
        {
            if (entryClassID == classID)
                ++sameKind;
            continue;
        }

        std::vector<ScriptingClassPtr> types;
        host.GetRequiredComponents(entryScriptClass, types);
        for (ScriptingClassPtr type : types)
        {
            // A requirement that this component doesn't meet can't be broken by removing it.
            if (type == nullptr || !Satisfies(host, component, type))
                continue;
            // The incoming class will meet the requirement in this component's place.
            if (replacingClass != nullptr && host.IsSubclassOf(replacingClass, type))
                continue;
            bool satisfiedByOther = false;
            for (int j = 0; j < gameObject->GetComponentCount() && !satisfiedByOther; ++j)
            {
                Component* other = gameObject->GetComponentAtIndex(j);
                satisfiedByOther = other != nullptr && other != &component && other != entry &&
                                   Satisfies(host, *other, type);
            }
            if (!satisfiedByOther)
                AppendDependent(dependents,
                                GetScriptingObjectHost().GetScriptClassName(*entry) + " (Script)");
        }
        // Scripts are compared by script class, because they share a class ID and would otherwise
        // all look like one kind.
        if (entryScriptClass == ownScriptClass)
            ++sameKind;
    }

    // The component counts itself, so 2 means that another of its kind stays. With two components
    // of a required class, removing one is allowed; removing the remaining one then finds
    // `sameKind` at 1 and is refused.
    if (!dependents.empty() && sameKind < 2)
    {
        error = FormatString("Can't remove %s because %s depends on it",
                             GetComponentDisplayName(component).c_str(), dependents.c_str());
        return false;
    }
    error.clear();
    return true;
}

void DestroyObjectImmediate(Object* object, bool skipDependencyCheck)
{
    if (object == nullptr)
        return;
    // Both values are read while the object is known to be alive; the ID must outlast it for the
    // checks further down.
    const int instanceID = object->GetInstanceID();
    const int classID = object->GetClassID();

    if (IsDerivedFromClassID(classID, Component::kClassID))
    {
        Component& component = static_cast<Component&>(*object);
        // Catches a script that destroys itself again from its own teardown. It comes before the
        // game object lookup, so it also covers a script that has no game object.
        if (IsScriptComponent(component) && GetScriptComponentHost().IsBeingDestroyed(component))
        {
            ErrorString(kDestroyedTwice);
            return;
        }
        if (GameObject* gameObject = component.GetGameObject())
        {
            if (IsImmediateDestroyForbidden())
            {
                ErrorStringObject("Destroying components immediately is not permitted during physics "
                                  "trigger/contact, animation event callbacks or "
                                  "OnValidate. You must use Destroy instead.",
                                  instanceID);
                return;
            }
            // The game object's own teardown deletes its components, so a separate removal now
            // would delete this one twice.
            if (gameObject->IsDestroying())
            {
                ErrorString(kDestroyedTwice);
                return;
            }
            if (gameObject->IsActivating())
            {
                ErrorStringObject(
                    "Cannot destroy Component while GameObject is being activated or deactivated.",
                    gameObject->GetInstanceID());
                return;
            }
            std::string error;
            // The -1 says that nothing takes the component's place. Skipping the check also skips
            // the transform refusal, which is made inside CanRemoveComponent.
            if (!skipDependencyCheck && !CanRemoveComponent(component, -1, error))
            {
                ErrorStringObject(error, instanceID);
                return;
            }
            if (gameObject->IsActiveInHierarchy())
            {
                // Deactivation can run code that destroys this component. `component` would then
                // dangle, so nothing may touch it before the ID has been looked up again.
                component.Deactivate(kDeactivateComponentDestroy);
                if (!StillExists(instanceID))
                    return;
            }
            component.PrepareForDestroy();
            if (!StillExists(instanceID))
                return;
            // The index is looked up this late because the steps above may have changed the
            // component list. If it is missing, the error is logged and the deletion below still
            // goes ahead.
            const int index = gameObject->GetComponentIndex(&component);
            if (index < 0)
                ErrorString("Component Removing internal failure");
            else
                gameObject->RemoveComponentAtIndex(index);
        }
        else
        {
            component.PrepareForDestroy();
            // The component may have been destroyed by its own preparation.
            if (!StillExists(instanceID))
                return;
        }
        // By now the game object no longer lists the component, so no slot is left pointing at
        // freed memory.
        DeleteObjectAndUnpersist(object);
        return;
    }

    if (IsDerivedFromClassID(classID, GameObject::kClassID))
    {
        GameObject& gameObject = static_cast<GameObject&>(*object);
        if (IsImmediateDestroyForbidden())
        {
            ErrorStringObject("Destroying GameObjects immediately is not permitted during physics "
                              "trigger/contact, animation event callbacks or "
                              "OnValidate. You must use Destroy instead.",
                              instanceID);
            return;
        }
        if (gameObject.IsDestroying())
        {
            ErrorString(kDestroyedTwice);
            return;
        }
        // A parent in the middle of activation is working through its children, so removing one of
        // them has to wait. The test looks at the direct parent, not at further ancestors.
        GameObject* parent = GetParentGameObject(gameObject);
        if (gameObject.IsActivating() || (parent != nullptr && parent->IsActivating()))
        {
            ErrorStringObject(kGameObjectActivating, instanceID);
            return;
        }
        DestroyGameObjectHierarchy(gameObject);
        return;
    }

    DeleteObjectAndUnpersist(object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    gameObject.Deactivate(kDeactivateGameObjectDestroy);

    // The count just sizes the list. A root with a transform and one script plus a child with a
    // transform gives 3 + 2 = 5; empty slots can make the list shorter.
    size_t count = 0;
    PreparePass(gameObject, count);

    if (Transform* transform = gameObject.QueryTransform())
        transform->RemoveFromParentList();

    // Nothing is deleted during the walk, since the walk still reads the transforms and game
    // objects it passes.
    dynamic_array<Object*> collected(MemoryLabel::GarbageCollector);
    collected.reserve(count);
    CollectPass(gameObject, collected);
    // Persistent objects are detached from their file in a loop of their own, while the whole list
    // is still alive and before the lock is taken.
    for (Object* object : collected)
    {
        if (object->IsPersistent())
            GetPersistentObjectStore().DetachObjectFromFile(*object, 1);
    }

    // One lock spans the whole batch, which is why the loop uses the deletion call that takes no
    // lock itself. Keep the list order: components go before their game object.
    LockObjectCreation();
    for (Object* object : collected)
        DeleteObjectNoLock(object);
    UnlockObjectCreation();
}
