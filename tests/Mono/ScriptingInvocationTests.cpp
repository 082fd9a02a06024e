/*
 * Drives calls from native code into managed fixture methods and checks what comes back.
 * ScriptingInvocation gathers arguments, compares them with a method record and invokes it, while
 * the static-call helpers start from a class name, a class or a raw MonoMethod. Results arrive as
 * boxed objects, or are read from static fields the fixture wrote. A refused call is recognised by
 * its null or unchanged result together with the entries of a LogCapture, so the capture has to be
 * alive before the call is made.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingStaticCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
MonoClass* TargetClass()
{
    return FindFixtureClass("Invocations", "Target");
}

ScriptingMethodRecord* TargetMethod(const char* name)
{
    return GetTestMonoManager().GetMethodRegistry().FindMethod(TargetClass(), name);
}

// Mono copies the raw bytes of the static field into value, so the named field must be a 32-bit
// integer. The value lives in the vtable of the class for the current domain and outlasts a single
// test.
int StaticInt(const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(TargetClass(), name);
    int value = 0;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), TargetClass()), field, &value);
    return value;
}

MonoObject* NewFixtureObject(const char* name)
{
    // mono_object_new only allocates zeroed memory; the parameterless constructor runs in the
    // separate init call that follows.
    MonoObject* object = mono_object_new(mono_domain_get(), FindFixtureClass("Invocations", name));
    mono_runtime_object_init(object);
    return object;
}
} // namespace

TEST(ScriptingInvocation, TypedArgumentsReachTheMethod)
{
    ScriptingInvocation add(TargetClass(), "Add");
    add.arguments.AddInt(40);
    add.arguments.AddInt(2);
    ASSERT_TRUE(add.Check());
    MonoObject* sum = add.Invoke();
    // The result is a boxed int, and unboxing reads through the pointer, so null has to stop the
    // test first.
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(sum)), 42);

    ScriptingInvocation concat(TargetClass(), "Concat");
    concat.arguments.AddString("text");
    concat.arguments.AddBool(true);
    concat.arguments.AddFloat(1.5f);
    // One string shows the order and conversion of three argument kinds. 1.5 has an exact binary
    // form, so its text does not depend on rounding.
    EXPECT_EQ(ConvertScriptingStringToUtf8(reinterpret_cast<MonoString*>(concat.CheckAndInvoke())),
              "text:True:1.5");

    ScriptingInvocation count(TargetClass(), "CountOf");
    // The array is passed as a single argument, and CountOf answers its length of 3.
    count.arguments.AddArray(mono_array_new(mono_domain_get(), mono_get_int32_class(), 3));
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(count.CheckAndInvoke())), 3);
}

TEST(ScriptingInvocation, TrimmingPassesOnlyTheParametersTheHandlerTakes)
{
    ScriptingInvocation invocation(TargetMethod("OneParameter"));
    // OneParameter is an instance method, so Check needs a target as well as fitting arguments.
    invocation.target = NewFixtureObject("Target");
    invocation.arguments.AddInt(7);
    invocation.arguments.AddInt(8);
    EXPECT_FALSE(invocation.arguments.MatchesSignature(*invocation.method));
    // Arguments are dropped from the end: of 7 and 8 only 7 stays, the count goes from 2 to 1, and
    // lastValue then proves which one was passed.
    invocation.TrimArgumentsToSignature();
    EXPECT_EQ(invocation.arguments.Count(), 1);
    ASSERT_TRUE(invocation.Check());
    invocation.Invoke();
    EXPECT_EQ(StaticInt("lastValue"), 7);
}

TEST(ScriptingInvocation, ObjectArgumentsMustMatchTheParameterClass)
{
    struct Case
    {
        const char* name;
        MonoObject* argument;
        bool matches;
    };
    // A parameter accepts its own class, a subclass or null. A sibling shares only a base class
    // with it and is turned down.
    const Case cases[] = {
        {"same class", NewFixtureObject("Argument"), true},
        {"subclass", NewFixtureObject("DerivedArgument"), true},
        {"sibling class", NewFixtureObject("SiblingArgument"), false},
        {"null", nullptr, true},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // No target is set, because only the signature is compared here and the method is never
        // invoked.
        ScriptingInvocation invocation(TargetMethod("TakesArgument"));
        invocation.arguments.AddObject(row.argument);
        EXPECT_EQ(invocation.arguments.MatchesSignature(*invocation.method), row.matches);
    }
}

TEST(ScriptingInvocation, CheckRefusesCallsThatCannotBeMade)
{
    struct Case
    {
        const char* name;
        ScriptingMethodRecord* method;
        bool withTarget;
        const char* message;
    };
    // Each row breaks one precondition, and the texts are compared whole, so changing a message in
    // the runtime means changing it here too.
    const Case cases[] = {
        {"no method", nullptr, false, "Failed to call function because it was null"},
        {"instance method without object", TargetMethod("OneParameter"), false,
         "Failed to call instance function OneParameter because the no object was provided"},
        {"static method with object", TargetMethod("ReturnsTrue"), true,
         "Failed to call static function ReturnsTrue because an object was provided"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // A new capture for each row keeps the expected count of one entry independent of the rows
        // before it.
        LogCapture capture;
        ScriptingInvocation invocation(row.method);
        // The context has to come back as the instance ID of the log entry, which ties the message
        // to an object.
        invocation.logContext = 55;
        if (row.withTarget)
            invocation.target = NewFixtureObject("Target");
        // ReturnsTrue would give a boxed bool if it ran, so null shows that the call was stopped
        // and not just logged.
        EXPECT_EQ(invocation.CheckAndInvoke(), nullptr);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].message, row.message);
        EXPECT_EQ(capture.Entries()[0].instanceID, 55);
    }
}

TEST(ScriptingInvocation, ReturningBoolReadsTheBoxedResult)
{
    ScriptingExceptionPtr thrown = nullptr;
    EXPECT_TRUE(ScriptingInvocation(TargetMethod("ReturnsTrue")).InvokeReturningBool(thrown));
    // The boxed false is itself a non-null object, so this fails if the pointer is tested instead
    // of the value inside it.
    EXPECT_FALSE(ScriptingInvocation(TargetMethod("ReturnsFalse")).InvokeReturningBool(thrown));
    EXPECT_EQ(thrown, nullptr);
}

TEST(ScriptingInvocation, ExceptionIsOnlyStoredWhenLoggingIsOff)
{
    LogCapture capture;
    ScriptingInvocation invocation(GetTestMonoManager().GetMethodRegistry().FindMethod(
        FindFixtureClass("Invocations", "Thrower"), "Throw"));
    // With logging off the exception must reach the caller both through the out parameter and
    // through the invocation's own field, and the log must stay empty.
    invocation.logException = false;
    ScriptingExceptionPtr thrown = nullptr;
    EXPECT_EQ(invocation.InvokeWithException(thrown), nullptr);
    EXPECT_NE(thrown, nullptr);
    EXPECT_EQ(invocation.exception, thrown);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(ScriptingInvocation, AnEleventhArgumentIsRefused)
{
    LogCapture capture;
    InvocationArguments arguments;
    // Adding returns the new count, so the values 0 to 9 give 1 to 10.
    for (int i = 0; i < InvocationArguments::kMaxArguments; ++i)
        EXPECT_EQ(arguments.AddInt(i), i + 1);
    // The eleventh is dropped: the returned count stays at 10 and the refusal is logged.
    EXPECT_EQ(arguments.AddInt(10), 10);
    EXPECT_EQ(arguments.Count(), 10);
    EXPECT_TRUE(capture.Contains("at most 10 arguments"));
}

TEST(ScriptingStaticCalls, CallsByClassAndMethodName)
{
    MonoObject* answer = CallStaticMethodByClassName("EditorOnly", "Answer", nullptr);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(answer)), 42);

    // Created after the successful call, so the entries belong to the two failing calls below, in
    // the order they are made.
    LogCapture capture;
    EXPECT_EQ(CallStaticMethodByClassName("NoSuchClass", "Answer", nullptr), nullptr);
    EXPECT_EQ(CallStaticMethodByName(TargetClass(), "NoSuchMethod", nullptr), nullptr);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message,
              "Couldn't call method Answer because the class NoSuchClass or method couldn't be found.");
    EXPECT_EQ(entries[1].message,
              "Couldn't call method NoSuchMethod in class Target because it wasn't found.");
}

TEST(ScriptingStaticCalls, UnattachedThreadIsRefused)
{
    // Looked up on the test thread, which is attached to Mono, so that only the invocation itself
    // happens on the other thread.
    MonoMethod* method = TargetMethod("ReturnsTrue")->method;
    LogCapture capture;
    // A non-null marker, so that the null expected later can only come from the refused call.
    MonoObject* result = reinterpret_cast<MonoObject*>(1);
    // A plain std::thread is unknown to Mono until it is attached. Joining before the checks makes
    // its writes to result visible here.
    std::thread(
        [&]
        {
            ScriptingExceptionPtr thrown = nullptr;
            result = InvokeStaticMethod(method, nullptr, thrown);
        })
        .join();
    EXPECT_EQ(result, nullptr);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "Thread is not attached to scripting runtime");
    EXPECT_EQ(capture.Entries()[0].mode, 0x40001u);
}
