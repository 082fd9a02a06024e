// A web request of a headless run against a loopback server that answers slowly: the answer
// reaches the script on the frame after the request, however long the server took.
#include "tests/ManagedServices/Player/ServicePlayerSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <gtest/gtest.h>

TEST(WebAnswerPlayer, ASlowAnswerReachesTheScriptOnTheFrameAfterItsRequest)
{
    TempFolder folder;
    ScopedTempFolder root("vorna-slow");
    LoopbackWebServer server(root.Path());
    ASSERT_TRUE(server.IsRunning());
    BuildServiceBundle(folder, "SlowAnswer");
    for (const char* delay : {"0", "300", "1500"})
    {
        SCOPED_TRACE(delay);
        const std::string url = server.URL("/slow?ms=") + delay;
        ScopedEnvironment environment({{"VORNA_TEST_SLOW_URL", url.c_str()}});
        const ProcessResult run = RunScenario(folder);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("answer [ok] after 1 frames"), std::string::npos) << run.output;
    }
}
