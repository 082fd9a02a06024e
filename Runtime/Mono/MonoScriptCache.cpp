/*
 * Builds the per-class table that tells the engine which managed method answers which message, and
 * shares it between scripts of the same class. A build makes a key from the class, looks for a
 * cache with that key under the manager's cache mutex, and on a miss computes a status, maps the
 * instance methods by name and fills the method slots after checking their signatures. The
 * built-in messages take the first slots and the registered engine messages follow in list order.
 * A build doesn't add a reference: Retain does that and registers the cache with the manager, and
 * Release may free it.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Strings/MurmurHash.h"
#include "Runtime/Mono/Internal/ObjectModelBridge.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Objects/EngineMessage.h"

#include <cstring>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>

// The position of a name is its kScriptMessage index and its slot in m_Methods, so the order must
// match those constants. "Start" and "Main" stand here twice, for a plain and a coroutine slot.
// CheckBuiltinMessage lets a Start that returns IEnumerator into the coroutine slot only, while a
// void Start fills both.
const char* const kBuiltinScriptMessageNames[kBuiltinScriptMessageCount] = {
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "Awake",
    "Start",
    "Main",
    "OnRenderObject",
    "OnEnable",
    "OnDisable",
    "OnDisableINTERNAL",
    "Start",
    "Main",
    "OnRenderImage",
    "OnDrawGizmos",
    "OnGUI",
    "OnValidate",
    "OnSerializeNetworkView",
    "OnNetworkInstantiate",
    "OnDestroy",
    "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

namespace
{
constexpr uint32_t kScriptCacheHashSeed = 0xd00dd00d;
// The Abstract bit of the CLI type attributes. Interfaces and C# static classes carry it too, so
// they also end up as kScriptStatusAbstract.
constexpr uint32_t kTypeAttributeAbstract = 0x80;

// What the checks of one build share. It holds references and a borrowed name, so it must not
// outlive the build.
struct BuildContext
{
    ScriptingManager& manager;
    const CommonScriptingClasses& common;
    ScriptingClassPtr klass;
    const char* className;
    // The object that log entries are tied to. A cache that already exists is returned without new
    // checks, so errors are reported for the script that caused the build, not for later ones
    // sharing it.
    int contextInstanceID;
};

void LogScriptCacheError(const BuildContext& context, const std::string& message)
{
    LogScriptingMessage(message, kScriptCacheErrorMode, context.contextInstanceID,
                        context.manager.GetInstanceID());
}

// A void return type gives the System.Void class, not null; null means that there was no type to
// convert.
ScriptingClassPtr ParameterClass(MonoType* type)
{
    return type != nullptr ? mono_class_from_mono_type(type) : nullptr;
}

// Catches constructed generics by type code and open definitions by the backtick in their metadata
// name, as in "Box`1". The walk outwards is needed for a class such as Inner within "Outer`1": its
// own name has no backtick, yet it depends on the type parameter of the outer class.
bool IsGenericClass(ScriptingClassPtr klass)
{
    if (mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST)
        return true;
    for (ScriptingClassPtr k = klass; k != nullptr; k = mono_class_get_nesting_type(k))
    {
        if (strchr(mono_class_get_name(k), '`') != nullptr)
            return true;
    }
    return false;
}

// The first matching rule wins, so an abstract generic class is reported as abstract. The null
// test has to come first because the later ones read the class through Mono.
int ComputeStatus(ScriptingClassPtr klass, const CommonScriptingClasses& common)
{
    if (klass == nullptr)
        return kScriptStatusMissingClass;
    if (mono_class_get_flags(klass) & kTypeAttributeAbstract)
        return kScriptStatusAbstract;
    if (IsGenericClass(klass))
        return kScriptStatusGeneric;
    // Either base class can be null when it wasn't found. Its test is then skipped, and a class
    // derived from it falls through to kScriptStatusNotDerived.
    ScriptingClassPtr behaviour = common.Class(kCommonClassMonoBehaviour);
    ScriptingClassPtr scriptableObject = common.Class(kCommonClassScriptableObject);
    if (behaviour != nullptr && mono_class_is_subclass_of(klass, behaviour, false))
        return kScriptStatusBehaviour;
    if (scriptableObject != nullptr && mono_class_is_subclass_of(klass, scriptableObject, false))
        return kScriptStatusScriptableObject;
    return kScriptStatusNotDerived;
}

// Returns the record to store in the slot, or null to leave the slot empty. Messages with a fixed
// parameter list go through CheckScriptMethodSignature; the others must take no parameters and are
// then checked for a coroutine return type.
ScriptingMethodRecord* CheckBuiltinMessage(const BuildContext& context, int index,
                                           ScriptingMethodRecord* method)
{
    const CommonScriptingClasses& common = context.common;
    ScriptingClassPtr expected[2] = {};
    // Stays -1 for messages without a fixed parameter list.
    int expectedCount = -1;
    switch (index)
    {
    case kScriptMessageOnRenderImage:
        expected[0] = expected[1] = common.Class(kCommonClassRenderTexture);
        expectedCount = 2;
        break;
    case kScriptMessageOnSerializeNetworkView:
        expected[0] = common.Class(kCommonClassBitStream);
        expected[1] = common.Class(kCommonClassNetworkMessageInfo);
        // The second parameter is optional. A method with one parameter is checked against
        // BitStream alone; one with zero or three is checked against two and refused by the count.
        expectedCount = method->parameterCount == 1 ? 1 : 2;
        break;
    case kScriptMessageOnNetworkInstantiate:
        expected[0] = common.Class(kCommonClassNetworkMessageInfo);
        expectedCount = 1;
        break;
    case kScriptMessageOnAudioFilterRead:
        expected[0] = common.Class(kCommonClassSingleArray);
        expected[1] = common.Class(kCommonClassInt32);
        expectedCount = 2;
        break;
    default:
        break;
    }
    if (expectedCount >= 0)
    {
        return CheckScriptMethodSignature(method, context.klass, expected, expectedCount,
                                          context.contextInstanceID, context.manager)
                   ? method
                   : nullptr;
    }

    const std::string prefix =
        std::string("Script error (") + context.className + "): " + kBuiltinScriptMessageNames[index];
    if (method->parameterCount > 0)
    {
        LogScriptCacheError(context, prefix + "() can not take parameters.");
        return nullptr;
    }
    MonoMethodSignature* signature = mono_method_signature(method->method);
    ScriptingClassPtr returned =
        signature != nullptr ? ParameterClass(mono_signature_get_return_type(signature)) : nullptr;
    // Only IEnumerator itself counts as a coroutine here. A method with another return type, such
    // as IEnumerator<T>, is accepted like an ordinary one.
    if (returned != nullptr && returned == common.Class(kCommonClassIEnumerator))
    {
        // No error is logged, because the same method is accepted when the loop reaches the
        // coroutine slot of that name.
        if (index == kScriptMessageStart || index == kScriptMessageMain)
            return nullptr;
        if (index == kScriptMessageCoroutineStart || index == kScriptMessageCoroutineMain)
            return method;
        LogScriptCacheError(context, prefix + "() can not be a coroutine.");
        return nullptr;
    }
    return method;
}

// Decides whether a method can receive a registered engine message. A method without parameters is
// accepted even when the message carries a value; one with a single parameter must match by one of
// the rules below, and each refusal is logged.
bool AcceptsEngineMessageParameter(const BuildContext& context, const ScriptEngineMessage& message,
                                   ScriptingMethodRecord* method)
{
    const std::string prefix = std::string("Script error: ") + message.name + "\n";
    if (method->parameterCount >= 2)
    {
        LogScriptCacheError(
            context, prefix + "The message must have 0 or 1 parameters.\nThe message will be ignored.");
        return false;
    }
    if (method->parameterCount == 0)
        return true;

    MonoMethodSignature* signature = mono_method_signature(method->method);
    // Mono's parameter iterator must start at null; the first call then gives the first parameter.
    void* iterator = nullptr;
    MonoType* parameterType =
        signature != nullptr ? mono_signature_get_params(signature, &iterator) : nullptr;
    ScriptingClassPtr parameterClass = ParameterClass(parameterType);
    const int typeCode = parameterType != nullptr ? mono_type_get_type(parameterType) : 0;
    const int classID = message.parameterClassID;

    if (classID == kMessageParameterNone)
    {
        LogScriptCacheError(
            context, prefix + "The message may not have any parameters.\nThe message will be ignored.");
        return false;
    }
    // Only used in the error text at the end; later rules replace it with the name that fits the
    // parameter kind.
    std::string typeName = message.parameterClassName != nullptr ? message.parameterClassName : "";
    ScriptingImagePtr engineImage = IsScriptingManagerPresent() ? GetMonoManager().GetEngineImage() : nullptr;
    // Compares class pointers, so a script's own class with the same name in another assembly or
    // namespace doesn't match.
    if (message.parameterClassName != nullptr && engineImage != nullptr && parameterClass != nullptr &&
        parameterClass == mono_class_from_name(engineImage, "VornaEngine", message.parameterClassName))
        return true;
    if (parameterClass != nullptr && parameterClass == context.common.Class(kCommonClassObject))
        return true;

    // Set for the collision messages, whose parameter is one particular managed class and not an
    // engine class ID. The ID, any and bool rules are skipped for them.
    bool lastRuleOnly = false;
    if (classID == kMessageParameterCollision2D || classID == kMessageParameterCollision)
    {
        const bool is2D = classID == kMessageParameterCollision2D;
        typeName = is2D ? "Collision2D" : "Collision";
        ScriptingClassPtr engineClass =
            context.common.Class(is2D ? kCommonClassCollision2D : kCommonClassCollision);
        if (engineClass != nullptr && parameterClass == engineClass)
            return true;
        lastRuleOnly = true;
    }
    if (!lastRuleOnly)
    {
        // An ID in this range names an engine class. The declared managed class is mapped back to
        // its own ID, and a negative result, as for a null class, fails the rule.
        if (classID >= 0 && classID < GetObjectClassIDLimit())
        {
            const int parameterClassID =
                parameterClass != nullptr ? context.manager.ScriptingClassToClassID(parameterClass) : -1;
            if (parameterClassID >= 0 && IsObjectClassDerivedFrom(parameterClassID, classID))
                return true;
            const char* registered = GetObjectClassName(classID);
            typeName = registered != nullptr ? registered : "";
        }
        if (classID == kMessageParameterAny)
            return true;
        if (typeCode == MONO_TYPE_BOOLEAN && classID == kMessageParameterBool)
            return true;
    }
    // The type codes must match exactly, with no widening: a float message is refused by a method
    // that takes a double, and an int message by one that takes a long.
    if ((typeCode == MONO_TYPE_R4 && classID == kMessageParameterFloat) ||
        (typeCode == MONO_TYPE_I4 && classID == kMessageParameterInt))
        return true;
    LogScriptCacheError(context, prefix + "This message parameter has to be of type: " + typeName +
                                     "\nThe message will be ignored.");
    return false;
}
} // namespace

MonoScriptCache::MonoScriptCache(ScriptingClassPtr klass, std::string key, uint32_t hash)
    : m_Class(klass), m_Hash(hash), m_Key(std::move(key))
{
}

MonoScriptCache* MonoScriptCache::Create(ScriptingClassPtr klass, std::string key, uint32_t hash)
{
    return NewWithLabel<MonoScriptCache>(MemoryLabel::ScriptManager, klass, std::move(key), hash);
}

// Frees the field command table before the cache that holds it. The memory comes from the labelled
// allocator, so the destructor is called by hand and the block goes back under the label that
// Create used.
void MonoScriptCache::Destroy(MonoScriptCache* cache)
{
    if (ScriptFieldCommandTable* table = cache->m_FieldCommandTable.exchange(nullptr))
        DestroyScriptFieldCommandTable(table);
    cache->~MonoScriptCache();
    FreeWithLabel(cache, MemoryLabel::ScriptManager);
}

// The first table published wins. A later caller gets the earlier table back and its own is
// neither stored nor freed here, so it must compare the result with what it passed in and dispose
// of a table that lost.
ScriptFieldCommandTable* MonoScriptCache::PublishFieldCommandTable(ScriptFieldCommandTable* table)
{
    ScriptFieldCommandTable* expected = nullptr;
    if (m_FieldCommandTable.compare_exchange_strong(expected, table, std::memory_order_acq_rel))
        return table;
    return expected;
}

// Unlike Release, this needs a cache that isn't null.
void MonoScriptCache::Retain(MonoScriptCache* cache)
{
    cache->m_ReferenceCount.fetch_add(1);
    if (IsScriptingManagerPresent())
        GetScriptingManager().RegisterScriptCache(cache);
}

void MonoScriptCache::Release(MonoScriptCache* cache)
{
    if (cache == nullptr)
        return;
    // The decrement and the table's check of what is left happen under the table lock: another
    // thread's release in between would otherwise free the cache under this one.
    Mutex* lock = IsScriptingManagerPresent() ? &GetScriptingManager().GetScriptCacheMutex() : nullptr;
    if (lock != nullptr)
        lock->Lock();
    // fetch_sub returns the count before the decrement: 1 means that this was the last reference,
    // while 3 leaves 2 and goes to the manager's table. The cache may be gone after either branch,
    // so nothing below touches it.
    if (cache->m_ReferenceCount.fetch_sub(1) - 1 == 0)
        Destroy(cache);
    else if (lock != nullptr)
        GetScriptingManager().UnregisterScriptCache(cache);
    if (lock != nullptr)
        lock->Unlock();
}

// Null stands for an index out of range as well as for an empty slot. A cache with an unusable
// status has no slots at all, so every index gives null.
ScriptingMethodRecord* MonoScriptCache::GetMethod(int index) const
{
    return (index >= 0 && index < static_cast<int>(m_Methods.size())) ? m_Methods[static_cast<size_t>(index)]
                                                                      : nullptr;
}

ScriptingMethodRecord* MonoScriptCache::FindMethodByName(std::string_view name) const
{
    auto found = m_MethodMap.find(name);
    return found != m_MethodMap.end() ? found->second : nullptr;
}

// Class Enemy of namespace Ai in image "Game" gives "Game:Ai:Enemy", and "Game::Enemy" without a
// namespace. All missing classes share the one key "ClassNotFound", which has no colon and so
// can't equal the key of a real class.
std::string MakeScriptCacheKey(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return "ClassNotFound";
    const char* nameSpace = mono_class_get_namespace(klass);
    return std::string(mono_image_get_name(mono_class_get_image(klass))) + ":" +
           (nameSpace != nullptr ? nameSpace : "") + ":" + mono_class_get_name(klass);
}

uint32_t ComputeScriptCacheHash(std::string_view key)
{
    return ComputeMurmurHash2(key.data(), key.size(), kScriptCacheHashSeed);
}

// The list only has to live for the duration of the build, which keeps no pointer into it. The
// position of a message in it decides its slot.
MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, int contextInstanceID)
{
    std::vector<ScriptEngineMessage> messages = GetScriptEngineMessages();
    return BuildMonoScriptCacheWithMessages(klass, contextInstanceID, messages.data(),
                                            static_cast<int>(messages.size()));
}

MonoScriptCache* BuildAndRetainMonoScriptCache(ScriptingClassPtr klass, int contextInstanceID)
{
    // Held over both the build and the retain: a cache found in the table has no reference for
    // this caller yet, and another thread's release could free it in between. The build locks the
    // same mutex again on this thread, so the mutex must be recursive.
    Mutex* lock = IsScriptingManagerPresent() ? &GetScriptingManager().GetScriptCacheMutex() : nullptr;
    if (lock != nullptr)
        lock->Lock();
    MonoScriptCache* cache = BuildMonoScriptCache(klass, contextInstanceID);
    MonoScriptCache::Retain(cache);
    if (lock != nullptr)
        lock->Unlock();
    return cache;
}

// The result carries no reference for the caller, which has to retain it, under the cache mutex
// when it is shared between threads. A cache with the same key is returned as it is, whatever
// message list is passed.
MonoScriptCache* BuildMonoScriptCacheWithMessages(ScriptingClassPtr klass, int contextInstanceID,
                                                  const ScriptEngineMessage* messages, int messageCount)
{
    std::string key = MakeScriptCacheKey(klass);
    const uint32_t hash = ComputeScriptCacheHash(key);
    // Without a manager there is no table to share through and no common classes to compare with,
    // so each call makes a new cache without methods.
    if (!IsScriptingManagerPresent())
    {
        MonoScriptCache* cache = MonoScriptCache::Create(klass, std::move(key), hash);
        cache->m_Status = klass == nullptr ? kScriptStatusMissingClass : kScriptStatusNotDerived;
        return cache;
    }
    ScriptingManager& manager = GetScriptingManager();
    Mutex::AutoLock lock(manager.GetScriptCacheMutex());
    if (MonoScriptCache* existing = manager.FindScriptCache(hash, key))
        return existing;

    MonoScriptCache* cache = MonoScriptCache::Create(klass, std::move(key), hash);
    cache->m_Status = ComputeStatus(klass, manager.GetCommonClasses());
    // Past this point the class can't be null, as a missing class has an unusable status. Caches
    // that return here keep an empty method map and no slots.
    if (!IsUsableScriptStatus(cache->m_Status))
        return cache;

    std::vector<ScriptingMethodRecord*> methods;
    // Static methods are left out, so a static Update is never taken for the message.
    manager.GetMethodRegistry().GetMethods(klass, methods, kScriptingMethodInstanceOnly);
    for (ScriptingMethodRecord* method : methods)
        cache->m_MethodMap.emplace(mono_method_get_name(method->method), method);

    // Message i gets slot kBuiltinScriptMessageCount + i, and GetMethod must be called with the
    // same offset.
    cache->m_Methods.resize(static_cast<size_t>(kBuiltinScriptMessageCount + messageCount));
    for (ScriptingMethodRecord*& entry : cache->m_Methods)
        entry = nullptr;
    BuildContext context{manager, manager.GetCommonClasses(), klass, mono_class_get_name(klass),
                         contextInstanceID};
    for (int i = 0; i < kBuiltinScriptMessageCount; ++i)
    {
        if (ScriptingMethodRecord* method = cache->FindMethodByName(kBuiltinScriptMessageNames[i]))
            cache->m_Methods[static_cast<size_t>(i)] = CheckBuiltinMessage(context, i, method);
    }
    for (int i = 0; i < messageCount; ++i)
    {
        const ScriptEngineMessage& message = messages[i];
        // A skipped message keeps its slot, left null, so the slots after it stay in line with the
        // message list.
        if ((message.options & kMessageSendToScripts) == 0)
            continue;
        ScriptingMethodRecord* method = cache->FindMethodByName(message.name);
        if (method != nullptr && AcceptsEngineMessageParameter(context, message, method))
            cache->m_Methods[static_cast<size_t>(kBuiltinScriptMessageCount + i)] = method;
    }
    return cache;
}

// Only these two statuses let a build collect methods.
bool IsUsableScriptStatus(int status)
{
    return status == kScriptStatusBehaviour || status == kScriptStatusScriptableObject;
}

// Gives an empty string for a status without an error, such as the usable ones. The missing-class
// text doesn't use the name.
std::string FormatScriptCacheError(int status, std::string_view className)
{
    const std::string name = className.empty() ? std::string("Unknown") : std::string(className);
    switch (status)
    {
    case kScriptStatusMissingClass:
        return "The referenced script on this Behaviour is missing!";
    case kScriptStatusGeneric:
        return "The class named '" + name + "' is generic. Generic MonoBehaviours are not supported!";
    case kScriptStatusAbstract:
        return "The class named '" + name + "' is abstract. The script class can't be abstract!";
    case kScriptStatusNotDerived:
        return "The class named '" + name + "' is not derived from MonoBehaviour or ScriptableObject!";
    default:
        return std::string();
    }
}

// Checks the count first, then each parameter in order, and logs and stops at the first mismatch.
// The class only supplies the name in the message; when it is null, the class that declares the
// method is used.
bool CheckScriptMethodSignature(ScriptingMethodRecord* method, ScriptingClassPtr klass,
                                const ScriptingClassPtr* expected, int count, int contextInstanceID,
                                ScriptingManager& manager)
{
    ScriptingClassPtr owner = klass != nullptr ? klass : mono_method_get_class(method->method);
    const char* className = mono_class_get_name(owner);
    const char* methodName = mono_method_get_name(method->method);
    if (method->parameterCount != count)
    {
        // Long class or method names are cut to fit the buffer. At most 511 characters go into the
        // head, which leaves room in the second buffer for the rest of the text.
        char head[512];
        snprintf(head, sizeof(head), "Script error (%s): %s.\n", className, methodName);
        char text[1024];
        snprintf(text, sizeof(text), "%sThe function must have exactly %i parameters.\n%s", head, count,
                 "The function will be ignored.");
        LogScriptingMessage(text, kScriptCacheErrorMode, contextInstanceID, manager.GetInstanceID());
        return false;
    }
    MonoMethodSignature* signature = mono_method_signature(method->method);
    void* iterator = nullptr;
    ScriptingClassPtr systemObject = mono_get_object_class();
    for (int i = 0; i < count; ++i)
    {
        // Each call moves the iterator on by one parameter, so it must run exactly once per pass
        // to stay in step with expected[i].
        ScriptingClassPtr declared =
            ParameterClass(signature != nullptr ? mono_signature_get_params(signature, &iterator) : nullptr);
        // A parameter declared as System.Object takes anything, even when the expected class
        // wasn't found.
        if (declared == systemObject)
            continue;
        // The expected class must derive from the declared one, not the other way round: a method
        // may declare a base class or, as the last argument allows, an interface of what the
        // engine passes. An expected class that is null can't match here.
        if (expected[i] != nullptr && declared != nullptr &&
            mono_class_is_subclass_of(expected[i], declared, true))
            continue;
        std::string message = std::string("Script error(") + className + "): " + methodName + ".\n" +
                              "The function parameters have to be of type: ";
        // Names the whole expected list, not just the parameter that failed, for example
        // "RenderTexture and RenderTexture" for OnRenderImage.
        for (int j = 0; j < count; ++j)
        {
            if (j != 0)
                message += " and ";
            message += expected[j] != nullptr ? mono_class_get_name(expected[j]) : "";
        }
        message += ".\nThe function will be ignored.";
        LogScriptingMessage(message, kScriptCacheErrorMode, contextInstanceID, manager.GetInstanceID());
        return false;
    }
    return true;
}
