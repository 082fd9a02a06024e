/*
 * Repairs the links among a batch of loaded game objects, components and transforms, and returns
 * how many repairs it made. Component lists are settled first, then each component is checked
 * against its owner's settled list, which also selects the transforms whose links are checked
 * next. Parent links are cut before cycles, and child lists are compared last, so they are matched
 * against final parents. Game objects left without a transform get one at the end. The order
 * matters, because each pass trusts what the earlier ones left.
 */
#include "Runtime/Objects/LoadedHierarchyCheck.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <algorithm>

namespace
{
struct LoadedObjectNaming
{
    LoadedObjectNamer name;
    const void* context;

    // Without a caller's namer, ID 42 reads "instance 42".
    std::string operator()(int32_t instanceID) const
    {
        if (instanceID == 0)
            return "nothing";
        return name ? name(instanceID, context) : "instance " + std::to_string(instanceID);
    }
};

// Looks up the ID without loading anything. The class test comes before the cast, so an ID of
// another class gives null just as an unknown one does.
template <class T> T* LoadedObjectOfClass(int32_t instanceID, int classID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object && IsDerivedFromClassID(object->GetClassID(), classID) ? static_cast<T*>(object) : nullptr;
}
} // namespace

int LoadedHierarchyCheck::Run(const std::vector<int32_t>& instanceIDs, LoadedObjectNamer name,
                              const void* context)
{
    const LoadedObjectNaming nameOf{name, context};
    int cuts = 0;
    // Counts and logs together, so a corrected class ID adds to the result as a cut entry does.
    auto cut = [&](int32_t instanceID, const std::string& what)
    {
        ++cuts;
        ErrorStringObject(nameOf(instanceID) + ": " + what, instanceID);
    };

    // A game object keeps only the components that name it as theirs, and one transform at most.
    std::vector<GameObject*> withoutTransform;
    for (int32_t id : instanceIDs)
    {
        GameObject* gameObject = LoadedObjectOfClass<GameObject>(id, kGameObjectClassID);
        if (!gameObject)
            continue;
        bool hasTransform = false;
        for (int i = 0; i < gameObject->GetComponentCount();)
        {
            // Read before GetComponentAtIndex resolves the link: a failed resolve stores 0 in
            // place, and the message would lose the ID.
            const int32_t componentID = gameObject->m_Component[i].second.GetInstanceID();
            Component* component = gameObject->GetComponentAtIndex(i);
            const bool isTransform =
                component && IsDerivedFromClassID(component->GetClassID(), kTransformClassID);
            // The entry's class ID is a copy that lookups trust; the object's own class wins.
            if (component && gameObject->m_Component[i].first != component->GetClassID())
            {
                cut(id, "lists component " + nameOf(componentID) + " as " +
                            ClassIDToName(gameObject->m_Component[i].first) + ", which is a " +
                            component->GetClassName() + "; the entry was corrected");
                gameObject->m_Component[i].first = component->GetClassID();
            }
            std::string problem;
            // The first matching problem is the one reported, so a transform listed twice is
            // called a second transform, not a repeat. The index test finds other repeats: a
            // component first found at 1 is cut when met again at 3.
            if (!component)
                problem = "lists component " + nameOf(componentID) + ", which could not be loaded";
            else if (component->GetGameObject() != gameObject)
                problem = "lists component " + nameOf(componentID) + ", which belongs to " +
                          nameOf(component->m_GameObject.GetInstanceID());
            else if (isTransform && hasTransform)
                problem = "lists a second transform " + nameOf(componentID);
            else if (gameObject->GetComponentIndex(component) < i)
                problem = "lists component " + nameOf(componentID) + " more than once";
            if (problem.empty())
            {
                hasTransform = hasTransform || isTransform;
                ++i;
                continue;
            }
            cut(id, problem + "; the entry was cut");
            gameObject->RemoveEntry(i);
        }
        // Only noted here; the transform is added after the link passes, which therefore deal with
        // loaded transforms alone.
        if (!hasTransform)
            withoutTransform.push_back(gameObject);
    }

    // A component its game object does not list is detached from it, so it never holds the game
    // object past the object's destruction; such a transform is also taken out of the tree, and
    // its children become roots.
    std::vector<Transform*> transforms;
    for (int32_t id : instanceIDs)
    {
        Component* component = LoadedObjectOfClass<Component>(id, kComponentClassID);
        if (!component)
            continue;
        const bool isTransform = IsDerivedFromClassID(component->GetClassID(), kTransformClassID);
        GameObject* owner = component->GetGameObject();
        // With an owner, the component must be in its list. Without one, a plain component passes
        // but a transform does not. A second transform cut from its owner's list above is caught
        // here.
        if (owner ? owner->GetComponentIndex(component) >= 0 : !isTransform)
        {
            if (isTransform)
                transforms.push_back(static_cast<Transform*>(component));
            continue;
        }
        // The name is built before the next line clears the reference it comes from.
        const std::string ownerName = nameOf(component->m_GameObject.GetInstanceID());
        component->m_GameObject.Set(nullptr);
        if (!isTransform)
        {
            cut(id, "belongs to " + ownerName + ", which does not list it; the component was detached");
            continue;
        }
        cut(id, "belongs to " + ownerName +
                    ", which does not list it; the transform was taken out of the hierarchy");
        Transform* transform = static_cast<Transform*>(component);
        // Only this transform's own links are cleared. Former children still name it as parent and
        // its former parent still lists it; the passes below find those links one-sided and cut
        // them.
        transform->m_Father.Set(nullptr);
        transform->m_Children.clear();
    }

    // Parent and child links must agree: a parent lists each of its children once, and each
    // child it lists names it as parent.
    for (Transform* transform : transforms)
    {
        const int32_t parentID = transform->m_Father.GetInstanceID();
        // Resolved without the cycle check: cycles are cut below, once the links agree.
        Transform* parent = transform->m_Father.Get();
        if (parentID != 0 && !parent)
        {
            cut(transform->GetInstanceID(),
                "names parent " + nameOf(parentID) + ", which is not a transform; the link was cut");
            transform->m_Father.Set(nullptr);
        }
        else if (parent && (parent->FindChildIndex(transform) < 0 || !parent->GetGameObject()))
        {
            cut(transform->GetInstanceID(),
                "names parent " + nameOf(parentID) + ", which does not list it as a child; the link was cut");
            transform->m_Father.Set(nullptr);
        }
    }
    // Runs before the child lists are checked, so a parent link cleared here also loses its
    // matching child entry below.
    for (Transform* transform : transforms)
        transform->BreakParentCycleIfAny();
    for (Transform* transform : transforms)
    {
        Transform::TransformChildren& children = transform->m_Children;
        for (size_t i = 0; i < children.size();)
        {
            const int32_t childID = children[i].GetInstanceID();
            Transform* child = children[i].Get();
            std::string problem;
            // The parent link decides: if P and Q both list T and T names P, the entry in Q is
            // cut. The search for repeats covers only the entries before i, which have already
            // passed, so the first one stays.
            if (!child)
                problem = "lists child " + nameOf(childID) + ", which is not a transform";
            else if (child->m_Father.Get() != transform)
                problem = "lists child " + nameOf(childID) + ", whose parent is " +
                          nameOf(child->m_Father.GetInstanceID());
            else if (std::any_of(children.begin(), children.begin() + i,
                                 [child](const LazyObjectRef<Transform>& link)
                                 { return link.Get() == child; }))
                problem = "lists child " + nameOf(childID) + " more than once";
            if (problem.empty())
            {
                ++i;
                continue;
            }
            cut(transform->GetInstanceID(), problem + "; the link was cut");
            children.erase(children.begin() + i);
        }
    }

    // Added transforms are not counted as cuts, and a failure to add one is only logged.
    for (GameObject* gameObject : withoutTransform)
    {
        std::string error;
        if (AddComponentUnchecked(*gameObject, kTransformClassID, nullptr, error) == nullptr)
            ErrorStringObject(error, gameObject->GetInstanceID());
    }
    return cuts;
}
