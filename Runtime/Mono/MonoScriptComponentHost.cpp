#include "Runtime/Mono/MonoScriptComponentHost.h"

#include "Runtime/Mono/Internal/ScriptComponentBridge.h"
#include "Runtime/Objects/ScriptComponentHost.h"

namespace
{
MonoClass* ToClass(ScriptingClassPtr klass)
{
    return static_cast<MonoClass*>(klass);
}

class MonoScriptComponentHost : public ScriptComponentHost
{
  public:
    ScriptingClassPtr GetScriptClass(Component& component) override
    {
        return ScriptComponentBridge::GetScriptClass(component);
    }
    bool IsBeingDestroyed(Component& component) override
    {
        return ScriptComponentBridge::IsBeingDestroyed(component);
    }
    void AssignScript(Component& component, Object* script, ScriptingClassPtr klass) override
    {
        ScriptComponentBridge::AssignScript(component, script, ToClass(klass));
    }

    ScriptingClassPtr GetWrapperClass(Object& object) override
    {
        return ScriptComponentBridge::GetWrapperClass(object);
    }

    Object* FindScriptForClass(ScriptingClassPtr klass) override
    {
        return ScriptComponentBridge::FindScriptForClass(ToClass(klass));
    }
    Object* FindScriptByClassName(const char* className) override
    {
        return ScriptComponentBridge::FindScriptByClassName(className);
    }
    Object* CreateScriptForClass(ScriptingClassPtr klass) override
    {
        return ScriptComponentBridge::CreateScriptForClass(ToClass(klass));
    }
    ScriptingClassPtr GetScriptClassOfScript(Object& script) override
    {
        return ScriptComponentBridge::GetScriptClassOfScript(script);
    }
    int GetScriptStatus(Object& script) override { return ScriptComponentBridge::GetScriptStatus(script); }
    bool IsEditorScript(Object& script) override { return ScriptComponentBridge::IsEditorScript(script); }

    ScriptingClassPtr ClassIDToScriptingClass(int classID) override
    {
        return ScriptComponentBridge::ClassIDToScriptingClass(classID);
    }
    bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) override
    {
        return ScriptComponentBridge::IsSubclassOf(ToClass(klass), ToClass(base));
    }
    std::string GetClassName(ScriptingClassPtr klass) override
    {
        return ScriptComponentBridge::GetClassName(ToClass(klass));
    }
    std::string GetClassNamespace(ScriptingClassPtr klass) override
    {
        return ScriptComponentBridge::GetClassNamespace(ToClass(klass));
    }
    bool IsScriptComponentClass(ScriptingClassPtr klass) override
    {
        return ScriptComponentBridge::IsScriptComponentClass(ToClass(klass));
    }

    void GetRequiredComponents(ScriptingClassPtr klass, std::vector<ScriptingClassPtr>& output) override
    {
        std::vector<MonoClass*> classes;
        ScriptComponentBridge::GetRequiredComponents(ToClass(klass), classes);
        output.insert(output.end(), classes.begin(), classes.end());
    }
    ScriptingClassPtr GetParentTypeDisallowingMultipleInclusion(ScriptingClassPtr klass) override
    {
        return ScriptComponentBridge::GetParentTypeDisallowingMultipleInclusion(ToClass(klass));
    }
};

MonoScriptComponentHost s_ComponentHost;
} // namespace

void InstallMonoScriptComponentHost()
{
    SetScriptComponentHost(&s_ComponentHost);
}

void RemoveMonoScriptComponentHost()
{
    SetScriptComponentHost(nullptr);
}
