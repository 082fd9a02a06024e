#pragma once
// The object model's add-component operations, for the bindings.
#include "Runtime/Objects/ScriptComponentHost.h"

class Component;
class GameObject;

// By registered class name or script class name; a refusal is logged and gives null.
Component* AddComponentForScript(GameObject& gameObject, const char* className);
// By managed class (a script class, or an engine class by its name); a refusal is logged and
// gives null.
Component* AddComponentForScriptClass(GameObject& gameObject, ScriptingClassPtr managedClass);
