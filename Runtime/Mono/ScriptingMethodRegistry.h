#pragma once
// Finds managed methods by class and name and gives the record of a runtime method, caching
// both answers (misses too). Safe to use from the main thread and the loading thread at once.
#include "Runtime/Mono/ScriptingMethodRecord.h"

#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"
#include <map>

#include <string>
#include <tuple>
#include <vector>

class IScriptingMethodFactory;
class ScriptingTypeRegistry;

class ScriptingMethodRegistry
{
  public:
    ScriptingMethodRegistry(IScriptingMethodFactory* factory, ScriptingTypeRegistry* typeRegistry);
    ~ScriptingMethodRegistry();
    ScriptingMethodRegistry(const ScriptingMethodRegistry&) = delete;
    ScriptingMethodRegistry& operator=(const ScriptingMethodRegistry&) = delete;

    // The first method of that name on the class, or (unless kScriptingMethodThisClassOnly) on
    // its nearest base class that has one, satisfying the flags; null when none.
    ScriptingMethodRecord* FindMethod(ScriptingClassPtr klass, const char* name, int flags = 0);
    ScriptingMethodRecord* FindMethodInAssembly(const char* assemblyName, const char* nameSpace,
                                                const char* className, const char* methodName, int flags = 0);
    ScriptingMethodRecord* GetMethod(ScriptingMethodPtr method);
    // The record of the object's override of the method (an interface or virtual one). The last
    // few classes' answers are kept: a coroutine start asks this twice for every enumerator.
    ScriptingMethodRecord* GetOverride(ScriptingObjectPtr object, const ScriptingMethodRecord& method);
    // Appends the matching records of the class, then (unless flag 8) of each base class.
    void GetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRecord*>& out, int flags);
    // Releases every record once; records held elsewhere must be dropped before.
    void Clear();

  private:
    IScriptingMethodFactory* m_Factory;
    ScriptingTypeRegistry* m_TypeRegistry;
    Mutex m_Mutex;
    // Keyed by the search flags as well, so a miss under one set of flags never hides a method
    // that another set would find.
    using NameKey = std::tuple<ScriptingClassPtr, std::string, int>;
    std::map<NameKey, ScriptingMethodRecord*, std::less<NameKey>,
             StlLabelledAllocator<std::pair<const NameKey, ScriptingMethodRecord*>, MemoryLabel::Manager>>
        m_ByName;
    std::map<ScriptingMethodPtr, ScriptingMethodRecord*, std::less<ScriptingMethodPtr>,
             StlLabelledAllocator<std::pair<const ScriptingMethodPtr, ScriptingMethodRecord*>,
                                  MemoryLabel::Manager>>
        m_ByMethod;
    struct Override
    {
        ScriptingClassPtr klass = nullptr;
        const ScriptingMethodRecord* method = nullptr;
        ScriptingMethodRecord* found = nullptr;
    };
    static constexpr int kOverrideSlots = 4;
    Override m_Overrides[kOverrideSlots];
    int m_NextOverride = 0;
};
