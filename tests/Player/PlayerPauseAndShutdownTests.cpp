#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/CursorRecord.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/RuntimeInitialization.h"
#include "Runtime/Services/TouchInput.h"
#include "tests/Player/PlayerMessageRecorder.h"
#include "tests/Player/PlayerTestClasses.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>

TEST(PlayerPause, StateChangesAndTheirBroadcasts)
{
    struct Step
    {
        int request;
        int state;
        std::vector<std::string> log;
    };
    struct Row
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"a script pause sends nothing", {{1, 1, {}}}},
        {"resuming a script pause tells the scene", {{1, 1, {}}, {0, 0, {"OnApplicationPause Player 0"}}}},
        {"inactive replaces a script pause", {{1, 1, {}}, {2, 2, {"OnApplicationPause Player 1"}}}},
        {"a script pause does not replace inactive",
         {{2, 2, {"OnApplicationPause Player 1"}}, {1, 2, {}}, {0, 0, {"OnApplicationPause Player 0"}}}},
        {"the same state again changes nothing", {{0, 0, {}}}},
    };
    BuildSettings* build = CreateObjectFromCode<BuildSettings>();
    SetManagerInTable(kBuildSettingsSlot, build);
    CreateRecordingGameObject("Player");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (const Step& step : row.steps)
        {
            TestPlayerMessageRecorder::s_Log.clear();
            ChangePauseState(step.request);
            EXPECT_EQ(GetPauseState(), step.state) << "request " << step.request;
            EXPECT_EQ(TestPlayerMessageRecorder::s_Log, step.log) << "request " << step.request;
        }
        ChangePauseState(0);
    }
    SetManagerInTable(kBuildSettingsSlot, nullptr);
    DeleteObjectAndUnpersist(build);
}

TEST(PlayerPause, HasNoEffectBeforeTheManagersAreLoaded)
{
    ASSERT_EQ(GetManagerFromTable(kBuildSettingsSlot), nullptr);
    CreateRecordingGameObject("Player");
    TestPlayerMessageRecorder::s_Log.clear();
    ChangePauseState(2);
    EXPECT_EQ(GetPauseState(), 0);
    EXPECT_TRUE(TestPlayerMessageRecorder::s_Log.empty());
}

// A script that cancels the quit keeps the player running, in the pause state it had.
TEST(PlayerShutdown, ACancelledQuitKeepsThePlayerAndItsPauseState)
{
    PlayerSettings* settings = CreateObjectFromCode<PlayerSettings>();
    SetManagerInTable(kPlayerSettingsSlot, settings);
    BuildSettings* build = CreateObjectFromCode<BuildSettings>();
    SetManagerInTable(kBuildSettingsSlot, build);
    CreateRecordingGameObject("Quitter");
    TestPlayerMessageRecorder::s_CancelQuit = true;

    TestPlayerMessageRecorder::s_Log.clear();
    EXPECT_FALSE(NotifyApplicationQuit(false));
    EXPECT_FALSE(IsPlayerQuitRequested());
    const std::vector<std::string>& log = TestPlayerMessageRecorder::s_Log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnApplicationQuit Quitter"), 1);

    // Paused by a script, the player stays paused (not running) after the cancelled quit.
    ChangePauseState(kPlayerPaused);
    EXPECT_FALSE(PlayerShutdown(true, false));
    EXPECT_EQ(GetPauseState(), kPlayerPaused);
    ChangePauseState(kPlayerRunning);
    EXPECT_FALSE(PlayerShutdown(true, false));
    EXPECT_EQ(GetPauseState(), kPlayerRunning);

    TestPlayerMessageRecorder::s_CancelQuit = false;
    SetManagerInTable(kBuildSettingsSlot, nullptr);
    SetManagerInTable(kPlayerSettingsSlot, nullptr);
    DeleteObjectAndUnpersist(build);
    DeleteObjectAndUnpersist(settings);
}

TEST(PlayerShutdown, AForcedQuitProceedsThoughAScriptCancelsIt)
{
    // The quit stops the loading thread for good, so it runs in a child process.
    EXPECT_EXIT(
        {
            PlayerSettings* settings = CreateObjectFromCode<PlayerSettings>();
            SetManagerInTable(kPlayerSettingsSlot, settings);
            CreateRecordingGameObject("Player");
            TestPlayerMessageRecorder::s_CancelQuit = true;
            std::_Exit(NotifyApplicationQuit(true) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PlayerShutdown, AFullShutdownFreesTheCursorRecord)
{
    // The shutdown tears the engine down for good, so it runs in a child process.
    EXPECT_EXIT(
        {
            ScopedObject<TestTexture2D> texture;
            SetDefaultCursor(texture.Get(), 1.0f, 2.0f);
            const bool shutDown = PlayerShutdown(true, true);
            // A fresh record is made on the next use.
            std::_Exit(shutDown && !GetCursorRecord().changed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace
{
// One view of 320 by 480 points; counts the stops of the orientation notifications.
class ShutdownTouchHost : public ITouchInputHost
{
  public:
    TouchViewHandle GetMainVornaView() const override { return 1; }
    Vector2f GetViewSize(TouchViewHandle) const override { return Vector2f(320.0f, 480.0f); }
    Vector2f ConvertPoint(const Vector2f& point, TouchViewHandle, TouchViewHandle) const override
    {
        return point;
    }
    bool IsMultipleTouchEnabled() const override { return true; }
    void StopOrientationNotifications() override { ++orientationStops; }

    int orientationStops = 0;
};

// Exits 0 when a shutdown reset the touch slots, the queued acceleration and the orientation
// notifications of a frame with one touch.
[[noreturn]] void ShutDownWithOneTouch()
{
    ShutdownTouchHost host;
    SetTouchInputHost(&host);
    InitializeTouchSlots();
    OnAccelerometerSample(0.5f, -1.0f, 0.25f, 1.0);
    const PlatformTouch touch{7, 1, kTouchBegan, 1, 0.0, Vector2f(10.0f, 20.0f), Vector2f(10.0f, 20.0f)};
    UpdateTouchSlots(std::span<const PlatformTouch>(&touch, 1), std::span<const PlatformTouch>(&touch, 1));
    AdvanceTouchFrame();
    if (GetTouchCount() != 1)
        std::_Exit(2);
    const bool shutDown = PlayerShutdown(false, true);
    const Vector3f acceleration = GetAcceleration();
    const bool reset = GetTouchCount() == 0 && acceleration.x == 0.0f && acceleration.y == 0.0f &&
                       acceleration.z == 0.0f && host.orientationStops == 1;
    std::_Exit(shutDown && reset ? 0 : 1);
}
} // namespace

TEST(PlayerShutdown, ResetsTouchesAccelerationAndOrientation)
{
    // The shutdown deletes the persistent manager, so it runs in a child process.
    EXPECT_EXIT(ShutDownWithOneTouch(), ::testing::ExitedWithCode(0), "");
}

namespace
{
int s_StartUpInitCalls = 0;
int s_StartUpCleanupCalls = 0;

// Starts the runtime twice and shuts it down twice; 0 when each half ran exactly once.
int StartAndShutDownTwice()
{
    RegisterInitAndCleanup([] { ++s_StartUpInitCalls; }, [] { ++s_StartUpCleanupCalls; }, 0);
    InitializeRuntimeOnce();
    InitializeRuntimeOnce();
    const bool started = IsRuntimeInitialized() && s_StartUpInitCalls == 1 && s_StartUpCleanupCalls == 0;
    PlayerShutdownStatics();
    PlayerShutdownStatics();
    const bool stopped = !IsRuntimeInitialized() && s_StartUpInitCalls == 1 && s_StartUpCleanupCalls == 1;
    return started && stopped ? 0 : 1;
}
} // namespace

TEST(RuntimeStartUp, ASecondStartAndASecondShutdownDoNothing)
{
    // The shutdown runs every registered cleanup, so it runs in a child process.
    EXPECT_EXIT(std::_Exit(StartAndShutDownTwice()), ::testing::ExitedWithCode(0), "");
}
