#pragma once

#include <cstdint>
#include <string>

class Object;

// The managed wrapper of an engine object, as the runtime names it. Declared here so the object
// core builds without the runtime's headers; the scripting host uses the same type.
typedef struct _MonoObject MonoObject;
using ScriptingObjectPtr = MonoObject*;

// What the object core needs of the scripting host. The null form (installed until the host
// plugs its own in) hands out counting GC handles and touches no wrapper; no wrapper exists
// without a host anyway.
class IScriptingObjectHost
{
  public:
    virtual ~IScriptingObjectHost() = default;

    // A pinned handle that keeps the wrapper alive and in place; never 0.
    virtual uint32_t NewGCHandle(ScriptingObjectPtr wrapper) = 0;
    virtual void FreeGCHandle(uint32_t handle) = 0;
    // Writes the wrapper's native-address field (null when the object lets go of it).
    virtual void SetWrapperNativePointer(ScriptingObjectPtr wrapper, Object* object) = 0;
    // Names of a script component's class for display: the short class name and the full one
    // (namespace included); empty when the component has no script.
    virtual std::string GetScriptClassName(const Object& scriptComponent) = 0;
    virtual std::string GetScriptFullClassName(const Object& scriptComponent) = 0;
};

// The installed host, or the null form. Main thread; the host must outlive its installation.
IScriptingObjectHost& GetScriptingObjectHost();
// Installs a host (null reinstalls the null form); returns the previous one (null for the null
// form).
IScriptingObjectHost* SetScriptingObjectHost(IScriptingObjectHost* host);
