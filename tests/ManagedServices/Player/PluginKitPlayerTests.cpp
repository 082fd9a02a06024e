// The plug-in manager base and its main-thread services in the built player.
#include "tests/ManagedServices/Player/PluginPlayerSupport.h"
#include "tests/ManagedServices/Player/ServicePlayerSupport.h"

#include <gtest/gtest.h>
#include <sstream>

#include <sys/stat.h>

TEST(PluginKitPlayer, ManagersLiveOncePerTypeAndEventsReachEveryLiveHandler)
{
    TempFolder folder;
    BuildServiceBundle(folder, "ManagerKit");
    ProcessResult run = RunScenario(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output,
                  {
                      "managers 1 named LoopbackPluginManager under Tavrix.PluginHost awakened 1\n",
                      "made again True awakened 2\n",
                      "The plug-in manager System.String could not be made",
                      "manager answered by name\n",
                      "The event handler OnEvent belongs to an object that no longer exists",
                      "a failing handler",
                      "third handler called\n",
                      "handler got an argument\n",
                      "logging no text\n",
                      "[1, 2]\n",
                  });
    ExpectInOrder(run.output, {"queued action ran\n", "action queued by an action ran 1 frame later\n"});
    EXPECT_NE(run.output.find("action from a worker thread ran\n"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"coroutine on the host ran\n",
                               "after load: manager True host True coroutine host True dispatcher True\n",
                               "kit checked\n"});
    EXPECT_EQ(run.output.find("destroyed listener called"), std::string::npos) << run.output;
    // Between the two, the object logger's line for no text is empty: nothing but the log's own
    // location lines.
    const size_t from = run.output.find("logging no text\n");
    const size_t to = run.output.find("[1, 2]\n", from);
    ASSERT_NE(to, std::string::npos) << run.output;
    const std::string between = run.output.substr(from, to - from);
    EXPECT_EQ(LinesWith(between, "(Filename:").size(), 2u) << between;
    std::istringstream lines(between.substr(between.find('\n')));
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.find_first_not_of(' ') == std::string::npos || line.rfind("(Filename:", 0) == 0)
            << between;
}

// The service settings file is read by the scripts and by the plug-ins only when it is a regular
// file: a FIFO held the player before its first frame and /dev/zero aborted it, where now each
// says so and the run goes on without the file's settings.
TEST(PluginKitPlayer, ASettingsFileThatIsNotARegularFileIsSetAside)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0600), 0);
    folder.WriteFile("settings.json", R"({"VORNA_TEST_FROM_FILE": "from the file"})");
    BuildServiceBundle(folder, "SettingsFileScenario");
    const struct
    {
        std::string path;
        const char* setting;
        bool refused;
    } rows[] = {
        {folder.Join("settings.json"), "setting from the file\n", false},
        {folder.Join("fifo"), "setting none\n", true},
        {"/dev/zero", "setting none\n", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.path);
        ScopedEnvironment environment({{"VORNA_SERVICE_SETTINGS", row.path.c_str()}});
        ProcessResult run = RunScenario(folder);
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectInOrder(run.output, {row.setting, "language ", "settings read\n"});
        const std::string refusal = "The service settings file " + row.path + " is not a regular file";
        EXPECT_EQ(run.output.find(refusal + "; it is not used.") != std::string::npos, row.refused)
            << run.output;
        EXPECT_EQ(run.output.find(refusal + "; the plug-ins do not use it") != std::string::npos, row.refused)
            << run.output;
    }
}
