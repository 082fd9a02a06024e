/*
 * Checks what the runtime printed and logged while the test environment brought it up, which
 * internal calls have no native registration, and how shutdown behaves. The startup tests start
 * nothing themselves: they read the console text and log entries recorded during the single start,
 * so they do not depend on each other's order. Shutdown runs in a child process, because it would
 * take away the runtime that the other tests share.
 */
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Matches part of a message, which suits checks that a name turns up in no entry at all.
bool Logged(const std::vector<LogCapture::Entry>& entries, const std::string& text)
{
    for (const LogCapture::Entry& entry : entries)
    {
        if (entry.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}
// Needs the whole message to be equal, so an entry about a class whose name merely begins with the
// wanted one cannot stand in for it.
bool LoggedExactly(const std::vector<LogCapture::Entry>& entries, const std::string& text)
{
    for (const LogCapture::Entry& entry : entries)
    {
        if (entry.message == text)
            return true;
    }
    return false;
}
} // namespace

TEST(ScriptingRuntime, StartupPrintsPathsAndReloadLines)
{
    const ScriptingTestStartup& startup = GetScriptingTestStartup();
    const std::string managed = GetScriptingTestDataFolder() + "/Managed";
    EXPECT_EQ(startup.reloadResult, MonoManager::kReloadSucceeded);

    const std::string& console = startup.console;
    const std::vector<std::string> expectedInOrder = {
        "Mono path[0] = '" + managed + "'\n",
        "Mono config path = '" + managed + "'\n",
        "Begin MonoManager ReloadAssembly\n",
        "Loading " + managed + "/VornaEngine.dll into Vorna Child Domain\n",
        "Loading " + managed + "/VornaTests.Scripts.dll into Vorna Child Domain\n",
        "- Completed reload, in ",
    };
    // Each search begins where the last match ended, so the lines must appear in this order,
    // though other output may lie between them. The last one is only a prefix, as the time after
    // it varies.
    size_t position = 0;
    for (const std::string& line : expectedInOrder)
    {
        SCOPED_TRACE(line);
        const size_t found = console.find(line, position);
        // Has to stop the test: adding a length to npos would wrap round to a meaningless
        // position.
        ASSERT_NE(found, std::string::npos) << console;
        position = found + line.size();
    }
    // "%6.3f": six characters, three decimals.
    const size_t seconds = console.find("- Completed reload, in ") + strlen("- Completed reload, in ");
    // Holds for times below 100 seconds: 0.123 prints as a space and 0.123, and 12.345 fills the
    // field, so the point is at index 2 both times. From 100 seconds on the number takes seven
    // characters and the checks below fail.
    const std::string elapsed = console.substr(seconds, 6);
    EXPECT_EQ(console.compare(seconds + 6, 9, " seconds\n"), 0) << console.substr(seconds);
    EXPECT_EQ(elapsed.find_first_not_of(" 0123456789."), std::string::npos) << elapsed;
    EXPECT_EQ(elapsed[2], '.') << elapsed;
    // Searched from the beginning of the text, so its place among the lines above is left open.
    EXPECT_NE(console.find("Platform assembly: " + managed + "/VornaEngine.dll (this message is harmless)\n"),
              std::string::npos);
}

TEST(ScriptingRuntime, EachMissingRequiredCommonClassIsReported)
{
    const ScriptingTestStartup& startup = GetScriptingTestStartup();
    const CommonScriptingClasses& common = GetTestMonoManager().GetCommonClasses();
    EXPECT_NE(common.Class(kCommonClassMonoBehaviour), nullptr);
    EXPECT_NE(common.Class(kCommonClassEnum), nullptr);
    EXPECT_NE(common.Class(kCommonClassSingleArray), nullptr);
    EXPECT_NE(common.Method(kCommonMethodStackTraceUtility_PostprocessStacktrace), nullptr);
    EXPECT_NE(common.Method(kCommonMethodIEnumerator_MoveNext), nullptr);
    EXPECT_EQ(common.entries[100], nullptr);

    // Goes through the whole description table, so an entry added there is checked here without
    // further work if it has one of the lookup kinds below.
    for (int i = 0; i < kCommonScriptingClassDescriptionCount; ++i)
    {
        const CommonScriptingClassDescription& entry = kCommonScriptingClassDescriptions[i];
        SCOPED_TRACE(entry.className);
        // rfind from position 0 can match only at the very start, which makes it a prefix test:
        // System.Collections gives mscorlib.dll, VornaEngine gives VornaEngine.dll.
        const std::string assembly =
            std::string(entry.nameSpace).rfind("System", 0) == 0 ? "mscorlib.dll" : "VornaEngine.dll";
        // Comparing the log with this flag works in both directions: an absent entry must have
        // been reported, and one that was found must not have been.
        const bool missing = common.entries[entry.index] == nullptr;
        const std::string name = std::string(entry.nameSpace) + "." + entry.className;
        // A required entry that is missing logs one error of its own; the engine assembly holds
        // them all.
        switch (entry.lookup)
        {
        case kCommonLookupRequiredClass:
            EXPECT_EQ(LoggedExactly(startup.entries, "Unable to find type [" + assembly + "]" + name),
                      missing);
            EXPECT_FALSE(missing);
            break;
        // Unlike the two required kinds, absence alone does not fail the test here, as long as it
        // was logged. The message carries the bare class name, without namespace or assembly.
        case kCommonLookupEngineImageClass:
            EXPECT_EQ(LoggedExactly(startup.entries, std::string("Mono Class ") + entry.className +
                                                         " couldn't be found! This might lead to random "
                                                         "crashes later on!"),
                      missing);
            break;
        case kCommonLookupRequiredMethod:
            EXPECT_EQ(LoggedExactly(startup.entries, std::string("Unable to find method ") +
                                                         entry.methodName + " in [" + assembly + "]" + name),
                      missing);
            EXPECT_FALSE(missing);
            break;
        // For the other lookup kinds neither presence nor a message is checked.
        default:
            break;
        }
    }
    EXPECT_FALSE(Logged(startup.entries, "RaycastHit"));
    // The engine assembly's catcher of unhandled exceptions was found and called.
    EXPECT_FALSE(Logged(startup.entries, "RegisterUECatcher"));
}

TEST(ScriptingRuntime, EngineInternalCallsWithoutARegistrationAreReportedByName)
{
    const std::vector<std::string> missing =
        FindUnregisteredInternalCalls(GetTestMonoManager().GetEngineImage());
    // An empty list passes; each name that is in it must have been logged at startup in exactly
    // this form.
    for (const std::string& name : missing)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(
            LoggedExactly(GetScriptingTestStartup().entries,
                          "Internal call " + name + " of VornaEngine.dll has no native registration"));
        // rfind gives 0 only when the name starts with the prefix, so this fails as soon as one
        // internal call of Debug or TextAsset lacks its native function.
        EXPECT_NE(name.rfind("VornaEngine.Debug::", 0), 0u);
        EXPECT_NE(name.rfind("VornaEngine.TextAsset::", 0), 0u);
    }
}

TEST(ScriptingRuntime, UnregisteredInternalCallsAreFoundByName)
{
    // Index 2 is the script assembly, by its position in the environment's name list. The whole
    // list is compared, so a second unregistered call in that assembly would fail the test too.
    EXPECT_EQ(FindUnregisteredInternalCalls(GetTestMonoManager().GetAssemblyImage(2)),
              std::vector<std::string>{"VornaTests.Unbound::Missing"});
}

// In a process of its own: the runtime cannot start again after shutdown.
TEST(ScriptingRuntimeDeathTest, ShutdownTakesTheRuntimeDown)
{
    // This style runs the test binary again for the child instead of only forking, so the child
    // goes through the environment's SetUp and has a runtime of its own to shut down.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 only if the runtime says it is down, the root
    // domain is null and the second start returned false. Leaving through _Exit skips static
    // destructors and exit handlers, which would otherwise run with the runtime gone.
    EXPECT_EXIT(
        {
            ShutdownScriptingRuntime();
            const bool down = !IsScriptingRuntimeRunning() && GetScriptingRootDomain() == nullptr;
            // A second start is refused rather than crashing.
            const bool refused = !StartScriptingRuntime({GetScriptingTestDataFolder() + "/Managed"}, "");
            std::_Exit(down && refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
