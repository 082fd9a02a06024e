#include "Runtime/Core/CommandLine/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs first in its own process under ctest, before anything has set the arguments up.
TEST(CommandLine, WithoutSetupNothingIsSeen)
{
    EXPECT_FALSE(HasCommandLineArgument("batchmode"));
    EXPECT_TRUE(GetCommandLineValues("fmoddebuglevel").empty());
    EXPECT_TRUE(IsInteractiveSession());
}

TEST(CommandLine, OptionsAndValues)
{
    struct Row
    {
        const char* name;
        std::vector<const char*> arguments;
        bool interactive;
        std::string debugLevel;
        std::vector<std::string> values; // of "fmoddebuglevel"
    };
    const Row rows[] = {
        {"plain run", {"/app/player"}, true, "", {}},
        {"batch mode, any case", {"/app/player", "-BatchMode"}, false, "", {}},
        {"automated", {"/app/player", "-AUTOMATED"}, false, "", {}},
        {"two dashes is another option", {"/app/player", "--batchmode"}, true, "", {}},
        {"no dash is a value, not an option", {"/app/player", "batchmode"}, true, "", {}},
        {"value follows the option", {"p", "-fmoddebuglevel", "3", "-batchmode"}, false, "3", {"3"}},
        {"values run to the next option",
         {"p", "-fmoddebuglevel", "3", "x", "-y", "z"},
         true,
         "3",
         {"3", "x"}},
        {"next argument is an option", {"p", "-fmoddebuglevel", "-fmodprofiler"}, true, "", {}},
        {"option at the end", {"p", "-fmoddebuglevel"}, true, "", {}},
        {"first occurrence counts", {"p", "-fmoddebuglevel", "1", "-fmoddebuglevel", "2"}, true, "1", {"1"}},
        {"program path is an argument too", {"-batchmode"}, false, "", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SetupCommandLine(int(row.arguments.size()), row.arguments.data());
        EXPECT_EQ(IsInteractiveSession(), row.interactive);
        EXPECT_EQ(GetCommandLineValue("fmoddebuglevel"), row.debugLevel);
        EXPECT_EQ(GetCommandLineValues("FmodDebugLevel"), row.values);
    }
    const char* arguments[] = {"p", "-fmodprofiler"};
    SetupCommandLine(2, arguments);
    EXPECT_TRUE(HasCommandLineArgument("fmodprofiler"));
    EXPECT_FALSE(HasCommandLineArgument("fmod"));
    SetupCommandLine(0, nullptr);
    EXPECT_FALSE(HasCommandLineArgument("fmodprofiler"));
}
} // namespace
