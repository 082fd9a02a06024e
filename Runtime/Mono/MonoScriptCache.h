#pragma once
// The shared, reference-counted record of one script class: its status, its message methods
// (checked once against the signatures the engine calls them with) and a map of its instance
// methods by name. The scripting manager's table holds one reference of each live cache.
#include "Runtime/Mono/ScriptingTypes.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ScriptFieldCommandTable;
struct ScriptingMethodRecord;
class ScriptingManager;

// The built-in script messages: the first entries of every method table.
enum BuiltinScriptMessage
{
    kScriptMessageUpdate = 0,
    kScriptMessageLateUpdate,
    kScriptMessageFixedUpdate,
    kScriptMessageAwake,
    kScriptMessageStart,
    kScriptMessageMain,
    kScriptMessageOnRenderObject,
    kScriptMessageOnEnable,
    kScriptMessageOnDisable,
    kScriptMessageOnDisableINTERNAL,
    kScriptMessageCoroutineStart,
    kScriptMessageCoroutineMain,
    kScriptMessageOnRenderImage,
    kScriptMessageOnDrawGizmos,
    kScriptMessageOnGUI,
    kScriptMessageOnValidate,
    kScriptMessageOnSerializeNetworkView,
    kScriptMessageOnNetworkInstantiate,
    kScriptMessageOnDestroy,
    kScriptMessageOnAudioFilterRead,
    kScriptMessageOnDidApplyAnimationProperties,
    kBuiltinScriptMessageCount
};
extern const char* const kBuiltinScriptMessageNames[kBuiltinScriptMessageCount];

// Status of a script class.
enum ScriptCacheStatus
{
    kScriptStatusBuilding = -1,
    kScriptStatusMissingClass = -7,
    kScriptStatusGeneric = -6,
    kScriptStatusAbstract = -4,
    kScriptStatusNotDerived = -2,
    kScriptStatusBehaviour = 0,
    kScriptStatusScriptableObject = 1,
};

// Parameter class IDs of engine messages that name no engine class.
enum EngineMessageParameter
{
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterAny = 100003,
    kMessageParameterCollision = 100004,
    kMessageParameterCollision2D = 100007,
};

// What the cache reads of one registered engine message.
struct ScriptEngineMessage
{
    const char* name;
    // Managed class name of the parameter, or null.
    const char* parameterClassName;
    int parameterClassID;
    // EngineMessage option bits; kMessageSendToScripts: the message is also sent to scripts.
    int options;
};

class MonoScriptCache
{
  public:
    MonoScriptCache(ScriptingClassPtr klass, std::string key, uint32_t hash);
    MonoScriptCache(const MonoScriptCache&) = delete;
    MonoScriptCache& operator=(const MonoScriptCache&) = delete;

    // Retain adds a holder and enters the cache into the manager's table; Release drops one and
    // destroys the record with its last holder.
    static void Retain(MonoScriptCache* cache);
    static void Release(MonoScriptCache* cache);

    int GetReferenceCount() const { return m_ReferenceCount.load(); }
    ScriptingClassPtr GetScriptClass() const { return m_Class; }
    int GetStatus() const { return m_Status; }
    uint32_t GetClassNameHash() const { return m_Hash; }
    const std::string& GetKey() const { return m_Key; }

    // Entry i < 21: built-in message i; 21 + k: engine message k. Null where the class has no
    // usable method.
    ScriptingMethodRecord* GetMethod(int index) const;
    int GetMethodCount() const { return static_cast<int>(m_Methods.size()); }
    // An instance method of the class or a base class by name (a derived one hides the base's).
    ScriptingMethodRecord* FindMethodByName(std::string_view name) const;

    // The class's serialized-field commands (ScriptFieldTransfer.h): null until built. Publishing
    // keeps the first table any thread publishes and answers it; the cache frees it.
    ScriptFieldCommandTable* GetFieldCommandTable() const
    {
        return m_FieldCommandTable.load(std::memory_order_acquire);
    }
    ScriptFieldCommandTable* PublishFieldCommandTable(ScriptFieldCommandTable* table);

  private:
    friend MonoScriptCache* BuildMonoScriptCacheWithMessages(ScriptingClassPtr, int,
                                                             const ScriptEngineMessage*, int);
    static MonoScriptCache* Create(ScriptingClassPtr klass, std::string key, uint32_t hash);
    static void Destroy(MonoScriptCache* cache);
    ~MonoScriptCache() = default;

    std::atomic<int> m_ReferenceCount{1};
    std::atomic<ScriptFieldCommandTable*> m_FieldCommandTable{nullptr};
    ScriptingClassPtr m_Class;
    dynamic_array<ScriptingMethodRecord*> m_Methods{MemoryLabel::DynamicArray};
    std::map<std::string, ScriptingMethodRecord*, std::less<>,
             StlLabelledAllocator<std::pair<const std::string, ScriptingMethodRecord*>,
                                  MemoryLabel::ScriptManager>>
        m_MethodMap;
    int m_Status = kScriptStatusBuilding;
    uint32_t m_Hash;
    std::string m_Key;
};

// "ClassNotFound" for no class, else "<image name>:<namespace>:<class name>".
std::string MakeScriptCacheKey(ScriptingClassPtr klass);
uint32_t ComputeScriptCacheHash(std::string_view key);

// The cache of the class, found in the manager's table or built; not yet retained (the caller
// retains it, holding the manager's script-cache lock across both when threads may race).
// Problems are logged once here with the context's instance ID.
MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, int contextInstanceID);
// BuildMonoScriptCache and Retain under the manager's script-cache lock: the form to use where
// another thread may release caches meanwhile.
MonoScriptCache* BuildAndRetainMonoScriptCache(ScriptingClassPtr klass, int contextInstanceID);
MonoScriptCache* BuildMonoScriptCacheWithMessages(ScriptingClassPtr klass, int contextInstanceID,
                                                  const ScriptEngineMessage* messages, int messageCount);

bool IsUsableScriptStatus(int status);
std::string FormatScriptCacheError(int status, std::string_view className);
// Whether the method takes exactly the expected parameter classes (logs why not).
bool CheckScriptMethodSignature(ScriptingMethodRecord* method, ScriptingClassPtr klass,
                                const ScriptingClassPtr* expected, int count, int contextInstanceID,
                                ScriptingManager& manager);
