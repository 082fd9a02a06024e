// The player program's web requests against a loopback server of the test's own.
#include "tests/Support/LoopbackWebServer.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Matches the method and path as one piece of text, so it relies on the spacing and field order of
// the server's log lines. A line adds at most one to the count.
int CountHardwareStatsPosts(const LoopbackWebServer& server)
{
    int posts = 0;
    for (const std::string& line : server.GetRequestLog())
        if (line.find("\"method\": \"POST\", \"path\": \"/HWStats.cgi\"") != std::string::npos)
            ++posts;
    return posts;
}
} // namespace

TEST(PlayerWeb, TheHardwareReportGoesOutOncePerInstallationWhenItsSettingsAreGiven)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    folder.WriteFile("salt", "test-salt-of-28-characters!!\n");
    ScopedTempFolder root;
    LoopbackWebServer server(root.Path());
    ASSERT_TRUE(server.IsRunning());
    // Both reporting runs below extend these arguments and so share one home, which makes them the
    // same installation.
    const std::vector<std::string> base = {"--bundle",   folder.Path(), "--home", folder.Join("Home"),
                                           "--null-gfx", "--frames",    "120"};

    ProcessResult unset = RunPlayer(base);
    EXPECT_EQ(unset.status, 0) << unset.output;
    // Without the report's settings nothing is posted, so the log starts from zero for the runs
    // that follow.
    EXPECT_EQ(CountHardwareStatsPosts(server), 0);

    std::vector<std::string> reporting = base;
    reporting.insert(reporting.end(),
                     {"--hwstats-host", server.URL(""), "--hwstats-salt-file", folder.Join("salt")});
    // The server's log covers all runs so far: a count of 1 after each pass means one post from
    // the first and none from the second.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        ProcessResult result = RunPlayer(reporting);
        EXPECT_EQ(result.status, 0) << result.output;
        // The second run finds the report sent and stays quiet.
        EXPECT_EQ(CountHardwareStatsPosts(server), 1);
    }
    const std::string salt = folder.Join("salt");
    // Only the file named salt was written, so this path names none, and the player is expected to
    // end with status 2.
    ProcessResult missingSalt =
        RunPlayer({"--hwstats-host", server.URL(""), "--hwstats-salt-file", salt + ".none"});
    EXPECT_EQ(missingSalt.status, 2);
}
