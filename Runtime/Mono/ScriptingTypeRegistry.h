#pragma once
// Finds managed classes by assembly, namespace and name, and by runtime type, with caches that
// also remember misses. Cleared when the script assemblies are reloaded.
#include "Runtime/Mono/ScriptingTypes.h"

#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"
#include <map>

#include <string>
#include <utility>

class IScriptingTypeProvider;

class ScriptingTypeRegistry
{
  public:
    explicit ScriptingTypeRegistry(IScriptingTypeProvider* provider);

    ScriptingClassPtr FindClass(const char* assemblyName, const char* nameSpace, const char* name);
    ScriptingClassPtr GetClassForRuntimeType(ScriptingClassPtr handle);
    void Clear();

  private:
    IScriptingTypeProvider* m_Provider;
    Mutex m_Mutex;
    using NameKey = std::pair<std::string, std::string>;
    std::map<NameKey, ScriptingClassPtr, std::less<NameKey>,
             StlLabelledAllocator<std::pair<const NameKey, ScriptingClassPtr>, MemoryLabel::Manager>>
        m_ByName;
    std::map<
        ScriptingClassPtr, ScriptingClassPtr, std::less<ScriptingClassPtr>,
        StlLabelledAllocator<std::pair<const ScriptingClassPtr, ScriptingClassPtr>, MemoryLabel::Manager>>
        m_ByType;
};

// The class of the type a managed System.Type object describes, through the registry's cache;
// null for a null object.
ScriptingClassPtr GetScriptingClassForType(ScriptingTypeRegistry& registry, ScriptingObjectPtr systemType);
