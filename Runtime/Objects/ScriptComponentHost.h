#pragma once

#include <string>
#include <vector>

class Component;
class Object;

// A managed class, as the scripting host knows it; opaque here. The same type as the host's own
// name for it, so code that sees both headers agrees.
struct _MonoClass;
using ScriptingClassPtr = _MonoClass*;

// What the component rules and the game objects need of the scripting host about script
// components (class MonoBehaviour), their script assets (MonoScript) and managed classes. This
// base class is the null form used until the host installs its own: no script has a class, no
// class has attributes, a class is a subclass of itself only.
class ScriptComponentHost
{
  public:
    virtual ~ScriptComponentHost() = default;

    // --- Script components ---
    // The script class of the component's script, or null.
    virtual ScriptingClassPtr GetScriptClass(Component&) { return nullptr; }
    // Set once the component's own destruction has begun.
    virtual bool IsBeingDestroyed(Component&) { return false; }
    // Assigns the script asset when there is one, else the class.
    virtual void AssignScript(Component&, Object*, ScriptingClassPtr) {}
    // A clone's script, from the component it copies: the same script asset, or its class.
    virtual void CopyScriptFrom(Component& /*clone*/, Component& /*source*/) {}
    // Lets go of the component's managed instance and script cache (before the assemblies reload).
    virtual void ReleaseScriptInstance(Component&) {}
    // The cameras' calls into scripts: OnRenderImage as a camera's image filter (source and
    // destination are render textures), and OnRenderObject after a camera's geometry.
    virtual void RenderImageFilter(Component&, Object* /*source*/, Object* /*destination*/) {}
    virtual void CallOnRenderObject(Component&) {}

    // --- Any engine object ---
    // The class of the object's bound managed wrapper, or null.
    virtual ScriptingClassPtr GetWrapperClass(Object&) { return nullptr; }

    // --- Script assets ---
    virtual Object* FindScriptForClass(ScriptingClassPtr) { return nullptr; }
    // The loaded script asset whose class has that name, or null.
    virtual Object* FindScriptByClassName(const char*) { return nullptr; }
    // A new script asset for the class, created from code; null when it cannot be made.
    virtual Object* CreateMonoScriptForClass(ScriptingClassPtr) { return nullptr; }
    virtual ScriptingClassPtr GetScriptClassOfScript(Object&) { return nullptr; }
    // 0 for a valid script-component class; -1 without a cache record (see the host for others).
    virtual int GetScriptStatus(Object&) { return -1; }
    virtual bool IsEditorScript(Object&) { return false; }

    // --- Managed classes ---
    // The managed class mirroring an engine class, or null.
    virtual ScriptingClassPtr ClassIDToScriptingClass(int) { return nullptr; }
    // True when klass is base or derives from (or implements) it.
    virtual bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
    {
        return klass != nullptr && klass == base;
    }
    virtual std::string GetClassName(ScriptingClassPtr) { return std::string(); }
    virtual std::string GetClassNamespace(ScriptingClassPtr) { return std::string(); }
    // Whether the class derives from the script-component base class.
    virtual bool IsScriptComponentClass(ScriptingClassPtr) { return false; }

    // --- Attributes of script classes ---
    // The classes named by the class's required-component attributes, in order (null entries left out).
    virtual void GetRequiredComponents(ScriptingClassPtr, std::vector<ScriptingClassPtr>&) {}
    // The class whose subclasses may occur only once on a game object, or null.
    virtual ScriptingClassPtr GetParentTypeDisallowingMultipleInclusion(ScriptingClassPtr) { return nullptr; }
};

// The installed host; the null form until SetScriptComponentHost is called.
ScriptComponentHost& GetScriptComponentHost();
// Installs a host (null puts the null form back); returns the previous one (null for the null
// form). The host must outlive its installation.
ScriptComponentHost* SetScriptComponentHost(ScriptComponentHost* host);
