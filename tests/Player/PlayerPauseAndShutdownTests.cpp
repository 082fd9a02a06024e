#include "Runtime/Objects/CursorRecord.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "tests/Player/PlayerMessageRecorder.h"
#include "tests/Player/PlayerTestClasses.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
