/*
 * Sends the hardware statistics form to a web server on this machine and reads back from the
 * server's request log what arrived. Preferences, command line, statistics settings and transport
 * are process-wide, so they are replaced before the send and put back at the end.
 */
#include "Runtime/Core/CommandLine/CommandLine.h"
#include "Runtime/Services/BoolPreferences.h"
#include "Runtime/Services/InMemoryPlayerPrefsStore.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "Runtime/Services/Web/HardwareStatistics.h"
#include "tests/Http/HttpTestSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <gtest/gtest.h>

TEST(HardwareStatsPost, TheServiceReceivesOneFormPost)
{
    ScopedTempFolder root;
    LoopbackWebServer server(root.Path());
    ASSERT_TRUE(server.IsRunning());
    InMemoryPlayerPrefsStore store;
    // The store lives on this stack frame, so the previous one must be back in place before the
    // test returns.
    PlayerPrefsStore* previousStore = PlayerPrefs::SetStore(&store);
    static const char* const kArguments[] = {"player"};
    SetupCommandLine(1, kArguments);
    GetHardwareStatsSettings().host = server.URL("");
    GetHardwareStatsSettings().salt = "test-salt-of-28-characters!!";

    HardwareStatsInput input;
    input.enableHWStatistics = true;
    input.bundleIdentifier = "org.example.game";
    WWW* holder = nullptr;
    ScopedCurlTransport transport;
    SendHardwareStats(input, holder);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(transport.PumpUntil([&] { return holder->IsDoneOrStreamReady(); }));
    EXPECT_EQ(holder->GetError(), nullptr);
    ReleaseHardwareStatsRequest(holder);

    const std::vector<std::string> log = server.GetRequestLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"method\": \"POST\", \"path\": \"/HWStats.cgi\""), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("[\"Content-Type\", \"application/x-www-form-urlencoded\"]"), std::string::npos);
    // The opening quote right before os= makes it the first field of the body; the ampersands
    // around appId below show that it has neighbours on both sides.
    EXPECT_NE(log[0].find("\"body\": \"os="), std::string::npos);
    EXPECT_NE(log[0].find("&appId=org.example.game&"), std::string::npos);
    EXPECT_TRUE(GetBoolPreference("StatsDone", false));

    GetHardwareStatsSettings() = HardwareStatsSettings();
    SetupCommandLine(0, nullptr);
    PlayerPrefs::SetStore(previousStore);
}
