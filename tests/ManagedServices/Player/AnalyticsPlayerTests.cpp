// The analytics client and tracker in the built player, against the loopback collector: the hits
// it receives, what waits in the offline cache, and how the connectivity monitor answers the
// collector's failures. No hit leaves 127.0.0.1.
#include "tests/ManagedServices/Player/LoopbackCollector.h"
#include "tests/ManagedServices/Player/ServicePlayerSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace
{
// Runs scripted scenarios in the player and checks them against three records: the lines a
// scenario prints, the requests the collector logged and the cache file on disk. Each test starts
// the collector first, because its URL goes into the environment the player runs under, and builds
// one scenario bundle in a temporary folder. Runs that share the folder share its home, so the
// cache, the client ID and the opt-out carry over from one run to the next. The helpers split a
// request body into parameters, so that the tests can tell probes, live hits and replayed hits
// apart.
const char* const kCacheFile = "Home/Documents/AnalyticsCache.txt";

// The 30 events of the device report, in the order they are sent.
const char* const kDeviceReport[] = {
    "ScreenDpi",
    "CurrentResolution",
    "ScreenSize",
    "OperatingSystem",
    "ProcessorType",
    "ProcessorCount",
    "SystemMemory",
    "GraphicsMemory",
    "GraphicsDeviceName",
    "GraphicsDeviceVendor",
    "GraphicsDeviceId",
    "GraphicsDeviceVendorId",
    "GraphicsDeviceVersion",
    "GraphicsShaderLevel",
    "GraphicsPixelFillrate",
    "DeviceType",
    "MaxTextureSize",
    "Supports3DTextures",
    "SupportsComputeShaders",
    "SupportsInstancing",
    "NpotSupport",
    "SupportsShadows",
    "SupportsRenderTextures",
    "SupportedRenderTargetCount",
    "DeviceModel",
    "SupportsAccelerometer",
    "SupportsGyroscope",
    "SupportsLocationService",
    "SupportsVibration",
    "SupportsImageEffects",
};

// The start-up screen view is a screenview too, so the hit type alone would not single out a
// probe; ni=1 does.
bool IsProbe(const CollectedRequest& request)
{
    return QueryValue(request.body, "t") == "screenview" && QueryValue(request.body, "ni") == "1";
}

// Empty text fails, although it holds no wrong character. The second argument replaces the
// accepted set: "640x960" passes with "0123456789x" and fails with the default.
bool IsDigits(const std::string& text, const char* digits = "0123456789")
{
    return !text.empty() && text.find_first_not_of(digits) == std::string::npos;
}

// The parameter names of a body, in order.
std::vector<std::string> Keys(const std::string& body)
{
    std::vector<std::string> keys;
    // The bound is <= so that the text after the last '&' is always read, even when it is empty.
    // "a=1&b" has 5 characters: it gives "a" from 0 and "b" from 4, then start becomes 6 and the
    // loop ends. An empty body gives one empty name.
    for (size_t start = 0; start <= body.size();)
    {
        // Past the last '&' find returns npos. Without the cut to the body's size, end + 1 would
        // wrap to 0 and the loop would start over for ever.
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        // A pair without '=' becomes a name as a whole, since substr takes npos as "to the end".
        keys.push_back(pair.substr(0, pair.find('=')));
        start = end + 1;
    }
    return keys;
}

// A replayed hit carries one queue time and one cache buster, the buster last.
void ExpectReplayed(const CollectedRequest& request)
{
    SCOPED_TRACE(request.body);
    EXPECT_EQ(QueryCount(request.body, "qt"), 1);
    EXPECT_EQ(QueryCount(request.body, "z"), 1);
    const std::vector<std::string> keys = Keys(request.body);
    // Keeps size() - 2 below from wrapping. A failed ASSERT leaves only this helper; the calling
    // test runs on.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], "qt");
    EXPECT_EQ(keys.back(), "z");
    EXPECT_TRUE(IsDigits(QueryValue(request.body, "qt")));
    EXPECT_TRUE(IsDigits(QueryValue(request.body, "z")));
}
} // namespace

TEST(AnalyticsPlayer, AFirstLaunchCachesItsHitsUntilTheProbeVerifiesThenReplaysThemInOrder)
{
    TempFolder folder;
    LoopbackCollector collector(folder.Join("collected.log"), "gif", 100);
    ASSERT_TRUE(collector.IsRunning());
    const std::string endpoint = collector.EndpointURL();
    // The tracker sends to the secure endpoint unless told otherwise; here that names the
    // loopback collector.
    ScopedEnvironment environment({{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()},
                                   {"VORNA_ANALYTICS_ENDPOINT", nullptr},
                                   {"VORNA_ANALYTICS_TRACKING_ID", "UA-LOOP-7"},
                                   {"VORNA_INTERNET_REACHABILITY", "2"}});
    BuildServiceBundle(folder, "TrackerLaunch");

    ProcessResult first = RunScenario(folder);
    ASSERT_EQ(first.status, 0) << first.output;
    // The 31 waiting hits are the start-up screen view and the 30 device events. The count must
    // not fall before the Verified line, which shows that nothing is replayed on an unverified
    // connection.
    ExpectInOrder(first.output, {"trackers 1 analytics object gone\n", "net state Unverified", "pending 31",
                                 "net state Verified", "pending 30", "pending 0", "cache replayed"});
    std::vector<CollectedRequest> requests = collector.Requests();
    // One probe and 31 replays. The size is asserted because fixed indices up to 31 are read
    // below.
    ASSERT_EQ(requests.size(), 32u) << first.output;

    const std::string clientId = QueryValue(requests[0].body, "cid");
    // 8 hexadecimal digits, 10 decimal digits and 8 hexadecimal digits make 26. The assert also
    // keeps the substr calls below inside the text.
    ASSERT_EQ(clientId.size(), 26u) << clientId;
    EXPECT_TRUE(IsDigits(clientId.substr(0, 8), "0123456789ABCDEF")) << clientId;
    EXPECT_TRUE(IsDigits(clientId.substr(8, 10))) << clientId;
    EXPECT_TRUE(IsDigits(clientId.substr(18), "0123456789ABCDEF")) << clientId;
    // The first eight digits are a time in seconds, written in base 16: "65000000" would be
    // 1694498816. The check allows a day's difference from this machine's clock in either
    // direction.
    const long seconds = std::stol(clientId.substr(0, 8), nullptr, 16);
    EXPECT_LT(std::labs(seconds - static_cast<long>(std::time(nullptr))), 86400L) << clientId;
    for (const CollectedRequest& request : requests)
    {
        SCOPED_TRACE(request.body);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/collect");
        EXPECT_EQ(request.userAgent, "Vorna/1.0 (iPhone; CPU iPhone OS 7_1) Mobile");
        // rfind with position 0 can match only at the start, so this is a prefix test: it fixes
        // the order of the first four parameters and ties each hit to the same client ID.
        EXPECT_EQ(request.body.rfind("v=1&tid=UA-LOOP-7&cid=" + clientId + "&t=", 0), 0u);
    }

    // The probe comes first although the other hits were made before it was answered, because they
    // wait in the cache for its result.
    EXPECT_TRUE(IsProbe(requests[0]));
    using Names = std::vector<std::string>;
    // There is no qt here: a probe is sent at once and never goes through the cache.
    EXPECT_EQ(Keys(requests[0].body), (Names{"v", "tid", "cid", "t", "ni", "an", "av", "z"}));
    EXPECT_EQ(QueryValue(requests[0].body, "an"), "Vorna");
    EXPECT_EQ(QueryValue(requests[0].body, "av"), "1.0");
    // The start-up screen view: screen, colours, language and level, then the standing values.
    const std::string& startup = requests[1].body;
    EXPECT_EQ(Keys(startup), (Names{"v", "tid", "cid", "t", "sr", "sd", "ul", "cd", "an", "av", "qt", "z"}));
    EXPECT_EQ(QueryValue(startup, "t"), "screenview");
    const std::string resolution = QueryValue(startup, "sr");
    // The accepted set allows 'x' but does not demand it, so a plain "640" needs the second
    // condition to fail.
    EXPECT_TRUE(IsDigits(resolution, "0123456789x") && resolution.find('x') != std::string::npos) << startup;
    EXPECT_TRUE(QueryValue(startup, "sd") == "32-bits" || QueryValue(startup, "sd") == "16-bits") << startup;
    EXPECT_FALSE(QueryValue(startup, "ul").empty()) << startup;
    // The prefix stops before the last digit of the escaped slash, so both %2f and %2F are
    // accepted.
    EXPECT_TRUE(QueryValue(startup, "cd").rfind("Level%2", 0) == 0) << startup;
    ExpectReplayed(requests[1]);
    // The events start after the probe and the start-up view: kDeviceReport[0] is requests[2], and
    // kDeviceReport[29] is requests[31].
    for (size_t i = 0; i < 30; ++i)
    {
        const CollectedRequest& event = requests[i + 2];
        SCOPED_TRACE(event.body);
        EXPECT_EQ(QueryValue(event.body, "t"), "event");
        EXPECT_EQ(QueryValue(event.body, "ec"), "Device");
        EXPECT_EQ(QueryValue(event.body, "ea"), kDeviceReport[i]);
        ExpectReplayed(event);
    }
    // The 31 replays leave the monitor at its pause between hits (three tenths of a second here).
    const auto pending = ScenarioLines(first.output, "pending ");
    // The counts run from 31 down to 0, which makes 32 lines. The gaps are measured from index 2
    // on, because the step from 31 to 30 waits for the probe's answer and not for the pause
    // between hits.
    ASSERT_EQ(pending.size(), 32u);
    for (size_t i = 2; i < pending.size(); ++i)
        EXPECT_GE(pending[i].first - pending[i - 1].first, 0.299) << pending[i].second;
    EXPECT_FALSE(std::filesystem::exists(folder.Join(kCacheFile)));

    // The next launch keeps its client ID and sends its start-up screen view, but no second
    // device report.
    ProcessResult second = RunScenario(folder);
    ASSERT_EQ(second.status, 0) << second.output;
    requests = collector.Requests();
    // The collector's list spans both runs: 32 requests from the first launch, then a probe and a
    // screen view from the second.
    ASSERT_EQ(requests.size(), 34u) << second.output;
    EXPECT_TRUE(IsProbe(requests[32]));
    EXPECT_EQ(QueryValue(requests[33].body, "t"), "screenview");
    EXPECT_EQ(QueryValue(requests[33].body, "cid"), clientId);
}

TEST(AnalyticsPlayer, CachedHitsOutliveKillsAndADamagedRecordLosesOnlyItself)
{
    TempFolder folder;
    LoopbackCollector collector(folder.Join("collected.log"), "gif", 20);
    ASSERT_TRUE(collector.IsRunning());
    const std::string endpoint = collector.EndpointURL();
    BuildServiceBundle(folder, "OfflineCache");
    {
        // The block ends this offline environment before the replay environment is set up further
        // down.
        ScopedEnvironment environment({{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()},
                                       {"VORNA_INTERNET_REACHABILITY", "0"},
                                       {"VORNA_TEST_PHASE", "fill"}});
        // Killed: nothing but what each record wrote reaches the disk.
        ProcessResult filled = RunScenario(folder, "cached 5");
        EXPECT_EQ(filled.status, -1) << filled.output;
    }
    // With reachability 0 not even a probe goes out.
    EXPECT_TRUE(collector.Requests().empty());
    std::vector<std::string> lines = FileLines(folder.Join(kCacheFile));
    ASSERT_EQ(lines.size(), 5u);
    const char* const screens[] = {"one", "two", "three", "four", "five"};
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(lines[i]);
        // A record is the version "1", a tab, a 13-digit stamp at 2 to 14, a tab at 15 and then
        // the body. The length is checked first because substr throws when it starts past the end.
        ASSERT_GT(lines[i].size(), 17u);
        EXPECT_EQ(lines[i].substr(0, 2), "1\t");
        EXPECT_TRUE(IsDigits(lines[i].substr(2, 13)));
        // The stored body ends at av: qt and z are added when a hit is sent, so a record must hold
        // neither.
        EXPECT_EQ(lines[i].substr(15),
                  std::string("\tv=1&tid=UA-LOOP-1&cid=loopback-client&t=screenview&cd=") + screens[i] +
                      "&an=Vorna&av=1.0");
    }

    // A torn record and one that the replay would grow past the hit limit.
    const std::string stamp = lines[3].substr(2, 13);
    lines[1] = "1\t5\tv=1&t=x";
    // The text before the x's is 54 characters, so the body has 8189 and is still under the limit
    // of 8192. The replay adds at least "&qt=" and a digit, which makes 8194, so the hit is
    // dropped at that point.
    lines[3] =
        "1\t" + stamp + "\tv=1&tid=UA-LOOP-1&cid=loopback-client&t=screenview&cd=" + std::string(8135, 'x');
    {
        // The inner block closes the stream, so the whole file is on disk before the player reads
        // it.
        std::ofstream damaged(folder.Join(kCacheFile), std::ios::trunc);
        for (const std::string& line : lines)
            damaged << line << '\n';
    }

    ScopedEnvironment environment({{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()},
                                   {"VORNA_INTERNET_REACHABILITY", "2"},
                                   {"VORNA_TEST_PHASE", "replay"}});
    // Killed after the first record went out and the torn one was skipped: the next run goes on
    // with the third.
    ProcessResult cut = RunScenario(folder, "pending 3\n");
    EXPECT_EQ(cut.status, -1) << cut.output;
    ExpectInOrder(cut.output, {"pending 5", "net state Verified", "pending 4", "pending 3"});
    // Three records are left: "three", the long one and "five". The first two must not show up
    // again, which proves that progress through the cache is kept on disk as it is made.
    ProcessResult replayed = RunScenario(folder);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    ExpectInOrder(replayed.output, {"pending 3", "net state Verified", "pending 0", "cache replayed"});
    EXPECT_EQ(CountOf(replayed.output, "An analytics hit longer than 8192 characters was dropped."), 1u)
        << replayed.output;
    // One replay a second, in the order written.
    const auto pending = ScenarioLines(replayed.output, "pending ");
    // The lines are 3, 2, 1 and 0. The dropped record lowers the count like a sent one and takes
    // its own turn of a second, so the gap bounds hold for it too.
    ASSERT_EQ(pending.size(), 4u) << replayed.output;
    for (size_t i = 2; i < pending.size(); ++i)
    {
        const double gap = pending[i].first - pending[i - 1].first;
        EXPECT_GE(gap, 0.99) << pending[i].second;
        EXPECT_LT(gap, 1.5) << pending[i].second;
    }
    const std::vector<CollectedRequest> requests = collector.Requests();
    // Each replay run sends its own probe: probe and "one" from the run cut short, then probe,
    // "three" and "five". The torn and the long record reach the collector in neither run.
    ASSERT_EQ(requests.size(), 5u) << replayed.output;
    EXPECT_TRUE(IsProbe(requests[0]));
    EXPECT_TRUE(IsProbe(requests[2]));
    const std::pair<size_t, const char*> kept[] = {{1, "one"}, {3, "three"}, {4, "five"}};
    for (const auto& [index, screen] : kept)
    {
        EXPECT_EQ(QueryValue(requests[index].body, "cd"), screen);
        ExpectReplayed(requests[index]);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Join(kCacheFile)));
}

TEST(AnalyticsPlayer, TheMonitorProbesAgainAfterBadAnswersAndRecachesAFailedHitAsItWasMade)
{
    TempFolder folder;
    // Probes: "GIF" alone, a server error, a dropped connection, a slow GIF. Then the live hit
    // fails, the next probe passes, and its replay passes.
    LoopbackCollector collector(folder.Join("collected.log"), "gif3,500,reset,delay:300,500,gif", 20);
    ASSERT_TRUE(collector.IsRunning());
    const std::string endpoint = collector.EndpointURL();
    ScopedEnvironment environment(
        {{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()}, {"VORNA_INTERNET_REACHABILITY", "2"}});
    BuildServiceBundle(folder, "ProbeModes");
    ProcessResult run = RunScenario(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    // The failure of the live hit itself turns the state to ProbeFailed, without a probe in
    // between. The hit went out with a z, yet its record has none, so the replay can add qt and z
    // just once.
    ExpectInOrder(run.output,
                  {"net state Unverified", "net state ProbeMismatch", "net state Unverified",
                   "net state ProbeFailed", "net state Unverified", "net state ProbeFailed",
                   "net state Unverified", "net state Verified", "sent live", "net state ProbeFailed",
                   "cached record "
                   "v=1&tid=UA-LOOP-1&cid=loopback-client&t=screenview&cd=live&cd200=last&an=Vorna&av=1.0\n",
                   "net state Verified", "pending 0", "cache replayed"});

    const std::vector<CollectedRequest> requests = collector.Requests();
    ASSERT_EQ(requests.size(), 7u) << run.output;
    // Index 4 is the live hit and index 6 its replay; the other requests are probes.
    for (size_t i : {0, 1, 2, 3, 5})
        EXPECT_TRUE(IsProbe(requests[i])) << requests[i].body;
    EXPECT_EQ(QueryValue(requests[4].body, "cd"), "live");
    EXPECT_EQ(QueryCount(requests[4].body, "qt"), 0);
    EXPECT_EQ(QueryCount(requests[4].body, "z"), 1);
    EXPECT_EQ(QueryValue(requests[6].body, "cd"), "live");
    ExpectReplayed(requests[6]);
    // Custom dimensions run from 1 to 200.
    for (size_t i : {4, 6})
    {
        EXPECT_EQ(QueryValue(requests[i].body, "cd200"), "last");
        EXPECT_EQ(QueryCount(requests[i].body, "cd201"), 0);
    }

    // One probe per window (the longer re-verification pause, 1 s here), however the answers
    // went: the first left as the run began, the k-th answer came no sooner than k-1 s later.
    const auto states = ScenarioLines(run.output, "net state ");
    // states[0] is the start time for the gaps below, so the list must not be empty.
    ASSERT_FALSE(states.empty());
    std::vector<double> probeAnswers;
    for (const auto& [time, state] : states)
        if (state == "ProbeMismatch" || state == "ProbeFailed" || state == "Verified")
            probeAnswers.push_back(time);
    ASSERT_GE(probeAnswers.size(), 4u);
    // Only the first four answers belong to probes in a row; the next ProbeFailed comes from the
    // live hit and would break the spacing rule. Here k counts from 0, so the fourth answer, k =
    // 3, may come 2.95 s after the start at the earliest.
    for (size_t k = 1; k < 4; ++k)
        EXPECT_GE(probeAnswers[k] - states[0].first, static_cast<double>(k) - 0.05) << k;
}

TEST(AnalyticsPlayer, OptingOutDeletesTheCacheAndKeepsEveryLaterHitHome)
{
    TempFolder folder;
    LoopbackCollector collector(folder.Join("collected.log"), "gif", 20);
    ASSERT_TRUE(collector.IsRunning());
    const std::string endpoint = collector.EndpointURL();
    // One bundle serves both runs; VORNA_TEST_PHASE picks the part to play, and the shared home
    // carries the opt-out into the second.
    BuildServiceBundle(folder, "OptOut");
    {
        ScopedEnvironment environment({{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()},
                                       {"VORNA_INTERNET_REACHABILITY", "0"},
                                       {"VORNA_TEST_PHASE", "offline"}});
        ProcessResult offline = RunScenario(folder);
        ASSERT_EQ(offline.status, 0) << offline.output;
        // 31 hits wait as after any first launch: the start-up view and the device report. Opting
        // out must empty the queue and delete the file within the same run.
        ExpectInOrder(offline.output, {"pending before opt-out 31 file True",
                                       "pending after opt-out 0 file False", "opted out True"});
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Join(kCacheFile)));

    ScopedEnvironment environment({{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()},
                                   {"VORNA_INTERNET_REACHABILITY", "2"},
                                   {"VORNA_TEST_PHASE", "later"}});
    ProcessResult later = RunScenario(folder);
    ASSERT_EQ(later.status, 0) << later.output;
    ExpectInOrder(later.output, {"disabled True", "timed out"});
    // The connection is reachable this time, so an empty list means that the stored opt-out holds
    // back even the connectivity probe.
    EXPECT_TRUE(collector.Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Join(kCacheFile)));
}
