/*
 * Builds game objects from code in a fixed order: create, reset, finish loading, then optionally
 * activate and add components. CreateGameObjectWithTransform and CreateGameObjectWithComponents
 * both end in the Ex variant, so a change to the order there reaches all three. A failed creation
 * returns null before any further step.
 */
#include "Runtime/Objects/CreateGameObject.h"

#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/GameObject.h"

GameObject* CreateGameObjectFromCode(int finishLoadingMode, MemoryLabel label)
{
    GameObject* gameObject = CreateObjectFromCode<GameObject>(label);
    if (gameObject == nullptr)
        return nullptr;
    gameObject->Reset();
    gameObject->FinishLoading(finishLoadingMode);
    return gameObject;
}

GameObject* CreateGameObjectWithComponentsEx(const char* name, bool activate, int hideFlags,
                                             std::initializer_list<const char*> componentClassNames)
{
    GameObject* gameObject = CreateObjectFromCode<GameObject>(MemoryLabel::BaseObject);
    if (gameObject == nullptr)
        return nullptr;
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->FinishLoading(kFinishLoadingFromCode);
    // Activation precedes the components, so with `activate` set they join a game object that is
    // already active.
    if (activate)
        gameObject->Activate();
    AddComponentsByClassName(*gameObject, componentClassNames);
    return gameObject;
}

GameObject* CreateGameObjectWithComponents(const char* name,
                                           std::initializer_list<const char*> componentClassNames)
{
    // A new game object has no hide flags, so setting none first changes nothing.
    return CreateGameObjectWithComponentsEx(name, true, 0, componentClassNames);
}

GameObject* CreateGameObjectWithTransform(const char* name)
{
    return CreateGameObjectWithComponents(name != nullptr ? name : "New Game Object", {"Transform"});
}

// Works on an object the caller has already made, and runs both resets before loading is finished.
void ResetObjectCreatedFromScript(Object& object)
{
    object.Reset();
    object.ResetAfterAdd();
    object.FinishLoading(kFinishLoadingDefault);
}
