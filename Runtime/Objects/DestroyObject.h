#pragma once

#include <string>

class Component;
class GameObject;
class Object;

// Whether the component may be removed from its game object: never its transform, nor a component
// that others on the game object depend on (unless another of its kind stays). `replacingClassID`
// (or -1) names a class about to take its place. On refusal `error` holds the reason.
bool CanRemoveComponent(Component& component, int replacingClassID, std::string& error);

// Destroys a component, a game object with its whole hierarchy, or any other object, now. Each
// refusal logs one error and leaves the object intact. Null is ignored.
void DestroyObjectImmediate(Object* object, bool skipDependencyCheck = false);

// Deactivates the subtree, prepares every component, detaches the game object from its parent and
// deletes components before their game object and descendants before ancestors.
void DestroyGameObjectHierarchy(GameObject& gameObject);
