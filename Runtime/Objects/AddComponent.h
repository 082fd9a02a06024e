#pragma once

#include "Runtime/Objects/ScriptComponentHost.h"

#include <initializer_list>
#include <string>
#include <vector>

class Component;
class GameObject;
class Object;

// One planned addition: a class, and for script components the script class.
struct ComponentToAdd
{
    int classID;
    ScriptingClassPtr scriptClass;
};

// Plans adding the class to the game object: the requested component and, before it, every
// required one it brings. Fails with the refusal's exact text in `error`. `pending` holds what the
// plan has accepted so far; `output` the order of creation (required ones first).
bool CollectComponentsToAdd(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                            std::vector<ComponentToAdd>& output, std::vector<ComponentToAdd>& pending,
                            std::string& error);

// Plans, then creates the required components (a failure among them is logged and does not stop
// the rest) and the requested one. Null with the refusal in `error`; nothing is created when the
// plan fails.
Component* AddComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                        std::string& error);
// A registered component class name (a leading "VornaEngine." is ignored) or a script class name.
Component* AddComponentByName(GameObject& gameObject, const char* className, std::string& error);
// Each name in turn, up to the first null; failures are logged.
void AddComponentsByClassName(GameObject& gameObject, std::initializer_list<const char*> classNames);

// Creates without checking any rule.
Component* AddComponentUnchecked(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                 std::string& error);
Component* ProduceAndAttachComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                     Object* script, std::string& error);

// The scripting API's AddComponent: by class name, and by managed class (a script class gets a
// script asset created from code when none is loaded). A refusal is logged as a plain log line
// with the game object as context and gives null; a null class gives null silently.
Component* AddComponentFromScriptByName(GameObject& gameObject, const char* className);
Component* AddComponentFromScriptByClass(GameObject& gameObject, ScriptingClassPtr klass);
