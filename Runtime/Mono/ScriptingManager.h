#pragma once
// The scripting manager: the tables through which the engine finds managed classes and methods
// (common classes, engine class ID to wrapper class and back), the registries, the known script
// assets and the table of live script caches.
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IScriptingMethodFactory;
class IScriptingTypeProvider;
class MonoScript;
class MonoScriptCache;
class ScriptingMethodRegistry;
class ScriptingTypeRegistry;

// Not a registered class of its own: the concrete manager (MonoManager) registers.
class ScriptingManager : public GlobalGameManager
{
  public:
    ScriptingMethodRegistry& GetMethodRegistry() { return *m_MethodRegistry; }
    ScriptingTypeRegistry& GetTypeRegistry() { return *m_TypeRegistry; }
    CommonScriptingClasses& GetCommonClasses() { return m_CommonClasses; }

    // The managed wrapper class of an engine class ID (the caller keeps it in range).
    ScriptingClassPtr ClassIDToScriptingClass(int classID) const { return m_ClassIDToClass[classID]; }
    int ClassIDToScriptingClassCount() const { return static_cast<int>(m_ClassIDToClass.size()); }
    // The engine class ID whose wrapper class this is; -1 for any other class.
    int ScriptingClassToClassID(ScriptingClassPtr klass) const;
    virtual void RebuildClassIDToScriptingClass();

    // Script assets known by instance ID; stale IDs are erased by the lookups.
    void AddScript(int scriptInstanceID);
    size_t GetScriptCount() const { return m_Scripts.size(); }
    MonoScript* FindScriptForClass(ScriptingClassPtr klass);
    MonoScript* FindScriptByClassName(std::string_view className);

    // Live script caches by the hash and text of their class key. Use with the cache lock held
    // when more than one thread may build caches.
    MonoScriptCache* FindScriptCache(uint32_t hash, std::string_view key);
    void RegisterScriptCache(MonoScriptCache* cache);
    // Erases the cache's entry and releases the table's reference once only the table holds it.
    void UnregisterScriptCache(MonoScriptCache* cache);
    Mutex& GetScriptCacheMutex() { return m_ScriptCacheMutex; }

    virtual ScriptingClassPtr FindClass(const char* assemblyName, const char* nameSpace,
                                        const char* name) = 0;
    virtual void LoadCommonClasses() = 0;

  protected:
    ScriptingManager(MemoryLabel label, ObjectCreationMode mode, IScriptingTypeProvider* typeProvider);
    ~ScriptingManager() override;

    template <class T> using ManagerAllocator = StlLabelledAllocator<T, MemoryLabel::Manager>;

    using ScriptSet =
        std::set<PPtr<MonoScript>, std::less<PPtr<MonoScript>>, ManagerAllocator<PPtr<MonoScript>>>;
    ScriptSet m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<ScriptingClassPtr, ManagerAllocator<ScriptingClassPtr>> m_ClassIDToClass;
    std::multimap<uint32_t, MonoScriptCache*, std::less<uint32_t>,
                  ManagerAllocator<std::pair<const uint32_t, MonoScriptCache*>>>
        m_ScriptCaches;
    std::vector<std::pair<ScriptingClassPtr, int>, ManagerAllocator<std::pair<ScriptingClassPtr, int>>>
        m_ClassToClassID;
    LabelledPtr<IScriptingMethodFactory, MemoryLabel::Manager> m_MethodFactory;
    LabelledPtr<ScriptingTypeRegistry, MemoryLabel::Manager> m_TypeRegistry;
    LabelledPtr<ScriptingMethodRegistry, MemoryLabel::Manager> m_MethodRegistry;
    IScriptingTypeProvider* m_TypeProvider;
    Mutex m_ScriptCacheMutex;
};

// The manager of table slot 5.
ScriptingManager& GetScriptingManager();
bool IsScriptingManagerPresent();
