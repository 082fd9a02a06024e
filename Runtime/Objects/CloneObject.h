#pragma once

// Deep copies of engine objects: a game object with its components and all its descendants
// (never its ancestors), a component (whose whole game object is copied; the copy of that
// component is returned), or a single asset. Each copy is filled from its source's serialized
// fields, then references into the copied set are pointed at the copies; references to anything
// else stay. The copy is named after its source with "(Clone)" appended. Main thread only.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

class GameObject;
class Object;
class TempRemapTable;
class Transform;

// The copy of the source, awake; null for a null source or one whose class cannot be made.
Object* CloneObject(Object* source);
// The same, with the copy's transform placed at the world position and rotation before the
// copies wake.
Object* InstantiateObject(Object* source, const Vector3f& position, const Quaternionf& rotation);

// The steps, for callers that need them apart.
Object* CloneObjectImpl(Object* source, TempRemapTable& table);
void CollectObjectsToClone(Object* source, TempRemapTable& table);
// The copied transform (null when transform is null).
Transform* CloneGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table);
// A new object of the source's class; a script component gets the source's script.
Object* ProduceCloneOf(Object& object);
void AwakeAndActivateClonedObjects(const TempRemapTable& table);
