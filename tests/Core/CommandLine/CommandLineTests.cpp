/*
 * Checks how options and their values are read back from an argument list. SetupCommandLine fills
 * state shared by the whole process, and the query functions read it, so each case sets the
 * arguments first and the test for the state without setup has to run before the others.
 */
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
    EXPECT_TRUE(GetCommandLineValues("audiokitdebuglevel").empty());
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
        std::vector<std::string> values; // of "audiokitdebuglevel"
    };
    const Row rows[] = {
        {"plain run", {"/app/player"}, true, "", {}},
        {"batch mode, any case", {"/app/player", "-BatchMode"}, false, "", {}},
        {"automated", {"/app/player", "-AUTOMATED"}, false, "", {}},
        {"two dashes is another option", {"/app/player", "--batchmode"}, true, "", {}},
        {"no dash is a value, not an option", {"/app/player", "batchmode"}, true, "", {}},
        {"value follows the option", {"p", "-audiokitdebuglevel", "3", "-batchmode"}, false, "3", {"3"}},
        {"values run to the next option",
         {"p", "-audiokitdebuglevel", "3", "x", "-y", "z"},
         true,
         "3",
         {"3", "x"}},
        {"next argument is an option", {"p", "-audiokitdebuglevel", "-audiokitprofiler"}, true, "", {}},
        {"option at the end", {"p", "-audiokitdebuglevel"}, true, "", {}},
        {"first occurrence counts",
         {"p", "-audiokitdebuglevel", "1", "-audiokitdebuglevel", "2"},
         true,
         "1",
         {"1"}},
        {"program path is an argument too", {"-batchmode"}, false, "", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Replaces what the row before had set, so no options carry over from one row to the next.
        SetupCommandLine(int(row.arguments.size()), row.arguments.data());
        EXPECT_EQ(IsInteractiveSession(), row.interactive);
        EXPECT_EQ(GetCommandLineValue("audiokitdebuglevel"), row.debugLevel);
        // The mixed-case name has to find the same values as the lower-case one above, so lookups
        // ignore case too.
        EXPECT_EQ(GetCommandLineValues("AudioKitDebugLevel"), row.values);
    }
    const char* arguments[] = {"p", "-audiokitprofiler"};
    SetupCommandLine(2, arguments);
    EXPECT_TRUE(HasCommandLineArgument("audiokitprofiler"));
    // A prefix of a given option is no match: the whole name has to agree.
    EXPECT_FALSE(HasCommandLineArgument("audiokit"));
    // An empty list clears the arguments set before, and the null array is fine with a count of 0.
    SetupCommandLine(0, nullptr);
    EXPECT_FALSE(HasCommandLineArgument("audiokitprofiler"));
}
} // namespace
