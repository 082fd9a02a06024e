#pragma once
// The script-component answers in the runtime's own class type. The object model's seam names
// classes opaquely, so its implementation cannot see the scripting headers; it forwards here.
#include <string>
#include <vector>

typedef struct _MonoClass MonoClass;
class Component;
class Object;

namespace ScriptComponentBridge
{
MonoClass* GetScriptClass(Component& component);
bool IsBeingDestroyed(Component& component);
void AssignScript(Component& component, Object* script, MonoClass* klass);

MonoClass* GetWrapperClass(const Object& object);

Object* FindScriptForClass(MonoClass* klass);
Object* FindScriptByClassName(const char* className);
Object* CreateScriptForClass(MonoClass* klass);
MonoClass* GetScriptClassOfScript(Object& script);
int GetScriptStatus(Object& script);
bool IsEditorScript(Object& script);

MonoClass* ClassIDToScriptingClass(int classID);
bool IsSubclassOf(MonoClass* klass, MonoClass* base);
std::string GetClassName(MonoClass* klass);
std::string GetClassNamespace(MonoClass* klass);
bool IsScriptComponentClass(MonoClass* klass);

// From the class's attributes, through the engine assembly's attribute helper.
void GetRequiredComponents(MonoClass* klass, std::vector<MonoClass*>& output);
MonoClass* GetParentTypeDisallowingMultipleInclusion(MonoClass* klass);
} // namespace ScriptComponentBridge
