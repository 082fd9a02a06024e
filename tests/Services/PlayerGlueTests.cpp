/*
 * Drives the player glue through a host made of recording callbacks, so that frame pacing,
 * pausing, shell events and start-up can be checked without a real shell. The fixture installs
 * that host before each test; the callbacks read their answers from the current Recorder and write
 * what they were asked to do back into it. Start-up runs in two steps, first without graphics and
 * then with them, and a failure in either ends in the exit callback, which throws here instead of
 * ending the process.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Services/PlayerGlue.h"
#include "Runtime/Services/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Thrown by the exit callback. It unwinds out of the start-up code at the point where the process
// would have ended, so no later step runs and the test can read the status.
struct ProcessExit
{
    int status;
};

// Holds both the answers that the host callbacks give and the traces they leave. The start values
// describe a running player whose start-up succeeds; a test changes just the fields it is about.
struct Recorder
{
    int pauseState = 0;
    int loopSteps = 0;
    int targetFrameRate = -1;
    int qualitySamples = 0;
    bool hasQuality = true;
    bool scriptingStarts = true;
    bool engineStarts = true;
    int contextApi = 3;
    std::vector<std::string> calls;
    std::vector<intptr_t> displays;
};
// The callbacks capture nothing and reach their data through this pointer, so it must be set
// whenever one of them may run.
Recorder* s_Recorder = nullptr;

PlayerGlueHost MakeHost()
{
    PlayerGlueHost host;
    host.getPauseState = [] { return s_Recorder->pauseState; };
    host.playerLoop = [] { ++s_Recorder->loopSteps; };
    host.getTargetFrameRate = [] { return s_Recorder->targetFrameRate; };
    host.getQualityAntiAliasing = [](int* samples)
    {
        *samples = s_Recorder->qualitySamples;
        return s_Recorder->hasQuality;
    };
    host.startScriptingRuntime = [](const std::vector<std::string>& folders, const std::string&)
    {
        // The managed folder is expected first in the list; at() throws on an empty list rather
        // than reading past its end.
        s_Recorder->calls.push_back("scripting " + folders.at(0));
        return s_Recorder->scriptingStarts;
    };
    host.playerInitEngineNoGraphics = [](const std::string& data, const std::string&)
    {
        s_Recorder->calls.push_back("engine " + data);
        return s_Recorder->engineStarts;
    };
    host.createMainContext = [](int* w, int* h, int* api)
    {
        *w = 320;
        *h = 480;
        *api = s_Recorder->contextApi;
        return true;
    };
    // Gives a null device for whatever API number it receives, so this callback never causes a
    // start-up failure itself.
    host.makeDeviceForApi = [](int) -> GfxDevice* { return new GfxDeviceNull(); };
    host.invokeManagedStatic = [](const char* cls, const char* method)
    { s_Recorder->calls.push_back(std::string(cls) + "." + method); };
    host.recreateDisplayList = [](const std::vector<intptr_t>& screens) { s_Recorder->displays = screens; };
    host.exitProcess = [](int status) { throw ProcessExit{status}; };
    return host;
}

class PlayerGlueTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The test framework builds a new fixture for each test, so the recorder starts from its
        // defaults every time.
        s_Recorder = &recorder;
        SetPlayerGlueHost(MakeHost());
    }
    void TearDown() override
    {
        // Events still pending are fired while the recording host is in place, so they can't leak
        // into the next test. The recorder pointer is cleared last, because the callbacks
        // dereference it.
        DispatchPendingShellEvents();
        DestroyGfxDevice();
        CleanupScreenManager();
        SetPlayerGlueHost(PlayerGlueHost());
        s_Recorder = nullptr;
    }
    Recorder recorder;
};
} // namespace

TEST_F(PlayerGlueTest, DisplayLinkRateAndGraphicsApiAndAntiAliasing)
{
    struct RateRow
    {
        // Targets of zero or below fall back to 30, and those above 60 are capped: 120 gives 60,
        // while 45 passes through unchanged.
        int target, rate;
    } rates[] = {{-1, 30}, {0, 30}, {45, 45}, {60, 60}, {120, 60}};
    for (const RateRow& row : rates)
    {
        recorder.targetFrameRate = row.target;
        EXPECT_EQ(GetDisplayLinkFrameRate(), row.rate) << row.target;
    }

    // API 3 depends on the setting, with -1 and 2 allowing it and 0 and 1 ruling it out. API 2 is
    // allowed and API 1 refused under every setting in the table.
    struct ApiRow
    {
        int targetGles;
        bool es3Allowed;
    } apis[] = {{-1, true}, {2, true}, {0, false}, {1, false}};
    for (const ApiRow& row : apis)
    {
        GetPlayerGlueHost().settings.targetGlesGraphics = row.targetGles;
        EXPECT_EQ(IsGLESApiAllowed(3), row.es3Allowed) << row.targetGles;
        EXPECT_TRUE(IsGLESApiAllowed(2));
        EXPECT_FALSE(IsGLESApiAllowed(1));
    }

    // The sample count from the quality settings wins over the argument and is limited: 8 becomes
    // 4, and -1 becomes 0. The argument comes back only when the host reports no quality settings.
    recorder.qualitySamples = 8;
    EXPECT_EQ(GetTargetAntiAliasing(0), 4);
    recorder.qualitySamples = -1;
    EXPECT_EQ(GetTargetAntiAliasing(2), 0);
    recorder.hasQuality = false;
    EXPECT_EQ(GetTargetAntiAliasing(2), 2);
}

TEST_F(PlayerGlueTest, InactiveApplicationRunsNoFramesButThePausedOne)
{
    // In this state neither the normal frame nor input processing may step the loop; only the
    // explicit paused frame does. The counter is cumulative, so it reads 1 and then 2.
    recorder.pauseState = 2;
    RunPlayerFrame();
    ProcessFrameInput();
    EXPECT_EQ(recorder.loopSteps, 0);
    RunFrameWhilePaused();
    EXPECT_EQ(recorder.loopSteps, 1);
    recorder.pauseState = 0;
    RunPlayerFrame();
    EXPECT_EQ(recorder.loopSteps, 2);
}

TEST_F(PlayerGlueTest, ShellEventsFireOncePerFrame)
{
    NotifyBannerLoaded();
    // Loading is remembered as a flag rather than counted: two notices before the dispatch give
    // one call.
    NotifyBannerLoaded();
    NotifyInterstitialLoaded();
    // The list is rebuilt at once, keeping only the screens marked true (11 and 13), while the
    // managed event waits for the dispatch. There it fires first, although it was raised last.
    UpdateDisplayList({{11, true}, {12, false}, {13, true}});
    EXPECT_EQ(recorder.displays, (std::vector<intptr_t>{11, 13}));
    DispatchPendingShellEvents();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"Display.FireDisplaysUpdated", "ADBannerView.FireBannerWasLoaded",
                                        "ADInterstitialAd.FireInterstitialWasLoaded"}));
    recorder.calls.clear();
    DispatchPendingShellEvents();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PlayerGlueTest, StartUpFailuresPrintTheirLineAndExitWithOne)
{
    struct Row
    {
        const char* name;
        bool scripting, engine;
        int api;
        const char* line;
    } rows[] = {
        {"no scripting runtime", false, true, 3, "   mono intialization failed\n"},
        {"engine start fails", true, false, 3, "   engine intialization failed\n"},
        {"no device for the context", true, true, 1, "   gfx device intialization failed\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        recorder.scriptingStarts = row.scripting;
        recorder.engineStarts = row.engine;
        recorder.contextApi = row.api;
        LogCapture capture;
        // No exit leaves -1 here, so a start-up that wrongly succeeds fails the row.
        int status = -1;
        try
        {
            StartPlayerWithoutGraphics("/app");
            StartPlayerGraphics();
        }
        catch (const ProcessExit& exit)
        {
            status = exit.status;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(capture.ConsoleText(), row.line);
    }
    // The first row stops after its scripting call, so entry 0 is its only one. The second row
    // adds scripting as entry 1 and the engine as entry 2.
    EXPECT_EQ(recorder.calls.at(0), "scripting /app/Data/Managed");
    EXPECT_EQ(recorder.calls.at(2), "engine /app/Data");
}

TEST_F(PlayerGlueTest, SuccessfulStartUpMakesTheDeviceAndRequestsTheStartOrientation)
{
    // The settings are changed before the first step because that step already applies them: the
    // orientation is checked before graphics start. Here 3 leads to a request for kLandscapeLeft.
    GetPlayerGlueHost().settings.defaultScreenOrientation = 3;
    GetPlayerGlueHost().settings.allowedAutorotateToPortraitUpsideDown = false;
    StartPlayerWithoutGraphics("/app");
    EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), kLandscapeLeft);
    EXPECT_FALSE(GetScreenManager().IsOrientationAllowed(kAllowPortraitUpsideDown));
    StartPlayerGraphics();
    ASSERT_NE(GetGfxDevicePtr(), nullptr);
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererNull);
    LoadFirstLevelAndStart();
    RunPlayerFrame();
    EXPECT_EQ(recorder.loopSteps, 1);
}
