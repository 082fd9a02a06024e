/*
 * Answers the object model's questions about script components, script assets and managed classes.
 * A component or script handed in is first cast to MonoBehaviour or MonoScript, and an object of
 * another type gives a neutral answer (null, false, -1) or no action at all. Questions about
 * classes go to the scripting manager's tables or to the reflection helpers. Questions about
 * attributes run a managed helper method, whose System.Type results are mapped back to classes.
 * The host keeps no state of its own, so one static instance serves the object model.
 */
#include "Runtime/Mono/MonoScriptComponentHost.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/ScriptComponentHost.h"

namespace
{
// The object model asks only about script components, but a caller's mistake must not become
// a bad cast.
MonoBehaviour* AsHostedScriptComponent(Object& object)
{
    return CastResolvedObject<MonoBehaviour>(&object);
}

MonoScript* AsHostedScript(Object& object)
{
    return CastResolvedObject<MonoScript>(&object);
}

// The attribute helper's answer for the class's System.Type, or null (an exception is logged).
ScriptingObjectPtr CallScriptAttributeHelper(CommonScriptingClassIndex method, ScriptingClassPtr klass)
{
    // The manager is tested before it is fetched, so that a question asked while scripting is down
    // gets null.
    if (klass == nullptr || !IsScriptingManagerPresent())
        return nullptr;
    ScriptingMethodRecord* record = GetScriptingManager().GetCommonClasses().Method(method);
    // A helper missing from the common classes gives the same null as a helper that threw, so
    // callers can't tell the two apart.
    if (record == nullptr)
        return nullptr;
    ScriptingInvocation invocation(record);
    // The helper is managed code and takes the System.Type object, not the runtime's class
    // pointer.
    invocation.arguments.AddObject(GetScriptingTypeObject(klass));
    return invocation.Invoke();
}

ScriptingClassPtr ScriptClassOfTypeObject(ScriptingObjectPtr type)
{
    return GetScriptingClassForType(GetScriptingManager().GetTypeRegistry(), type);
}

// The script-component answers of the scripting host: its classes are the object model's opaque
// script classes (ScriptingClassPtr is the runtime's class type).
class MonoScriptComponentHost final : public ScriptComponentHost
{
  public:
    ScriptingClassPtr GetScriptClass(Component& component) override
    {
        MonoBehaviour* behaviour = AsHostedScriptComponent(component);
        return behaviour != nullptr ? behaviour->GetScriptClass() : nullptr;
    }

    bool IsBeingDestroyed(Component& component) override
    {
        MonoBehaviour* behaviour = AsHostedScriptComponent(component);
        return behaviour != nullptr && behaviour->IsDestroying();
    }

    // The asset wins over the class: klass counts only when script is null or is no MonoScript. An
    // asset is handed on by its instance ID, not as a pointer.
    void AssignScript(Component& component, Object* script, ScriptingClassPtr klass) override
    {
        MonoBehaviour* behaviour = AsHostedScriptComponent(component);
        if (behaviour == nullptr)
            return;
        if (MonoScript* asset = script != nullptr ? AsHostedScript(*script) : nullptr)
            behaviour->SetScript(asset->GetInstanceID());
        else
            behaviour->SetScriptByClass(klass);
    }

    // Both objects must be script components; if either is not, the clone keeps what it has.
    void CopyScriptFrom(Component& clone, Component& source) override
    {
        MonoBehaviour* copy = AsHostedScriptComponent(clone);
        const MonoBehaviour* original = AsHostedScriptComponent(source);
        if (copy != nullptr && original != nullptr)
            copy->CopyScriptFrom(*original);
    }

    void ReleaseScriptInstance(Component& component) override
    {
        if (MonoBehaviour* behaviour = AsHostedScriptComponent(component))
            behaviour->ReleaseManagedInstance();
    }

    void RenderImageFilter(Component& component, Object* source, Object* destination) override
    {
        if (MonoBehaviour* behaviour = AsHostedScriptComponent(component))
            behaviour->RenderImageFilter(source, destination);
    }

    void CallOnRenderObject(Component& component) override
    {
        if (MonoBehaviour* behaviour = AsHostedScriptComponent(component))
            behaviour->CallOnRenderObject();
    }

    // The class comes from the managed wrapper itself, so an object without a wrapper has no
    // answer, whatever its native type.
    ScriptingClassPtr GetWrapperClass(Object& object) override
    {
        ScriptingObjectPtr wrapper = object.GetManagedWrapper();
        return wrapper != nullptr ? GetScriptingObjectClass(wrapper) : nullptr;
    }

    Object* FindScriptForClass(ScriptingClassPtr klass) override
    {
        return klass != nullptr && IsScriptingManagerPresent()
                   ? GetScriptingManager().FindScriptForClass(klass)
                   : nullptr;
    }

    Object* FindScriptByClassName(const char* className) override
    {
        return className != nullptr && IsScriptingManagerPresent()
                   ? GetScriptingManager().FindScriptByClassName(className)
                   : nullptr;
    }

    // Unlike the two lookups above, this makes a new asset and doesn't ask whether the manager is
    // present.
    Object* CreateMonoScriptForClass(ScriptingClassPtr klass) override
    {
        return klass != nullptr ? MonoScript::CreateForClass(klass) : nullptr;
    }

    ScriptingClassPtr GetScriptClassOfScript(Object& script) override
    {
        MonoScript* asset = AsHostedScript(script);
        return asset != nullptr ? asset->GetScriptClass() : nullptr;
    }

    int GetScriptStatus(Object& script) override
    {
        MonoScript* asset = AsHostedScript(script);
        // -1 has the same value as kScriptStatusBuilding, so an object that is no script reads
        // like a class whose status is not settled yet.
        return asset != nullptr ? asset->GetScriptCacheStatus() : -1;
    }

    bool IsEditorScript(Object& script) override
    {
        MonoScript* asset = AsHostedScript(script);
        return asset != nullptr && asset->IsEditorScript();
    }

    ScriptingClassPtr ClassIDToScriptingClass(int classID) override
    {
        if (!IsScriptingManagerPresent())
            return nullptr;
        ScriptingManager& manager = GetScriptingManager();
        // The ID is used as an index, so it must lie in the table: with a count of 300, 299 is
        // looked up while 300 and -1 give null.
        return classID >= 0 && classID < manager.ClassIDToScriptingClassCount()
                   ? manager.ClassIDToScriptingClass(classID)
                   : nullptr;
    }

    bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) override
    {
        // The equality test makes a class count as its own subclass, whatever the runtime helper
        // answers for two equal classes.
        return klass != nullptr && base != nullptr && (klass == base || IsScriptingSubclassOf(klass, base));
    }

    std::string GetClassName(ScriptingClassPtr klass) override
    {
        return klass != nullptr ? GetScriptingClassName(klass) : std::string();
    }

    std::string GetClassNamespace(ScriptingClassPtr klass) override
    {
        const char* nameSpace = klass != nullptr ? GetScriptingClassNamespace(klass) : nullptr;
        // Both a null class and a null namespace end as an empty string; a std::string must not be
        // made from a null pointer.
        return nameSpace != nullptr ? nameSpace : std::string();
    }

    bool IsScriptComponentClass(ScriptingClassPtr klass) override
    {
        if (klass == nullptr || !IsScriptingManagerPresent())
            return false;
        ScriptingClassPtr behaviour =
            GetScriptingManager().GetCommonClasses().Class(kCommonClassMonoBehaviour);
        // While the MonoBehaviour class is not resolved, no class counts as a script component.
        return behaviour != nullptr && IsScriptingSubclassOf(klass, behaviour);
    }

    // Appends to the output and leaves earlier entries in place. Types that map to no class are
    // skipped: three types with one unknown add two entries.
    void GetRequiredComponents(ScriptingClassPtr klass, std::vector<ScriptingClassPtr>& output) override
    {
        ScriptingObjectPtr result =
            CallScriptAttributeHelper(kCommonMethodAttributeHelperEngine_GetRequiredComponents, klass);
        if (result == nullptr)
            return;
        // The helper has to return an array of type objects, since the result is read as one
        // without a further test.
        MonoArray* types = reinterpret_cast<MonoArray*>(result);
        for (uintptr_t i = 0; i < mono_array_length(types); ++i)
        {
            if (ScriptingClassPtr required =
                    ScriptClassOfTypeObject(mono_array_get(types, ScriptingObjectPtr, i)))
                output.push_back(required);
        }
    }

    ScriptingClassPtr GetParentTypeDisallowingMultipleInclusion(ScriptingClassPtr klass) override
    {
        return ScriptClassOfTypeObject(CallScriptAttributeHelper(
            kCommonMethodAttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion, klass));
    }
};

// Static, because the installer gets its bare address, which must stay valid for as long as the
// host is installed.
MonoScriptComponentHost s_MonoScriptComponentHost;
} // namespace

void ProvideMonoScriptComponentHost(ModuleInstaller& installer)
{
    installer.Provide(&SetScriptComponentHost, static_cast<ScriptComponentHost*>(&s_MonoScriptComponentHost));
}
