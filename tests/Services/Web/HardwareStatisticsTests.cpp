#include "Runtime/Core/CommandLine/CommandLine.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/EngineVersion.h"
#include "Runtime/Services/BoolPreferences.h"
#include "Runtime/Services/InMemoryPlayerPrefsStore.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/Web/HardwareStatistics.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Services/Web/WebDigests.h"
#include "tests/Services/Web/FakeWWWTransport.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* kHardwareStatsTestSalt = "test-salt-of-28-characters!!";

HardwareStatsInput HardwareStatsSampleInput()
{
    HardwareStatsInput input;
    input.enableHWStatistics = true;
    input.bundleIdentifier = "org.example.game";
    input.buildVersion = "1.6.0";
    input.gfxRenderer = "Mesa llvmpipe";
    input.gfxVendor = "Mesa";
    input.gfxVersion = "OpenGL ES 3.2 Mesa 22.3.6";
    input.gfxDriver = "Mesa 22.3.6";
    input.videoMemoryMB = 256.7f;
    input.supportsDepthTextures = true;
    return input;
}

// Preferences in memory, the report's settings and a command line, for one test.
class HardwareStatsFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_PreviousStore = PlayerPrefs::SetStore(&m_Store);
        GetHardwareStatsSettings().host = "http://127.0.0.1:9/";
        GetHardwareStatsSettings().salt = kHardwareStatsTestSalt;
        SetupCommandLine(1, kInteractive);
    }
    void TearDown() override
    {
        ReleaseHardwareStatsRequest(m_Holder);
        GetHardwareStatsSettings() = HardwareStatsSettings();
        SetupCommandLine(0, nullptr);
        PlayerPrefs::SetStore(m_PreviousStore);
    }

    static constexpr const char* kInteractive[] = {"player"};
    static constexpr const char* kBatch[] = {"player", "-batchmode"};
    InMemoryPlayerPrefsStore m_Store;
    PlayerPrefsStore* m_PreviousStore = nullptr;
    FakeWWWTransport m_Transport;
    WWW* m_Holder = nullptr;
};
} // namespace

TEST(HardwareStatistics, UrlEncodingEscapesSpacesControlBytesAndSixteenCharacters)
{
    struct Row
    {
        const char* text;
        const char* encoded;
    };
    const Row rows[] = {
        {"a b&c", "a+b%26c"},
        {"\xC3", "%c3"},
        {"@&;:<>=?\"'/\\!#%+", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b"},
        {"~-_.*()$,", "~-_.*()$,"},
        {"tab\there\x7F", "tab%09here%7f"},
        {"", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(UrlEncodeText(row.text), row.encoded);
    }
}

TEST(HardwareStatistics, TheDriverTextIsCutFromTheVersionOnlyAfterItsStart)
{
    struct Row
    {
        const char* version;
        const char* driver;
        const char* reported;
    };
    const Row rows[] = {
        {"OpenGL ES 3.0 Mesa 22.3", "Mesa 22.3", "OpenGL ES 3.0"},
        {"OpenGL ES 3.0 (build 7) extra", "(build 7)", "OpenGL ES 3.0 extra"},
        {"Mesa 22.3 OpenGL", "Mesa 22.3", "Mesa 22.3 OpenGL"},
        {"xMesa", "Mesa", "xMesa"},
        {"OpenGL ES 3.0", "", "OpenGL ES 3.0"},
        {"OpenGL ES 3.0", "absent", "OpenGL ES 3.0"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.version);
        EXPECT_EQ(StripGraphicsDriverFromVersion(row.version, row.driver), row.reported);
    }
}

TEST(HardwareStatistics, TheBodyListsTheFieldsInOrderWithTheSaltedDigest)
{
    HardwareStatsSettings settings;
    settings.salt = kHardwareStatsTestSalt;
    const HardwareStatsInput input = HardwareStatsSampleInput();
    const std::string body = BuildHardwareStatsBody(input, settings);
    const char* keys[] = {"os=",        "&cpu=",   "&gfxname=", "&gfxvendor=", "&gfxversion=", "&gfxdriver=",
                          "&cpucount=", "&ram=",   "&vram=",    "&screen=",    "&platform=",   "&flags=",
                          "&hash=",     "&appId=", "&uuid=",    "&model=",     "&vorna=",      "&build="};
    size_t at = 0;
    for (const char* key : keys)
    {
        SCOPED_TRACE(key);
        const size_t found = body.find(key, at);
        ASSERT_NE(found, std::string::npos);
        EXPECT_EQ(found == 0, at == 0);
        at = found + 1;
    }
    EXPECT_NE(body.find("os=" + UrlEncodeText(GetOperatingSystemName()) + "&"), std::string::npos);
    EXPECT_NE(body.find("&gfxversion=OpenGL+ES+3.2&"), std::string::npos);
    EXPECT_NE(body.find("&vram=256&"), std::string::npos);
    EXPECT_NE(body.find("&platform=8&"), std::string::npos);
    EXPECT_NE(body.find("&flags=" + std::to_string(64 | 128 | 2048 | (1 << 24)) + "&"), std::string::npos);
    EXPECT_NE(body.find(std::string("&vorna=") + kEngineVersionString + "&build=1.6.0"), std::string::npos);
    const std::string salted = std::string(kHardwareStatsTestSalt) + GetDeviceUniqueIdentifier() +
                               GetOperatingSystemName() + GetProcessorTypeName() + "Mesa llvmpipe" + "Mesa" +
                               "OpenGL ES 3.2";
    EXPECT_NE(body.find("&hash=" + ComputeMD5Hex(salted.data(), salted.size()) + "&"), std::string::npos);

    HardwareStatsInput noBuild = input;
    noBuild.buildVersion.clear();
    EXPECT_NE(BuildHardwareStatsBody(noBuild, settings).find("&build=0.0.0"), std::string::npos);
}

TEST_F(HardwareStatsFixture, TheReportGoesOutOnceAndMarksItselfFirst)
{
    SendHardwareStats(HardwareStatsSampleInput(), m_Holder);
    ASSERT_NE(m_Holder, nullptr);
    ASSERT_EQ(m_Transport.GetRequestCount(), 1u);
    const FakeWWWTransport::Request& request = m_Transport.Last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "http://127.0.0.1:9/HWStats.cgi");
    EXPECT_EQ(request.headers.at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.headers.at("X-Vorna-Version"), kEngineVersionString);
    EXPECT_EQ(request.body.rfind("os=", 0), 0u);
    EXPECT_TRUE(GetBoolPreference("StatsDone", false));
    // A failed request is not repeated.
    m_Transport.Fail("Connection refused");
    DeliverWWWConnectionReports();
    SendHardwareStats(HardwareStatsSampleInput(), m_Holder);
    EXPECT_EQ(m_Transport.GetRequestCount(), 1u);
}

TEST_F(HardwareStatsFixture, NothingIsSentOrMarkedWhenTheReportIsNotAllowed)
{
    struct Row
    {
        const char* name;
        const char* host;
        const char* salt;
        bool enabled;
        bool batch;
        const char* statsDone;
        bool warned;
    };
    const Row rows[] = {
        {"no host", "", kHardwareStatsTestSalt, true, false, nullptr, false},
        {"no salt", "http://127.0.0.1:9", "", true, false, nullptr, false},
        {"switched off", "http://127.0.0.1:9", kHardwareStatsTestSalt, false, false, nullptr, false},
        {"batch mode", "http://127.0.0.1:9", kHardwareStatsTestSalt, true, true, nullptr, false},
        {"sent before", "http://127.0.0.1:9", kHardwareStatsTestSalt, true, false, "yes", false},
        {"a host without a scheme", "127.0.0.1:9", kHardwareStatsTestSalt, true, false, nullptr, true},
        {"a short salt", "http://127.0.0.1:9", "short", true, false, nullptr, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        InMemoryPlayerPrefsStore store;
        PlayerPrefs::SetStore(&store);
        if (row.statsDone != nullptr)
            store.SetString("StatsDone", row.statsDone);
        GetHardwareStatsSettings().host = row.host;
        GetHardwareStatsSettings().salt = row.salt;
        SetupCommandLine(row.batch ? 2 : 1, row.batch ? kBatch : kInteractive);
        HardwareStatsInput input = HardwareStatsSampleInput();
        input.enableHWStatistics = row.enabled;
        LogCapture capture;
        SendHardwareStats(input, m_Holder);
        EXPECT_EQ(m_Holder, nullptr);
        EXPECT_EQ(m_Transport.GetRequestCount(), 0u);
        EXPECT_EQ(store.HasKey("StatsDone"), row.statsDone != nullptr);
        EXPECT_EQ(capture.Contains("no report is sent"), row.warned);
        PlayerPrefs::SetStore(&m_Store);
    }
}
