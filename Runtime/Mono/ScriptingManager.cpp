/*
 * Keeps the lookup tables between engine objects and managed classes, and owns the registries
 * behind them. A rebuild fills two class tables in one pass: a vector indexed by class ID and a
 * sorted vector searched by class pointer. Scripts are held as instance IDs and resolved during
 * each search, so dead ones drop out along the way. Script caches sit in a multimap under a lock,
 * found by hash and then by key text. The manager itself is reached through a slot of the manager
 * table.
 */
#include "Runtime/Mono/ScriptingManager.h"

#include "Runtime/Mono/IScriptingTypeProvider.h"
#include "Runtime/Mono/Internal/ObjectModelBridge.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingMethodFactory_Mono.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PPtr.h"

#include <algorithm>

// The method registry receives raw pointers to the factory and the type registry, so both must be
// declared before it in the class: members are built in declaration order.
ScriptingManager::ScriptingManager(MemoryLabel label, ObjectCreationMode mode,
                                   IScriptingTypeProvider* typeProvider)
    : GlobalGameManager(label, mode),
      m_MethodFactory(NewWithLabel<ScriptingMethodFactory_Mono>(MemoryLabel::Manager)),
      m_TypeRegistry(NewWithLabel<ScriptingTypeRegistry>(MemoryLabel::Manager, typeProvider)),
      m_MethodRegistry(NewWithLabel<ScriptingMethodRegistry>(MemoryLabel::Manager, m_MethodFactory.get(),
                                                             m_TypeRegistry.get())),
      m_TypeProvider(typeProvider)
{
    m_CommonClasses.Clear();
    // The first manager owns the slot; one made beside it for a while (a data tool's temporary
    // object of the class) leaves the running one in place.
    if (GetManagerFromTable(kMonoManagerSlot) == nullptr)
    {
        SetManagerInTable(kMonoManagerSlot, this);
        SetCommonScriptingClasses(&m_CommonClasses);
    }
}

ScriptingManager::~ScriptingManager()
{
    // Out of the table first: nothing may reach a manager being torn down.
    if (GetManagerFromTable(kMonoManagerSlot) == this)
    {
        SetManagerInTable(kMonoManagerSlot, nullptr);
        SetCommonScriptingClasses(nullptr);
    }
    // Records die with the registry; the common-classes entries must go first.
    m_CommonClasses.Clear();
    // The method registry goes first because its destructor hands its records back to the factory,
    // which must still exist.
    m_MethodRegistry.reset();
    m_TypeRegistry.reset();
    m_MethodFactory.reset();
}

// A binary search that relies on the order left by RebuildClassIDToScriptingClass. lower_bound
// gives the first entry not below the class, which may be a different class, hence the equality
// test.
int ScriptingManager::ScriptingClassToClassID(ScriptingClassPtr klass) const
{
    auto found = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                                  [](const std::pair<ScriptingClassPtr, int>& entry, ScriptingClassPtr value)
                                  { return entry.first < value; });
    return (found != m_ClassToClassID.end() && found->first == klass) ? found->second : -1;
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    const std::vector<int> classIDs = CollectObjectClassIDs();
    int highest = 0;
    for (int classID : classIDs)
        highest = std::max(highest, classID);
    // The table is indexed directly by class ID, so it reaches the highest one: IDs 1, 4 and 20
    // give 21 entries, and the gaps stay null.
    m_ClassIDToClass.assign(static_cast<size_t>(highest) + 1, nullptr);
    m_ClassToClassID.clear();

    ScriptingClassPtr objectClass = m_TypeRegistry->FindClass("VornaEngine.dll", "VornaEngine", "Object");
    auto candidate = [&](int classID) -> ScriptingClassPtr
    {
        const char* name = GetObjectClassName(classID);
        if (objectClass == nullptr || name == nullptr)
            return nullptr;
        ScriptingClassPtr klass = m_TypeRegistry->FindClass("VornaEngine.dll", "VornaEngine", name);
        // A managed class that merely shares the engine class's name is refused unless it derives
        // from the managed Object class.
        return (klass != nullptr && mono_class_is_subclass_of(klass, objectClass, false)) ? klass : nullptr;
    };
    for (int classID : classIDs)
    {
        ScriptingClassPtr own = candidate(classID);
        // If class 20 has no wrapper and its base 8 has one, entry 20 receives the wrapper of 8.
        // The walk ends at a negative base ID, or after ID 0 has been tried, and then the entry
        // may stay null.
        ScriptingClassPtr entry = own;
        // A class without its own wrapper uses its nearest base class that has one.
        for (int base = classID; entry == nullptr && base > 0;)
        {
            base = GetObjectBaseClassID(base);
            if (base < 0)
                break;
            entry = candidate(base);
        }
        m_ClassIDToClass[static_cast<size_t>(classID)] = entry;
        // Only a class's own wrapper is recorded for the way back, so a borrowed wrapper maps to
        // the base class it belongs to, not to the classes borrowing it.
        if (own != nullptr)
            m_ClassToClassID.emplace_back(own, classID);
    }
    // Pairs sort by class pointer first, which is the order ScriptingClassToClassID searches by.
    std::sort(m_ClassToClassID.begin(), m_ClassToClassID.end());
}

void ScriptingManager::AddScript(int scriptInstanceID)
{
    m_Scripts.insert(PPtr<MonoScript>(scriptInstanceID));
}

MonoScript* ScriptingManager::FindScriptForClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    for (auto it = m_Scripts.begin(); it != m_Scripts.end();)
    {
        MonoScript* script = it->Dereference();
        if (script == nullptr)
        {
            // erase returns the next element, so the loop must not advance the iterator again.
            it = m_Scripts.erase(it);
            continue;
        }
        if (script->GetScriptClass() == klass)
            return script;
        ++it;
    }
    return nullptr;
}

MonoScript* ScriptingManager::FindScriptByClassName(std::string_view className)
{
    for (auto it = m_Scripts.begin(); it != m_Scripts.end();)
    {
        MonoScript* script = it->Dereference();
        if (script == nullptr)
        {
            it = m_Scripts.erase(it);
            continue;
        }
        if (script->GetScriptClassName() == className)
            return script;
        ++it;
    }
    return nullptr;
}

MonoScriptCache* ScriptingManager::FindScriptCache(uint32_t hash, std::string_view key)
{
    Mutex::AutoLock lock(m_ScriptCacheMutex);
    auto range = m_ScriptCaches.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
    {
        // Different keys can share a hash, so the text decides.
        if (it->second->GetKey() == key)
            return it->second;
    }
    return nullptr;
}

void ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    Mutex::AutoLock lock(m_ScriptCacheMutex);
    // FindScriptCache takes the same mutex again, so it must allow relocking by its holder. If an
    // equal key is already present, the table keeps that entry and the new cache is not added.
    if (FindScriptCache(cache->GetClassNameHash(), cache->GetKey()) == nullptr)
        m_ScriptCaches.emplace(cache->GetClassNameHash(), cache);
}

void ScriptingManager::UnregisterScriptCache(MonoScriptCache* cache)
{
    Mutex::AutoLock lock(m_ScriptCacheMutex);
    auto range = m_ScriptCaches.equal_range(cache->GetClassNameHash());
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second != cache)
            continue;
        // A count of one is the table's own reference. With a higher count the entry stays, so
        // others can still find the cache, and a later call can remove it.
        if (cache->GetReferenceCount() <= 1)
        {
            m_ScriptCaches.erase(it);
            MonoScriptCache::Release(cache);
        }
        return;
    }
}

ScriptingManager& GetScriptingManager()
{
    // The slot must be filled, as the pointer is dereferenced without a test;
    // IsScriptingManagerPresent tells beforehand.
    return *static_cast<ScriptingManager*>(GetManagerFromTable(kMonoManagerSlot));
}

bool IsScriptingManagerPresent()
{
    return GetManagerFromTable(kMonoManagerSlot) != nullptr;
}
