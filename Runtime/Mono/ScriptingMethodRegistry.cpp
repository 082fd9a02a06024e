/*
 * Caches method records obtained from the factory, by name and by runtime method, until Clear
 * releases them. Name lookups climb the class hierarchy by recursion, and override lookups go
 * through a small ring in front of the by-method cache. One mutex guards the caches and is taken
 * again by nested calls, so it must be recursive.
 */
#include "Runtime/Mono/ScriptingMethodRegistry.h"

#include "Runtime/Mono/IScriptingMethodFactory.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"

#include <set>

ScriptingMethodRegistry::ScriptingMethodRegistry(IScriptingMethodFactory* factory,
                                                 ScriptingTypeRegistry* typeRegistry)
    : m_Factory(factory), m_TypeRegistry(typeRegistry)
{
}

ScriptingMethodRegistry::~ScriptingMethodRegistry()
{
    Clear();
}

ScriptingMethodRecord* ScriptingMethodRegistry::FindMethod(ScriptingClassPtr klass, const char* name,
                                                           int flags)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    Mutex::AutoLock lock(m_Mutex);
    auto key = std::make_tuple(klass, std::string(name), flags);
    auto found = m_ByName.find(key);
    if (found != m_ByName.end())
        return found->second;

    ScriptingMethodRecord* result = m_Factory->FindMethod(klass, name, flags);
    if (result == nullptr && (flags & kScriptingMethodThisClassOnly) == 0)
    {
        // Each level of the recursion stores its own answer. If only the grandparent has the
        // method, the class, its parent and the grandparent end up with three entries sharing one
        // record.
        if (ScriptingClassPtr parent = mono_class_get_parent(klass))
            result = FindMethod(parent, name, flags);
    }
    m_ByName.emplace(std::move(key), result);
    return result;
}

ScriptingMethodRecord* ScriptingMethodRegistry::FindMethodInAssembly(const char* assemblyName,
                                                                     const char* nameSpace,
                                                                     const char* className,
                                                                     const char* methodName, int flags)
{
    return FindMethod(m_TypeRegistry->FindClass(assemblyName, nameSpace, className), methodName, flags);
}

ScriptingMethodRecord* ScriptingMethodRegistry::GetMethod(ScriptingMethodPtr method)
{
    if (method == nullptr)
        return nullptr;
    Mutex::AutoLock lock(m_Mutex);
    auto found = m_ByMethod.find(method);
    if (found != m_ByMethod.end())
        return found->second;
    ScriptingMethodRecord* record = m_Factory->Produce(method);
    // A failed Produce is stored as null too, so its error is not logged again for this method
    // before Clear.
    m_ByMethod.emplace(method, record);
    return record;
}

// The object must not be null, since its class is read at once.
ScriptingMethodRecord* ScriptingMethodRegistry::GetOverride(ScriptingObjectPtr object,
                                                            const ScriptingMethodRecord& method)
{
    ScriptingClassPtr klass = mono_object_get_class(object);
    {
        Mutex::AutoLock lock(m_Mutex);
        for (const Override& known : m_Overrides)
            if (known.klass == klass && known.method == &method)
                return known.found;
    }
    // The lock is not held while the runtime resolves the method; GetMethod takes it for itself.
    ScriptingMethodRecord* found = GetMethod(mono_object_get_virtual_method(object, method.method));
    Mutex::AutoLock lock(m_Mutex);
    // Slots are overwritten in turn, 0, 1, 2, 3 and then 0 again, so a fifth answer replaces the
    // oldest.
    m_Overrides[m_NextOverride] = Override{klass, &method, found};
    m_NextOverride = (m_NextOverride + 1) % kOverrideSlots;
    return found;
}

// Goes from the class upwards, so an overridden method can appear once for each class that
// declares it. Existing contents of the vector are kept.
void ScriptingMethodRegistry::GetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRecord*>& out,
                                         int flags)
{
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            ScriptingMethodRecord* record = GetMethod(method);
            if (record != nullptr && ScriptingMethodSatisfiesFlags(*record, flags))
                out.push_back(record);
        }
        if (flags & kScriptingMethodThisClassOnly)
            break;
    }
}

void ScriptingMethodRegistry::Clear()
{
    Mutex::AutoLock lock(m_Mutex);
    // One record can stand under several names' entries, for a class and those derived from it;
    // the set keeps it from being released twice.
    std::set<ScriptingMethodRecord*> records;
    for (auto& entry : m_ByName)
        records.insert(entry.second);
    for (auto& entry : m_ByMethod)
        records.insert(entry.second);
    // Cached misses are null and must not reach the factory.
    records.erase(nullptr);
    for (ScriptingMethodRecord* record : records)
        m_Factory->Release(record);
    m_ByName.clear();
    m_ByMethod.clear();
    // These slots point at released records. A new record allocated at an old address could
    // otherwise match a stale slot.
    for (Override& known : m_Overrides)
        known = Override();
}
