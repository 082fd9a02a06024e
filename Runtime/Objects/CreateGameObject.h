#pragma once

#include "Runtime/Core/Memory/MemoryLabel.h"

#include <initializer_list>

class GameObject;
class Object;

// A new game object with a run-time instance ID, reset and finished with the mode; inactive,
// unnamed and without components.
GameObject* CreateGameObjectFromCode(int finishLoadingMode, MemoryLabel label = MemoryLabel::BaseObject);

// Named, finished, activated, then the components added by class name (up to the first null;
// failures are logged).
GameObject* CreateGameObjectWithComponents(const char* name,
                                           std::initializer_list<const char*> componentClassNames);
// The same with the hide flags set first; activated only when `activate` is set.
GameObject* CreateGameObjectWithComponentsEx(const char* name, bool activate, int hideFlags,
                                             std::initializer_list<const char*> componentClassNames);
// The managed game-object constructor: one transform; "New Game Object" without a name.
GameObject* CreateGameObjectWithTransform(const char* name);

// Reset, reset after add and finish with mode 0: what script constructors of assets do.
void ResetObjectCreatedFromScript(Object& object);
