#pragma once
// The object model's component adding, for test code that also sees the scripting headers
// (whose class type the object model's headers name differently).
class Component;
class GameObject;
class Object;

// As the scripting API adds a script class (klass is the runtime's class).
Component* AddScriptComponentOfClass(GameObject& gameObject, void* klass);
// A script component with the given script asset, attached without the adding rules.
Component* AttachScriptComponent(GameObject& gameObject, Object& script);
