/*
 * Drives PlayerGlue with its engine steps, scripting host and shell replaced by fakes, and checks
 * start-up, pausing, shell events and the settings it translates. The fakes share one GlueRecord:
 * a test sets their answers in it, calls the glue, then reads back what was called. Start-up runs
 * in two halves, StartPlayerWithoutGraphics and then StartPlayerGraphics, each returning 0 on
 * success. Frame rate, shell settings, screen manager and device are process-wide, so the fixture
 * resets them after each test.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/PlayerGlue.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Services/ScreenManager.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds both directions of the exchange: pauseState, the two start flags and contextApi are
// answers a test can set, while loopSteps, calls and displays collect what the glue did.
struct GlueRecord
{
    int pauseState = 0;
    int loopSteps = 0;
    bool scriptingStarts = true;
    bool engineStarts = true;
    // The api the fake shell reports for its context. With 3 the graphics start succeeds, with 1
    // it fails.
    int contextApi = 3;
    std::vector<std::string> calls;
    std::vector<intptr_t> displays;
};

// The glue over recorded player steps.
class RecordingPlayerGlue : public PlayerGlue
{
  public:
    explicit RecordingPlayerGlue(GlueRecord& record) : m_Record(record) {}

  protected:
    bool InitEngineWithoutGraphics(const std::string& dataFolder, const std::string&) override
    {
        // Recorded before the answer is given, so a refused start still shows up in the calls.
        m_Record.calls.push_back("engine " + dataFolder);
        return m_Record.engineStarts;
    }
    bool InitEngineGraphics() override { return true; }
    void LoadFirstLevel() override {}
    void RunLoopStep() override { ++m_Record.loopSteps; }
    void ShutdownPlayer() override {}
    // Writes the same field that GetPauseState reads, so a state set by the glue is the one it
    // sees next.
    void ChangePauseState(int state) override { m_Record.pauseState = state; }
    int GetPauseState() override { return m_Record.pauseState; }

  private:
    GlueRecord& m_Record;
};

// The scripting host and the shell as the glue reaches them.
class GlueTestScripting : public IScripting
{
  public:
    explicit GlueTestScripting(GlueRecord& record) : m_Record(record) {}
    bool StartRuntime(const std::string& managedFolder) override
    {
        m_Record.calls.push_back("scripting " + managedFolder);
        return m_Record.scriptingStarts;
    }
    void InvokeStaticMethod(const char* className, const char* methodName) override
    {
        m_Record.calls.push_back(std::string(className) + "." + methodName);
    }
    // Keeps the latest list only and adds nothing to calls, so display IDs are checked apart from
    // the order of calls.
    void RecreateDisplayList(const std::vector<intptr_t>& screens) override { m_Record.displays = screens; }

  private:
    GlueRecord& m_Record;
};

class GlueTestShell : public IPlayerShell
{
  public:
    explicit GlueTestShell(GlueRecord& record) : m_Record(record) {}
    bool CreateMainContext(int& width, int& height, int& api) override
    {
        width = 320;
        height = 480;
        api = m_Record.contextApi;
        return true;
    }
    // Hands out a device whatever the api, so the failing graphics start comes from the reported
    // api and not from a missing device. TearDown's DestroyGfxDevice disposes of it.
    GfxDevice* CreateDevice(int) override { return new GfxDeviceNull(); }

  private:
    GlueRecord& m_Record;
};

class PlayerGlueTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The setters return what was installed before, which TearDown puts back.
        m_PreviousScripting = SetScripting(&m_Scripting);
        m_PreviousShell = SetPlayerShell(&m_Shell);
    }
    void TearDown() override
    {
        // Runs while the fake scripting is still installed, so that events a test left pending end
        // in its record and do not leak into the next test.
        DispatchPendingShellEvents();
        DestroyGfxDevice();
        ReleaseScreenManager();
        GetPlayerShellSettings() = PlayerShellSettings();
        SetTargetFrameRate(-1);
        SetPlayerShell(m_PreviousShell);
        SetScripting(m_PreviousScripting);
    }

    // Declared first because the glue and both fakes keep references to it: members are built in
    // this order and destroyed in reverse.
    GlueRecord record;
    RecordingPlayerGlue glue{record};

  private:
    GlueTestScripting m_Scripting{record};
    GlueTestShell m_Shell{record};
    IScripting* m_PreviousScripting = nullptr;
    IPlayerShell* m_PreviousShell = nullptr;
};
} // namespace

TEST_F(PlayerGlueTest, DisplayLinkRateAndGraphicsApiAndAntiAliasing)
{
    struct RateRow
    {
        int target, rate;
    } rates[] = {{-1, 30}, {0, 30}, {45, 45}, {60, 60}, {120, 60}};
    // Targets of 0 and below fall back to 30, 45 and 60 pass through, and 120 is cut to 60.
    for (const RateRow& row : rates)
    {
        SetTargetFrameRate(row.target);
        EXPECT_EQ(glue.GetDisplayLinkFrameRate(), row.rate) << row.target;
    }

    struct ApiRow
    {
        int targetGles;
        bool es3Allowed;
    } apis[] = {{-1, true}, {2, true}, {0, false}, {1, false}};
    // The target setting decides on version 3 alone: -1 and 2 allow it, 0 and 1 do not. Version 2
    // stays allowed and version 1 refused in each row.
    for (const ApiRow& row : apis)
    {
        GetPlayerShellSettings().targetGlesGraphics = row.targetGles;
        EXPECT_EQ(IsGLESApiAllowed(3), row.es3Allowed) << row.targetGles;
        EXPECT_TRUE(IsGLESApiAllowed(2));
        EXPECT_FALSE(IsGLESApiAllowed(1));
    }

    // The current quality level's anti-aliasing, clamped; the default without quality settings.
    ScopedObject<QualitySettings> quality;
    // A single level at index 0, which m_CurrentQuality then selects.
    quality->m_QualitySettings.assign(1, QualitySettings::GetBuiltinLevel(0));
    quality->m_CurrentQuality = 0;
    SetManagerInTable(kQualitySettingsSlot, quality.Get());
    quality->m_QualitySettings[0].antiAliasing = 8;
    // The argument 0 is the default and is ignored while quality settings exist: 8 is cut to 4.
    EXPECT_EQ(GetTargetAntiAliasing(0), 4);
    quality->m_QualitySettings[0].antiAliasing = -1;
    // Here -1 is raised to 0, again not the default of 2.
    EXPECT_EQ(GetTargetAntiAliasing(2), 0);
    // Empties the slot while the object is still alive; it also sets up the last case, where the
    // default 2 comes back unchanged.
    SetManagerInTable(kQualitySettingsSlot, nullptr);
    EXPECT_EQ(GetTargetAntiAliasing(2), 2);
}

TEST_F(PlayerGlueTest, InactiveApplicationRunsNoFramesButThePausedOne)
{
    // 2 is the inactive state, as the SetPlayerPaused checks at the end confirm.
    record.pauseState = 2;
    EXPECT_EQ(glue.RunPlayerFrame(), PlayerFrameResult::Skipped);
    // Called only to show that input handling while inactive runs no loop step either.
    glue.ProcessFrameInput();
    EXPECT_EQ(record.loopSteps, 0);
    // Runs one step although the state is still 2, so the count goes from 0 to 1; the ordinary
    // frame after reactivation makes it 2.
    glue.RunFrameWhilePaused();
    EXPECT_EQ(record.loopSteps, 1);
    record.pauseState = 0;
    EXPECT_EQ(glue.RunPlayerFrame(), PlayerFrameResult::Ran);
    EXPECT_EQ(record.loopSteps, 2);

    // Activity maps to the inactive pause state and back.
    glue.SetPlayerPaused(true);
    EXPECT_EQ(record.pauseState, 2);
    glue.SetPlayerPaused(false);
    EXPECT_EQ(record.pauseState, 0);
}

TEST_F(PlayerGlueTest, ShellEventsFireOncePerFrame)
{
    // Two banner notices before one dispatch must come out as a single call.
    NotifyBannerLoaded();
    NotifyBannerLoaded();
    NotifyInterstitialLoaded();
    UpdateDisplayList({{11, true}, {12, false}, {13, true}});
    // The display list reaches scripting at once, before any dispatch, and without 12, whose flag
    // is false.
    EXPECT_EQ(record.displays, (std::vector<intptr_t>{11, 13}));
    DispatchPendingShellEvents();
    // The displays event comes first although it was raised last: the order is fixed and does not
    // follow the notices.
    EXPECT_EQ(record.calls,
              (std::vector<std::string>{"Display.FireDisplaysUpdated", "ADBannerView.FireBannerWasLoaded",
                                        "ADInterstitialAd.FireInterstitialWasLoaded"}));
    record.calls.clear();
    DispatchPendingShellEvents();
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(PlayerGlueTest, StartUpFailuresPrintTheirLineAndReturnOne)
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
    // Each row breaks one step and leaves the others working, so the printed line identifies the
    // step that failed.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        record.scriptingStarts = row.scripting;
        record.engineStarts = row.engine;
        record.contextApi = row.api;
        // Made anew for each row, so that its text holds this row's output alone.
        LogCapture capture;
        int status = glue.StartPlayerWithoutGraphics("/app");
        // Graphics start only after the first half succeeded, which of these rows happens just for
        // the last.
        if (status == 0)
            status = glue.StartPlayerGraphics();
        EXPECT_EQ(status, 1);
        // Compares the whole console text, leading spaces and line end included, so an extra
        // message fails the row too.
        EXPECT_EQ(capture.ConsoleText(), row.line);
    }
    EXPECT_EQ(record.calls.at(0), "scripting /app/Data/Managed");
    // Index 1 is the second row's scripting call. With the engine call at index 2, the first row
    // cannot have reached the engine after scripting failed.
    EXPECT_EQ(record.calls.at(2), "engine /app/Data");
}

// The settings' default orientation numbers its four orientations differently from the screen
// manager; 4 asks for automatic rotation and a value it does not know requests nothing.
TEST_F(PlayerGlueTest, TheDefaultOrientationRequestsItsScreenOrientation)
{
    const struct
    {
        int setting;
        int requested;
    } rows[] = {{0, kPortrait},      {1, kPortraitUpsideDown}, {2, kLandscapeRight},
                {3, kLandscapeLeft}, {4, kAutoRotation},       {7, kOrientationUnknown}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.setting);
        GetPlayerShellSettings().defaultScreenOrientation = row.setting;
        // Discards the request of the row before, so a value that requests nothing is not hidden
        // by an older orientation.
        ReleaseScreenManager();
        EXPECT_EQ(glue.StartPlayerWithoutGraphics("/app"), 0);
        EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), row.requested);
    }
}

TEST_F(PlayerGlueTest, SuccessfulStartUpMakesTheDeviceAndRequestsTheStartOrientation)
{
    // Setting 3 stands for landscape left, as in the table of the test above.
    GetPlayerShellSettings().defaultScreenOrientation = 3;
    GetPlayerShellSettings().allowedAutorotateToPortraitUpsideDown = false;
    EXPECT_EQ(glue.StartPlayerWithoutGraphics("/app"), 0);
    EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), kLandscapeLeft);
    EXPECT_FALSE(GetScreenManager().IsOrientationAllowed(kAllowPortraitUpsideDown));
    EXPECT_EQ(glue.StartPlayerGraphics(), 0);
    ASSERT_NE(GetGfxDevicePtr(), nullptr);
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererNull);
    // Runs no loop step of its own: the count is 1 after the single frame that follows.
    glue.LoadFirstLevelAndStart();
    EXPECT_EQ(glue.RunPlayerFrame(), PlayerFrameResult::Ran);
    EXPECT_EQ(record.loopSteps, 1);
}
