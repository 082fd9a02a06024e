#pragma once
// The object model's component adding, for the scripting host's tests.
#include "Runtime/Objects/ScriptComponentHost.h"

class Component;
class GameObject;
class Object;

// As the scripting API adds a script class (klass is the runtime's class).
Component* AddScriptComponentOfClass(GameObject& gameObject, ScriptingClassPtr klass);
// A script component with the given script asset, attached without the adding rules.
Component* AttachScriptComponent(GameObject& gameObject, Object& script);
