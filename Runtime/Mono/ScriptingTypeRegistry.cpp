/*
 * Caches class lookups made through the provider, by assembly and full name and by runtime type
 * handle. A lookup by name goes from name to handle to class and fills both maps, so a later
 * lookup by that handle needs no provider call. One mutex guards both maps and is held while the
 * provider works.
 */
#include "Runtime/Mono/ScriptingTypeRegistry.h"

#include "Runtime/Mono/IScriptingTypeProvider.h"

#include <mono/metadata/reflection.h>

ScriptingTypeRegistry::ScriptingTypeRegistry(IScriptingTypeProvider* provider) : m_Provider(provider) {}

ScriptingClassPtr ScriptingTypeRegistry::FindClass(const char* assemblyName, const char* nameSpace,
                                                   const char* name)
{
    std::string fullName =
        (nameSpace != nullptr && nameSpace[0] != 0) ? std::string(nameSpace) + "." + name : name;
    Mutex::AutoLock lock(m_Mutex);
    // A null assembly name shares its key with an empty one, though the provider still receives
    // the name as passed.
    auto key = std::make_pair(std::string(assemblyName != nullptr ? assemblyName : ""), std::move(fullName));
    auto found = m_ByName.find(key);
    if (found != m_ByName.end())
        return found->second;
    ScriptingClassPtr handle = m_Provider->FindClass(assemblyName, nameSpace, name);
    ScriptingClassPtr klass = handle != nullptr ? m_Provider->ClassFromRuntimeType(handle) : nullptr;
    // A failed lookup is stored as null too, so the name is not searched again until Clear.
    m_ByName.emplace(std::move(key), klass);
    if (handle != nullptr)
        m_ByType.emplace(handle, klass);
    return klass;
}

ScriptingClassPtr ScriptingTypeRegistry::GetClassForRuntimeType(ScriptingClassPtr handle)
{
    Mutex::AutoLock lock(m_Mutex);
    auto found = m_ByType.find(handle);
    if (found != m_ByType.end())
        return found->second;
    ScriptingClassPtr klass = m_Provider->ClassFromRuntimeType(handle);
    m_ByType.emplace(handle, klass);
    return klass;
}

void ScriptingTypeRegistry::Clear()
{
    Mutex::AutoLock lock(m_Mutex);
    m_ByName.clear();
    m_ByType.clear();
}

ScriptingClassPtr GetScriptingClassForType(ScriptingTypeRegistry& registry, ScriptingObjectPtr systemType)
{
    if (systemType == nullptr)
        return nullptr;
    MonoType* type = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(systemType));
    if (type == nullptr)
        return nullptr;
    // The reflection object is reduced to its class first, because the registry's handles are
    // class pointers.
    return registry.GetClassForRuntimeType(mono_class_from_mono_type(type));
}
