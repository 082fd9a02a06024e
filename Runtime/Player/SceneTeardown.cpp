/*
 * Works on instance IDs rather than held pointers, because destroying one object can destroy
 * others still on the list; an ID is resolved just before its use. DestroySceneGameObjects takes a
 * snapshot of the game objects, filters and splits it, then destroys. CollectKeptHierarchies
 * widens a keep list in place and destroys nothing.
 */
#include "Runtime/Player/SceneTeardown.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Transform.h"

#include <algorithm>

namespace
{

bool IsSceneObject(const Object& object, bool includeDontSave)
{
    return !object.IsPersistent() && (includeDontSave || (object.GetHideFlags() & kDontSave) == 0);
}
} // namespace

void DestroySceneGameObjects(bool includeDontSave)
{
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(kGameObjectClassID, &ids, true);
    std::vector<int32_t> roots;
    std::vector<int32_t> others;
    for (int32_t id : ids)
    {
        GameObject* gameObject = static_cast<GameObject*>(Object::IDToPointer(id));
        if (!gameObject || !IsSceneObject(*gameObject, includeDontSave))
            continue;
        // A game object without a transform counts as a root. One with a parent goes to the second
        // list, where it is destroyed only if its ID still resolves.
        Transform* transform = gameObject->QueryTransform();
        (transform && transform->GetParent() ? others : roots).push_back(id);
    }
    // Looked up again before each: destroying a root takes its children with it.
    for (const std::vector<int32_t>* list : {&roots, &others})
        for (int32_t id : *list)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object, true);
}

void CollectKeptHierarchies(std::vector<int32_t>& keptObjects)
{
    // Fixed before the loop, since new IDs land in the same vector: with 2 IDs given and 3 added,
    // only the first 2 are walked. The additions already come from whole hierarchies.
    const size_t count = keptObjects.size();
    for (size_t i = 0; i < count; ++i)
    {
        Object* object = Object::IDToPointer(keptObjects[i]);
        if (!object)
            continue;
        GameObject* gameObject = nullptr;
        if (IsDerivedFromClassID(object->GetClassID(), kGameObjectClassID))
            gameObject = static_cast<GameObject*>(object);
        else if (IsDerivedFromClassID(object->GetClassID(), kComponentClassID))
            gameObject = static_cast<Component*>(object)->GetGameObject();
        if (!gameObject)
            continue;
        std::vector<Component*> transforms;
        gameObject->GetComponentsInChildren(true, kTransformClassID, transforms);
        for (Component* transform : transforms)
        {
            GameObject* child = transform->GetGameObject();
            // The search covers earlier additions too, so overlapping hierarchies add a shared
            // child once.
            if (child && std::find(keptObjects.begin(), keptObjects.end(), child->GetInstanceID()) ==
                             keptObjects.end())
                keptObjects.push_back(child->GetInstanceID());
        }
    }
}
