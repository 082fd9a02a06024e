#pragma once
// How the bindings that hand out assets by name (resources, asset bundles) match the type a
// script asks for.
#include "Runtime/Mono/ScriptingTypes.h"

class Object;

// The object's managed wrapper when it is of the class, else the first component of that class
// on it when it is a game object; null otherwise.
ScriptingObjectPtr ScriptingAssetOfClass(Object* object, ScriptingClassPtr klass);
