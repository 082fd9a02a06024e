/*
 * Checks how methods and classes are looked up by name and how threads attach to the scripting
 * runtime, against the MonoManager that the test environment starts once per process. The method
 * tests ask the registry for the same method under different flags and compare record pointers, so
 * they show both the filtering and the sharing of records. The thread tests attach on threads they
 * create and join, so that no attachment outlives a test.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <thread>

namespace
{
ScriptingMethodRegistry& Methods()
{
    return GetTestMonoManager().GetMethodRegistry();
}

// Keeps the order of the records, which the listing test compares.
std::vector<std::string> Names(const std::vector<ScriptingMethodRecord*>& records)
{
    std::vector<std::string> names;
    for (ScriptingMethodRecord* record : records)
        names.push_back(mono_method_get_name(record->method));
    return names;
}
} // namespace

TEST(ScriptingMethodRegistry, AMissUnderOneSetOfFlagsDoesNotHideTheMethod)
{
    MonoClass* target = FindFixtureClass("Invocations", "Target");
    // The miss has to come before the first unfiltered lookup: a registry that remembered it by
    // class and name alone would answer null on the next line.
    EXPECT_EQ(Methods().FindMethod(target, "Add", kScriptingMethodInstanceOnly), nullptr);
    ScriptingMethodRecord* add = Methods().FindMethod(target, "Add");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isInstance);
    EXPECT_EQ(add->parameterCount, 2);
    // Two parameters rule Add out here, although its record exists by now. The last lookup shows
    // that this miss did not displace the record either.
    EXPECT_EQ(Methods().FindMethod(target, "Add", kScriptingMethodWithoutArguments), nullptr);
    EXPECT_EQ(Methods().FindMethod(target, "Add"), add);
}

TEST(ScriptingMethodRegistry, BaseClassMethodsAreFoundAndShared)
{
    MonoClass* base = FindFixtureClass("Signatures", "BaseBehaviour");
    MonoClass* derived = FindFixtureClass("Signatures", "DerivedBehaviour");
    ScriptingMethodRecord* fromDerived = Methods().FindMethod(derived, "Awake");
    ASSERT_NE(fromDerived, nullptr);
    EXPECT_EQ(mono_method_get_class(fromDerived->method), base);
    EXPECT_EQ(Methods().FindMethod(base, "Awake"), fromDerived);
    EXPECT_EQ(Methods().FindMethod(derived, "Awake", kScriptingMethodThisClassOnly), nullptr);
    // Only the MonoMethod is compared, not the record pointer, so the record found by method need
    // not be the one found by name.
    EXPECT_EQ(Methods().GetMethod(fromDerived->method)->method, fromDerived->method);
}

TEST(ScriptingMethodRegistry, ListingStopsAtTheClassWithFlag8)
{
    MonoClass* derived = FindFixtureClass("Signatures", "DerivedBehaviour");
    std::vector<ScriptingMethodRecord*> own;
    Methods().GetMethods(derived, own, kScriptingMethodThisClassOnly | kScriptingMethodInstanceOnly);
    EXPECT_EQ(Names(own), (std::vector<std::string>{".ctor", "LateUpdate"}));

    std::vector<ScriptingMethodRecord*> all;
    Methods().GetMethods(derived, all, kScriptingMethodInstanceOnly);
    const std::vector<std::string> names = Names(all);
    ASSERT_GE(names.size(), 5u);
    // The listing walks from the class towards its bases: two entries of the derived class, then
    // three of the base. LateUpdate appears twice because redeclaring a method does not remove the
    // base's entry. Only the first five are compared, as classes further up may add more.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{".ctor", "LateUpdate", ".ctor", "Awake", "LateUpdate"}));
}

TEST(ScriptingTypeRegistry, FindsAndRemembersClasses)
{
    ScriptingTypeRegistry& types = GetTestMonoManager().GetTypeRegistry();
    MonoClass* target = types.FindClass("VornaTests.Scripts.dll", "Invocations", "Target");
    EXPECT_EQ(target, FindFixtureClass("Invocations", "Target"));
    EXPECT_EQ(types.FindClass("VornaTests.Scripts.dll", "", "GlobalScript"),
              FindFixtureClass("", "GlobalScript"));
    EXPECT_EQ(types.FindClass("VornaTests.Scripts.dll", "Invocations", "Missing"), nullptr);
    EXPECT_EQ(types.GetClassForRuntimeType(target), target);
    // Makes the managed type object for the class, so the conversion back must arrive at the same
    // MonoClass pointer.
    MonoObject* typeObject =
        reinterpret_cast<MonoObject*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(target)));
    EXPECT_EQ(GetScriptingClassForType(types, typeObject), target);
    EXPECT_EQ(GetScriptingClassForType(types, nullptr), nullptr);
}

TEST(ScriptingThreadAttach, NestedAttachesDetachAtTheLast)
{
    std::thread(
        []
        {
            EXPECT_FALSE(IsCurrentThreadAttachedToScripting());
            // Attaches are counted: of three, the first two detaches leave the thread attached,
            // the third ends it, and a fourth returns false because nothing is left to undo.
            for (int i = 0; i < 3; ++i)
                EXPECT_NE(AttachCurrentThreadToScripting(GetScriptingRootDomain()), pthread_t{});
            for (int i = 0; i < 2; ++i)
            {
                EXPECT_TRUE(DetachCurrentThreadFromScripting());
                EXPECT_TRUE(IsCurrentThreadAttachedToScripting());
            }
            EXPECT_TRUE(DetachCurrentThreadFromScripting());
            EXPECT_FALSE(IsCurrentThreadAttachedToScripting());
            EXPECT_FALSE(DetachCurrentThreadFromScripting());
        })
        .join();
}

TEST(ScriptingThreadAttach, AFifthThreadIsRefused)
{
    // Each holder counts down once after attaching, so the fifth thread starts only when all four
    // places are taken.
    std::latch attached(4);
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
    {
        holders.emplace_back(
            [&]
            {
                EXPECT_NE(AttachCurrentThreadToScripting(GetScriptingRootDomain()), pthread_t{});
                attached.count_down();
                std::unique_lock lock(mutex);
                // The holder stays attached while it waits. The predicate covers both a spurious
                // wake and a release that was set before the wait began.
                released.wait(lock, [&] { return release; });
                DetachCurrentThreadFromScripting();
            });
    }
    attached.wait();
    std::thread(
        []
        {
            // A refused attach returns the zero pthread_t and leaves the thread unattached, so
            // there is nothing to detach.
            EXPECT_EQ(AttachCurrentThreadToScripting(GetScriptingRootDomain()), pthread_t{});
            EXPECT_FALSE(IsCurrentThreadAttachedToScripting());
        })
        .join();
    {
        // Changed under the mutex, or a holder could see false, miss the notification before it
        // sleeps, and wait forever.
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    // The holders use the latch, mutex and flag by reference, so they must end before these locals
    // do.
    for (std::thread& holder : holders)
        holder.join();
}
