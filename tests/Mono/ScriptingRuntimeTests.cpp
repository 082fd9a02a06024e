#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <cstring>

namespace
{
bool Logged(const std::vector<LogCapture::Entry>& entries, const std::string& text)
{
    for (const LogCapture::Entry& entry : entries)
    {
        if (entry.message.find(text) != std::string::npos)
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
    size_t position = 0;
    for (const std::string& line : expectedInOrder)
    {
        SCOPED_TRACE(line);
        const size_t found = console.find(line, position);
        ASSERT_NE(found, std::string::npos) << console;
        position = found + line.size();
    }
    // "%6.3f": six characters, three decimals.
    const size_t seconds = console.find("- Completed reload, in ") + strlen("- Completed reload, in ");
    const std::string elapsed = console.substr(seconds, 6);
    EXPECT_EQ(console.compare(seconds + 6, 9, " seconds\n"), 0) << console.substr(seconds);
    EXPECT_EQ(elapsed.find_first_not_of(" 0123456789."), std::string::npos) << elapsed;
    EXPECT_EQ(elapsed[2], '.') << elapsed;
    EXPECT_NE(console.find("Platform assembly: " + managed + "/VornaEngine.dll (this message is harmless)\n"),
              std::string::npos);
}

TEST(ScriptingRuntime, MissingCommonClassesAreReportedAndPresentOnesFilled)
{
    const ScriptingTestStartup& startup = GetScriptingTestStartup();
    MonoManager& manager = GetTestMonoManager();
    const CommonScriptingClasses& common = manager.GetCommonClasses();
    EXPECT_NE(common.Class(kCommonClassMonoBehaviour), nullptr);
    EXPECT_NE(common.Class(kCommonClassEnum), nullptr);
    EXPECT_NE(common.Class(kCommonClassSingleArray), nullptr);
    EXPECT_NE(common.Method(kCommonMethodStackTraceUtility_PostprocessStacktrace), nullptr);
    EXPECT_NE(common.Method(kCommonMethodIEnumerator_MoveNext), nullptr);
    EXPECT_EQ(common.entries[100], nullptr);

    // Classes the engine assembly does not hold yet each leave one line.
    EXPECT_TRUE(Logged(startup.entries, "Unable to find type [VornaEngine.dll]VornaEngine.Vector3"));
    EXPECT_TRUE(Logged(startup.entries, "Unable to find method InvokeMember in [VornaEngine.dll]VornaEngine.SetupCoroutine"));
    EXPECT_FALSE(Logged(startup.entries, "VornaEngine.MonoBehaviour"));
    EXPECT_FALSE(Logged(startup.entries, "Mono Class HideInInspector"));
    // Optional entries stay silent.
    EXPECT_FALSE(Logged(startup.entries, "RaycastHit"));
    EXPECT_TRUE(Logged(startup.entries, "Couldn't call method RegisterUECatcher because the class UnhandledExceptionHandler or method couldn't be found."));
}

TEST(ScriptingRuntime, UnregisteredInternalCallsAreFoundByName)
{
    EXPECT_EQ(FindUnregisteredInternalCalls(GetTestMonoManager().GetAssemblyImage(2)),
              std::vector<std::string>{"VornaTests.Unbound::Missing"});
}
