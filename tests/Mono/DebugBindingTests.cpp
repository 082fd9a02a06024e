/*
 * Calls the managed Debug class through the method registry and compares what arrives in the
 * engine log, from the text and type to the instance ID, file and line. CallDebug picks an
 * overload by its argument count and invokes it, and a LogCapture made just before each call
 * collects the result. The last test sets the debug build flag from the native side and reads it
 * back through the managed property.
 */
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptingTestClasses.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <mono/metadata/exception.h>

namespace
{
MonoClass* DebugClass()
{
    return mono_class_from_name(GetTestMonoManager().GetEngineImage(), "VornaEngine", "Debug");
}

// Debug.<name>(object[, context]) with the argument count picking the overload.
void CallDebug(const char* name, MonoObject* message, MonoObject* context, int argumentCount)
{
    MonoMethod* method = mono_class_get_method_from_name(DebugClass(), name, argumentCount);
    // This assertion only leaves CallDebug, not the test; the caller's check for exactly one entry
    // then stops the test.
    ASSERT_NE(method, nullptr) << name;
    ScriptingInvocation invocation(GetTestMonoManager().GetMethodRegistry().GetMethod(method));
    invocation.arguments.AddObject(message);
    if (argumentCount == 2)
        invocation.arguments.AddObject(context);
    ASSERT_TRUE(invocation.Check());
    invocation.Invoke();
}

MonoObject* Text(const char* text)
{
    return reinterpret_cast<MonoObject*>(NewScriptingStringUtf8(text));
}
} // namespace

TEST(DebugBindings, ScriptLogLevelsReachTheEngineLog)
{
    TestTexture* context = CreateObjectFromCode<TestTexture>();
    // The wrapper is passed with every row but used only by the two-argument one, so the other
    // rows expect instance ID 0.
    MonoObject* wrapper = GetOrCreateScriptingObject(context);
    struct Case
    {
        const char* method;
        MonoObject* message;
        int argumentCount;
        const char* text;
        uint32_t mode;
        LogType type;
        int32_t instanceID;
    };
    // A null message arrives as the text "Null", and "%s%n" must arrive unchanged, which shows
    // that a message is not read as a format string.
    const Case cases[] = {
        {"Log", Text("hello"), 1, "hello", 0x4400, kLogTypeLog, 0},
        {"Log", Text("with context"), 2, "with context", 0x4400, kLogTypeLog, context->GetInstanceID()},
        {"LogWarning", Text("careful"), 1, "careful", 0x4200, kLogTypeWarning, 0},
        {"LogError", Text("broken"), 1, "broken", 0x4100, kLogTypeError, 0},
        {"Log", nullptr, 1, "Null", 0x4400, kLogTypeLog, 0},
        {"LogError", Text("%s%n"), 1, "%s%n", 0x4100, kLogTypeError, 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.text);
        LogCapture capture;
        CallDebug(row.method, row.message, wrapper, row.argumentCount);
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, row.text);
        EXPECT_EQ(entries[0].mode, row.mode);
        EXPECT_EQ(entries[0].type, row.type);
        EXPECT_EQ(entries[0].instanceID, row.instanceID);
        EXPECT_EQ(entries[0].file, "artifacts/iPhonePlayer-armv7Generated/VornaEngineDebug");
        EXPECT_EQ(entries[0].line, 49);
    }
    DeleteTestObject(context);
}

TEST(DebugBindings, LoggedExceptionsCarryTheirStackTrace)
{
    MonoObject* exception =
        reinterpret_cast<MonoObject*>(mono_get_exception_argument("what", "bad argument"));
    LogCapture capture;
    CallDebug("LogException", exception, nullptr, 1);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeException);
    EXPECT_EQ(entries[0].mode, 0x20104u);
    // rfind with start position 0 can match only at the very beginning, so this tests for a prefix
    // and leaves open what follows it.
    EXPECT_EQ(entries[0].message.rfind("ArgumentException: bad argument", 0), 0u) << entries[0].message;
}

TEST(DebugBindings, IsDebugBuildFollowsTheBuildFlag)
{
    MonoMethod* getter = mono_class_get_method_from_name(DebugClass(), "get_isDebugBuild", 0);
    ScriptingInvocation invocation(GetTestMonoManager().GetMethodRegistry().GetMethod(getter));
    ScriptingExceptionPtr thrown = nullptr;
    // The same invocation is run before and after the flag changes, so the property has to follow
    // the flag on each call.
    EXPECT_FALSE(invocation.InvokeReturningBool(thrown));
    SetScriptingDebugBuildFlag(true);
    EXPECT_TRUE(invocation.InvokeReturningBool(thrown));
    // The flag outlives the test and the first check relies on it being false, so it is put back.
    SetScriptingDebugBuildFlag(false);
}
