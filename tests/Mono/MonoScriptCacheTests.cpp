/*
 * Checks the cache that holds, for one script class, its status and the methods found for built-in
 * and engine messages. Caches are counted and shared: building looks in the manager's table by
 * hash and key, users retain and release, and the cache leaves the table with the last user's
 * release. The tests go from keys and statuses through the rules for message signatures to
 * sharing, colliding hashes and building on two threads. Many rely on no user of the same class's
 * cache remaining from an earlier test.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
// A cache built and released within one test (the manager's table holds it while it lives).
class ScopedScriptCache
{
  public:
    // The messages stand in for those of the dispatch table, and the context is the instance ID
    // that logged errors carry.
    ScopedScriptCache(MonoClass* klass, const ScriptEngineMessage* messages = nullptr, int messageCount = 0,
                      int context = 0)
        : m_Cache(BuildMonoScriptCacheWithMessages(klass, context, messages, messageCount))
    {
        // Building does not count this holder as a user, so it has to retain before the destructor
        // may release.
        MonoScriptCache::Retain(m_Cache);
    }
    ~ScopedScriptCache() { MonoScriptCache::Release(m_Cache); }
    // A copy would release the same cache a second time without having retained it.
    ScopedScriptCache(const ScopedScriptCache&) = delete;
    ScopedScriptCache& operator=(const ScopedScriptCache&) = delete;
    MonoScriptCache* operator->() const { return m_Cache; }
    MonoScriptCache* get() const { return m_Cache; }

  private:
    MonoScriptCache* m_Cache;
};

// Keeps only the texts, in the order they were logged, so a test can compare the whole list at
// once.
std::vector<std::string> Messages(const LogCapture& capture)
{
    std::vector<std::string> messages;
    for (const LogCapture::Entry& entry : capture.Entries())
        messages.push_back(entry.message);
    return messages;
}
} // namespace

TEST(MonoScriptCache, KeysAndHashes)
{
    // A key is assembly, namespace and class joined by colons, or a fixed word when there is no
    // class. A class outside any namespace therefore has two colons in a row.
    EXPECT_EQ(MakeScriptCacheKey(nullptr), "ClassNotFound");
    EXPECT_EQ(MakeScriptCacheKey(FindFixtureClass("", "GlobalScript")), "VornaTests.Scripts::GlobalScript");
    EXPECT_EQ(MakeScriptCacheKey(FindFixtureClass("Signatures", "PlainStart")),
              "VornaTests.Scripts:Signatures:PlainStart");
    // MurmurHash2A with seed 0xd00dd00d; values from an independent implementation.
    EXPECT_EQ(ComputeScriptCacheHash("ClassNotFound"), 0xca838bdau);
    // The hash is taken over the text of the key, so a change to the key's format changes these
    // values as well.
    EXPECT_EQ(ComputeScriptCacheHash("VornaTests.Scripts::GlobalScript"), 0xe0562f0eu);
    EXPECT_EQ(ComputeScriptCacheHash("VornaEngine:VornaEngine:MonoBehaviour"), 0x1aec8d1du);
}

TEST(MonoScriptCache, StatusOfEachKindOfClass)
{
    // A null class name stands for a script whose class was not found.
    struct Case
    {
        const char* name;
        const char* nameSpace;
        const char* className;
        int status;
        const char* error;
    };
    // Negative statuses are unusable; 0 is a behaviour and 1 a scriptable object. An interface
    // falls under the abstract status.
    const Case cases[] = {
        {"missing class", nullptr, nullptr, -7, "The referenced script on this Behaviour is missing!"},
        {"generic", "Statuses", "GenericBehaviour`1", -6,
         "The class named 'GenericBehaviour`1' is generic. Generic MonoBehaviours are not supported!"},
        {"abstract", "Statuses", "AbstractBehaviour", -4,
         "The class named 'AbstractBehaviour' is abstract. The script class can't be abstract!"},
        {"interface", "Statuses", "IScriptInterface", -4,
         "The class named 'IScriptInterface' is abstract. The script class can't be abstract!"},
        {"not derived", "Statuses", "NotAScript", -2,
         "The class named 'NotAScript' is not derived from MonoBehaviour or ScriptableObject!"},
        {"behaviour", "", "GlobalScript", 0, ""},
        {"scriptable object", "Statuses", "Asset", 1, ""},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        MonoClass* klass =
            row.className != nullptr ? FindFixtureClass(row.nameSpace, row.className) : nullptr;
        ScopedScriptCache cache(klass);
        EXPECT_EQ(cache->GetStatus(), row.status);
        EXPECT_EQ(IsUsableScriptStatus(row.status), row.status >= 0);
        EXPECT_EQ(FormatScriptCacheError(row.status, row.className != nullptr ? row.className : ""),
                  row.error);
        // No engine messages are passed, so a usable class has places for the built-in ones only,
        // and an unusable class has none.
        EXPECT_EQ(cache->GetMethodCount(), row.status >= 0 ? kBuiltinScriptMessageCount : 0);
    }
    // An empty class name is printed as Unknown, so the sentence still reads well.
    EXPECT_EQ(FormatScriptCacheError(-2, ""),
              "The class named 'Unknown' is not derived from MonoBehaviour or ScriptableObject!");
}

TEST(MonoScriptCache, BuiltinMessageRulesAndTheirErrorTexts)
{
    // Lists the messages that must have a method, those that must not, and the exact errors. An
    // empty error list demands silence.
    struct Case
    {
        const char* className;
        std::vector<int> present;
        std::vector<int> absent;
        std::vector<std::string> errors;
    };
    // A method with a wrong signature is reported and left out. Start is the special case: as a
    // coroutine it fills only the coroutine entry and without an error, while a plain Start fills
    // both entries.
    const Case cases[] = {
        {"UpdateWithParameter",
         {},
         {kScriptMessageUpdate},
         {"Script error (UpdateWithParameter): Update() can not take parameters."}},
        {"UpdateCoroutine",
         {},
         {kScriptMessageUpdate},
         {"Script error (UpdateCoroutine): Update() can not be a coroutine."}},
        {"CoroutineStart", {kScriptMessageCoroutineStart}, {kScriptMessageStart}, {}},
        {"PlainStart", {kScriptMessageStart, kScriptMessageCoroutineStart}, {}, {}},
        {"RenderImageOneParameter",
         {},
         {kScriptMessageOnRenderImage},
         {"Script error (RenderImageOneParameter): OnRenderImage.\nThe function must have exactly 2 "
          "parameters.\n"
          "The function will be ignored."}},
        {"RenderImageTwoTextures", {kScriptMessageOnRenderImage}, {}, {}},
        {"NetworkViewTwoInts",
         {},
         {kScriptMessageOnSerializeNetworkView},
         {"Script error(NetworkViewTwoInts): OnSerializeNetworkView.\nThe function parameters have to be of "
          "type: "
          "BitStream and NetworkMessageInfo.\nThe function will be ignored."}},
        {"NetworkViewStream", {kScriptMessageOnSerializeNetworkView}, {}, {}},
        {"NetworkViewStreamAndInfo", {kScriptMessageOnSerializeNetworkView}, {}, {}},
        {"AudioFilterObjects", {kScriptMessageOnAudioFilterRead}, {}, {}},
        {"DerivedBehaviour", {kScriptMessageAwake, kScriptMessageLateUpdate}, {kScriptMessageUpdate}, {}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.className);
        LogCapture capture;
        // The 321 is the context that the loop below expects on each logged entry.
        ScopedScriptCache cache(FindFixtureClass("Signatures", row.className), nullptr, 0, 321);
        EXPECT_EQ(cache->GetStatus(), 0);
        for (int index : row.present)
            EXPECT_NE(cache->GetMethod(index), nullptr) << kBuiltinScriptMessageNames[index];
        for (int index : row.absent)
            EXPECT_EQ(cache->GetMethod(index), nullptr) << kBuiltinScriptMessageNames[index];
        // Compares the whole list, so an extra or repeated error fails the row too.
        EXPECT_EQ(Messages(capture), row.errors);
        for (const LogCapture::Entry& entry : capture.Entries())
        {
            EXPECT_EQ(entry.mode, 0x804u);
            EXPECT_EQ(entry.instanceID, 321);
        }
    }
}

// LateUpdate must come from the derived class and Awake from the base class, which shows that the
// search goes on to base classes but lets the nearest method win.
TEST(MonoScriptCache, DerivedMethodHidesTheBaseMethodOfTheSameName)
{
    ScopedScriptCache cache(FindFixtureClass("Signatures", "DerivedBehaviour"));
    ScriptingMethodRecord* lateUpdate = cache->FindMethodByName("LateUpdate");
    ASSERT_NE(lateUpdate, nullptr);
    EXPECT_EQ(mono_method_get_class(lateUpdate->method), FindFixtureClass("Signatures", "DerivedBehaviour"));
    ScriptingMethodRecord* awake = cache->FindMethodByName("Awake");
    ASSERT_NE(awake, nullptr);
    EXPECT_EQ(mono_method_get_class(awake->method), FindFixtureClass("Signatures", "BaseBehaviour"));
}

TEST(MonoScriptCache, EngineMessageParameterRules)
{
    // The names tell what the fixture's methods take. The last row repeats an accepted message
    // with its final field at 0, which alone is enough to have it refused.
    const ScriptEngineMessage messages[] = {
        {"OnNoParameter", nullptr, kMessageParameterNone, 1},
        {"OnNoParameterGivenOne", nullptr, kMessageParameterNone, 1},
        {"OnTwoParameters", "Int32", kMessageParameterInt, 1},
        {"OnCollisionEnter", nullptr, kMessageParameterCollision, 1},
        {"OnCollisionExit", nullptr, kMessageParameterCollision, 1},
        {"OnIntGivenFloat", "Int32", kMessageParameterInt, 1},
        {"OnIntGivenInt", "Int32", kMessageParameterInt, 1},
        {"OnAnyGivenString", nullptr, kMessageParameterAny, 1},
        {"OnBoolGivenBool", nullptr, kMessageParameterBool, 1},
        {"OnFloatGivenObject", nullptr, kMessageParameterFloat, 1},
        {"OnIntGivenInt", "Int32", kMessageParameterInt, 0},
    };
    const int count = static_cast<int>(std::size(messages));
    LogCapture capture;
    ScopedScriptCache cache(FindFixtureClass("Signatures", "EngineMessages"), messages, count);
    // Engine messages follow the built-in ones, so message i sits at the built-in count plus i.
    // The loop below depends on this size.
    ASSERT_EQ(cache->GetMethodCount(), kBuiltinScriptMessageCount + count);
    // Runs parallel to the messages above. Five are refused but only four errors are expected,
    // because the last row is dropped silently.
    const bool accepted[] = {true, false, false, true, false, false, true, true, true, true, false};
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(messages[i].name);
        EXPECT_EQ(cache->GetMethod(kBuiltinScriptMessageCount + i) != nullptr, accepted[i]);
    }
    EXPECT_EQ(Messages(capture), (std::vector<std::string>{
                                     "Script error: OnNoParameterGivenOne\nThe message may not have any "
                                     "parameters.\nThe message will be ignored.",
                                     "Script error: OnTwoParameters\nThe message must have 0 or 1 "
                                     "parameters.\nThe message will be ignored.",
                                     "Script error: OnCollisionExit\nThis message parameter has to be of "
                                     "type: Collision\nThe message will be ignored.",
                                     "Script error: OnIntGivenFloat\nThis message parameter has to be of "
                                     "type: Int32\nThe message will be ignored.",
                                 }));
}

// The table accounts for one reference itself: the count is 2 with one user and 3 with two. The
// first release brings it to 2 and the cache is still found; the second leaves no user and the
// cache is gone from the table.
TEST(MonoScriptCache, ScriptsOfOneClassShareOneCacheUntilTheLastRelease)
{
    MonoClass* klass = FindFixtureClass("Signatures", "PlainStart");
    MonoScriptCache* first = BuildMonoScriptCache(klass, 0);
    MonoScriptCache::Retain(first);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    MonoScriptCache* second = BuildMonoScriptCache(klass, 0);
    EXPECT_EQ(second, first);
    MonoScriptCache::Retain(second);
    EXPECT_EQ(first->GetReferenceCount(), 3);
    // Copied while the cache is alive, because the last lookup needs it after the final release.
    const uint32_t hash = first->GetClassNameHash();
    MonoScriptCache::Release(second);
    EXPECT_EQ(GetTestMonoManager().FindScriptCache(hash, first->GetKey()), first);
    MonoScriptCache::Release(first);
    // The key is spelled out here, since asking the cache for it would read an object that has
    // been released.
    EXPECT_EQ(GetTestMonoManager().FindScriptCache(hash, "VornaTests.Scripts:Signatures:PlainStart"),
              nullptr);
}

// With no class there is only the fixed key, so missing scripts end up at one cache whichever
// class they once named.
TEST(MonoScriptCache, MissingScriptsShareTheClassNotFoundCache)
{
    ScopedScriptCache first(nullptr);
    ScopedScriptCache second(nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->GetKey(), "ClassNotFound");
    EXPECT_EQ(first->GetStatus(), -7);
}

TEST(MonoScriptCache, ClassesWhoseKeysCollideKeepTheirOwnCaches)
{
    MonoClass* a = FindFixtureClass("Collide", "Collider79919");
    MonoClass* b = FindFixtureClass("Collide", "Collider144149");
    // The test means something only while the two hashes are equal. If the key format or the hash
    // changes, it stops here and needs another pair of class names.
    ASSERT_EQ(ComputeScriptCacheHash(MakeScriptCacheKey(a)), ComputeScriptCacheHash(MakeScriptCacheKey(b)));
    ScopedScriptCache first(a);
    ScopedScriptCache second(b);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetScriptClass(), a);
    EXPECT_EQ(second->GetScriptClass(), b);
    // The first class has Update and the second FixedUpdate, so a lookup that went by the hash
    // alone would show up as the wrong methods.
    EXPECT_NE(first->GetMethod(kScriptMessageUpdate), nullptr);
    EXPECT_EQ(second->GetMethod(kScriptMessageUpdate), nullptr);
    EXPECT_NE(second->GetMethod(kScriptMessageFixedUpdate), nullptr);
}

TEST(MonoScriptCache, EngineMessagesComeFromTheDispatchTable)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    ASSERT_NE(table, nullptr);
    const int enter = table->FindMessageID(kOnCollisionEnter.name);
    const int exit = table->FindMessageID(kOnCollisionExit.name);
    // A name that is not found gives a negative index, which would point back into the built-in
    // part when added below.
    ASSERT_GE(enter, 0);
    ASSERT_GE(exit, 0);
    // Begins before the build, as the signature errors are logged while the cache is being made.
    LogCapture capture;
    // No messages are passed this time, so they come from the dispatch table and a message's ID is
    // its place after the built-in ones.
    MonoScriptCache* cache = BuildMonoScriptCache(FindFixtureClass("Signatures", "EngineMessages"), 0);
    MonoScriptCache::Retain(cache);
    EXPECT_EQ(cache->GetMethodCount(), kBuiltinScriptMessageCount + table->GetMessageCount());
    EXPECT_NE(cache->GetMethod(kBuiltinScriptMessageCount + enter), nullptr);
    EXPECT_EQ(cache->GetMethod(kBuiltinScriptMessageCount + exit), nullptr);
    EXPECT_TRUE(capture.Contains(
        "Script error: OnCollisionExit\nThis message parameter has to be of type: Collision\n"));
    MonoScriptCache::Release(cache);
}

// Scripts read on the loading thread build caches while the main thread does: the table and the
// registries are shared.
TEST(MonoScriptCache, CachesBuiltOnTwoThreadsAtOnceStayConsistent)
{
    MonoClass* classes[] = {FindFixtureClass("Signatures", "PlainStart"),
                            FindFixtureClass("Signatures", "DerivedBehaviour"),
                            FindFixtureClass("", "GlobalScript")};
    // Both threads walk the classes in the same order, so they often want the same cache while the
    // other is releasing it. With 200 rounds the first two classes get 67 turns each and the third
    // 66.
    auto work = [&classes]
    {
        for (int round = 0; round < 200; ++round)
        {
            // Building and retaining is one call here. In two steps, the other thread's release
            // could remove the cache in between.
            MonoScriptCache* cache = BuildAndRetainMonoScriptCache(classes[round % 3], 0);
            EXPECT_EQ(cache->GetScriptClass(), classes[round % 3]);
            MonoScriptCache::Release(cache);
        }
    };
    std::thread loader(
        [&work]
        {
            // The new thread has to be known to the runtime before it touches managed classes. A
            // failed assertion leaves only this lambda, so the main thread still reaches the join.
            ASSERT_NE(AttachCurrentThreadToScripting(GetScriptingRootDomain()), pthread_t{});
            work();
            // Done before the thread ends, so the runtime does not keep a thread that is gone.
            DetachCurrentThreadFromScripting();
        });
    work();
    // The lambdas hold references to local variables, so the thread must finish before the test
    // returns, and before the table is checked.
    loader.join();
    for (MonoClass* klass : classes)
    {
        const std::string key = MakeScriptCacheKey(klass);
        // Every retain had its release, so no cache of these classes may remain; a lost count on
        // either thread would leave one behind.
        EXPECT_EQ(GetTestMonoManager().FindScriptCache(ComputeScriptCacheHash(key), key), nullptr) << key;
    }
}
