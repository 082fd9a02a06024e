/*
 * Checks how managed exceptions become log entries and how their stack traces are rewritten. Some
 * tests invoke methods of a throwing fixture class and inspect what a LogCapture collected, so the
 * capture has to exist before the logging call under test. The others feed hand-written traces to
 * the frame finder and the postprocessor, one table row per case. Expected line numbers are looked
 * up in the fixture's source at run time, so they follow edits to it.
 */
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{
// Gives the 1-based number of the first line containing the text, or -1 if no line has it or the
// file can't be opened. The first match counts, so the text must not appear earlier in the source
// than the line meant.
int LineOf(const std::string& relativeSource, const std::string& text)
{
    std::ifstream file(std::string(VORNA_MONO_TEST_SOURCE) + "/" + relativeSource);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        if (line.find(text) != std::string::npos)
            return number;
    }
    return -1;
}

ScriptingMethodRecord* ThrowerMethod(const char* name)
{
    return GetTestMonoManager().GetMethodRegistry().FindMethod(FindFixtureClass("Invocations", "Thrower"),
                                                               name);
}

// The folder the C# was compiled from (this file's folder is tests/Mono below it).
std::string SourceRoot()
{
    // Cuts ten characters and keeps the slash before them: "/src/tests/Mono" becomes "/src/". This
    // relies on the macro ending in exactly "tests/Mono", without a trailing slash.
    std::string root = VORNA_MONO_TEST_SOURCE;
    return root.substr(0, root.size() - std::string("tests/Mono").size());
}

std::string Postprocess(const std::string& raw)
{
    // The initial text would show up in the comparison if the call left its output untouched.
    std::string out = "unchanged";
    PostprocessStackTrace(raw.c_str(), out);
    return out;
}
} // namespace

TEST(ScriptingExceptionReport, UncaughtExceptionIsLoggedWithItsFileAndLine)
{
    LogCapture capture;
    ScriptingInvocation invocation(ThrowerMethod("Throw"));
    // Comes back as the entry's instanceID below.
    invocation.logContext = 1234;
    // A throwing method yields a null result, and the exception stays available on the invocation
    // after it was logged.
    EXPECT_EQ(invocation.Invoke(), nullptr);
    EXPECT_NE(invocation.exception, nullptr);

    const auto entries = capture.Entries();
    // Fatal on purpose, since the next line indexes the first entry.
    ASSERT_EQ(entries.size(), 1u);
    const LogCapture::Entry& entry = entries[0];
    EXPECT_EQ(entry.message, "InvalidOperationException: thrown on purpose");
    EXPECT_EQ(entry.type, kLogTypeException);
    EXPECT_EQ(entry.mode, 0x20104u);
    EXPECT_EQ(entry.instanceID, 1234);
    EXPECT_EQ(entry.file, "tests/Mono/Fixtures/Scripts/Invocations.cs");
    EXPECT_EQ(entry.line, LineOf("Fixtures/Scripts/Invocations.cs", "thrown on purpose"));
    // The searched text stops at the colon before the line number, which the check above already
    // covers.
    EXPECT_NE(
        entry.stackTrace.find("Invocations.Thrower.Throw () (at tests/Mono/Fixtures/Scripts/Invocations.cs:"),
        std::string::npos)
        << entry.stackTrace;
}

TEST(ScriptingExceptionReport, NestedExceptionReportsTheInnermostMessage)
{
    LogCapture capture;
    ScriptingInvocation invocation(ThrowerMethod("ThrowNested"));
    invocation.Invoke();
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "InvalidOperationException: thrown on purpose");
    // The outer exception is missing from the message but stays visible in the trace as a rethrow
    // line.
    EXPECT_NE(entries[0].stackTrace.find("Rethrow as ArgumentException: outer"), std::string::npos);
    // The reported location is that of the inner throw, the same source line as in the uncaught
    // case above.
    EXPECT_EQ(entries[0].line, LineOf("Fixtures/Scripts/Invocations.cs", "thrown on purpose"))
        << entries[0].stackTrace;
}

TEST(ScriptingExceptionReport, PrefixGoesBeforeTheMessage)
{
    ScriptingInvocation invocation(ThrowerMethod("Throw"));
    // Keeps Invoke from logging, so that the explicit call below makes the only entry. The capture
    // also starts after the invocation.
    invocation.logException = false;
    invocation.Invoke();
    LogCapture capture;
    LogScriptingException(reinterpret_cast<MonoObject*>(invocation.exception), 7, "While testing: ");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "While testing: InvalidOperationException: thrown on purpose");
    EXPECT_EQ(capture.Entries()[0].instanceID, 7);
}

TEST(ScriptingExceptionReport, FirstUserStackFrame)
{
    const std::string data = GetCurrentDirectoryPath();
    struct Case
    {
        const char* name;
        std::string trace;
        // Tells whether an engine frame came before the answer, not whether a user frame was
        // found: it is false when the very first located frame is a user one, and also when no
        // frame has a location.
        bool result;
        std::string file;
        int line;
    };
    // Relative paths and paths inside the current directory count as user code, while "/engine/"
    // lies outside. With engine frames only, the first one is the fallback, so the last row
    // expects E.cs:3 and not F.cs:9.
    const Case cases[] = {
        {"no location", "A:B()\n", false, "untouched", -5},
        {"user script first", "A:B() (at Assets/Game.cs:12)\nC:D() (at /engine/E.cs:3)\n", false,
         "Assets/Game.cs", 12},
        {"backslashes", "A:B() (at Assets\\Sub\\Game.cs:7)\n", false, "Assets/Sub/Game.cs", 7},
        {"inside the current directory", "A:B() (at " + data + "/Game.cs:4)\n", false, data + "/Game.cs", 4},
        {"engine frame, then user frame",
         "A:B() (at /engine/E.cs:3)\nC:D() (at /engine/F.cs:9)\nG:H() (at Assets/Game.cs:21)\n", true,
         "Assets/Game.cs", 21},
        {"only engine frames", "A:B() (at /engine/E.cs:3)\nC:D() (at /engine/F.cs:9)\n", true, "/engine/E.cs",
         3},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // File and line start with values that no trace contains, so the row without a location
        // can prove that neither was written.
        std::string file = "untouched";
        int line = -5;
        EXPECT_EQ(FindFirstUserStackFrame(row.trace, line, file), row.result);
        EXPECT_EQ(file, row.file);
        EXPECT_EQ(line, row.line);
    }
}

TEST(ScriptingExceptionReport, PostprocessRewritesRuntimeFramesIntoTheEngineForm)
{
    struct Case
    {
        const char* name;
        std::string raw;
        std::string expected;
    };
    // Each kept frame loses its "at" and its bracketed offset, and "in path:line" becomes "(at
    // path:line)". A location in angle brackets names no source file, so nothing replaces it. In
    // the system row A.B and C.D form one run, of which only "System.C.D" remains. Rows end with
    // and without a space before the newline, and both forms have to parse.
    const Case cases[] = {
        {"frame with symbols",
         "  at Game.Player.Jump (System.Int32 height) [0x0000c] in /abs/Player.cs:12 \n",
         "Game.Player.Jump (System.Int32 height) (at /abs/Player.cs:12)\n"},
        {"frame without symbols", "  at Game.Player.Jump () [0x00000] in <0123456789abcdef>:0 \n",
         "Game.Player.Jump ()\n"},
        {"source root cut",
         "  at Game.Player.Jump () [0x00001] in " + SourceRoot() + "Managed/Game/Player.cs:3 \n",
         "Game.Player.Jump () (at Managed/Game/Player.cs:3)\n"},
        {"run of system frames keeps the last, cut at its arguments",
         "  at System.A.B (System.Int32 x) [0x0] in <m>:0 \n  at System.C.D (System.String s) [0x0] in <m>:0 "
         "\n"
         "  at Game.E.F () [0x00002] in /abs/E.cs:8 \n",
         "System.C.D\nGame.E.F () (at /abs/E.cs:8)\n"},
        {"runtime wrappers and separators dropped",
         "  at (wrapper managed-to-native) Game.N.M () [0x0] in <m>:0\n--- End of inner exception stack "
         "trace ---\n"
         "  at Game.E.F () [0x00002] in /abs/E.cs:8\n",
         "Game.E.F () (at /abs/E.cs:8)\n"},
        {"backslashes", "  at Game.E.F () [0x00002] in C:\\src\\E.cs:8\n",
         "Game.E.F () (at C:/src/E.cs:8)\n"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Postprocess(row.raw), row.expected);
    }
}

TEST(ScriptingExceptionReport, PostprocessOfNullIsEmpty)
{
    // Goes through the managed method because the Postprocess helper takes a std::string and can't
    // pass null.
    ScriptingMethodRecord* postprocess =
        GetTestMonoManager().GetCommonClasses().Method(kCommonMethodStackTraceUtility_PostprocessStacktrace);
    ASSERT_NE(postprocess, nullptr);
    MonoBoolean strip = 1;
    // mono_runtime_invoke expects reference arguments as the object pointer itself, here a null
    // string, and value types by address.
    void* args[] = {nullptr, &strip};
    MonoObject* thrown = nullptr;
    MonoObject* result = mono_runtime_invoke(postprocess->method, nullptr, args, &thrown);
    // Checked before the result is used, because a result means nothing once the call has thrown.
    ASSERT_EQ(thrown, nullptr);
    EXPECT_EQ(ConvertScriptingStringToUtf8(reinterpret_cast<MonoString*>(result)), "");
}
