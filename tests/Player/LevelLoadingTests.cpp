#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/LoadingThreadListener.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PreloadManager.h"
#include "tests/Player/PlayerMessageRecorder.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{
// A data folder with an empty level file "level0", a persistent manager over it and build
// settings naming two scenes (the second one's data is "level0").
class LevelLoadingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        BuildBundle(m_Folder, kMinimalBundle);
        SetDataFolderPath(m_Folder.Join("Data"));
        m_Persistent = std::make_unique<PathNamePersistentManager>(8);
        m_Build = CreateObjectFromCode<BuildSettings>();
        m_Build->levels = {"Assets/Scenes/Main.vorna", "Assets/Scenes/Second.vorna"};
        m_Build->FinishLoading(kFinishLoadingFromCode);
        SetManagerInTable(kBuildSettingsSlot, m_Build);
        TestPlayerMessageRecorder::s_Log.clear();
    }
    void TearDown() override
    {
        DestroyBackgroundLoadingManager();
        SetManagerInTable(kBuildSettingsSlot, nullptr);
        DeleteObjectAndUnpersist(m_Build);
        m_Persistent.reset();
        ClearDataFolderPath();
    }

    // Player-loop steps until the operation is done; false when it never gets there.
    static bool RunFramesUntilDone(AsyncOperation& operation)
    {
        for (int frame = 0; frame < 20000 && !operation.IsDone(); ++frame)
            UpdateBackgroundLoading();
        return operation.IsDone();
    }

    TempFolder m_Folder;
    std::unique_ptr<PersistentManager> m_Persistent;
    BuildSettings* m_Build = nullptr;
};

int s_Completions = 0;
void CountCompletion(Object*, void*)
{
    ++s_Completions;
}
} // namespace

TEST_F(LevelLoadingTest, AsynchronousLoadReplacesTheSceneAndTellsTheKeptObjectsInIDOrder)
{
    GameObject* first = CreateRecordingGameObject("First");
    GameObject* dropped = CreateRecordingGameObject("Dropped");
    GameObject* last = CreateRecordingGameObject("Last");
    const int32_t droppedID = dropped->GetInstanceID();
    MarkDontDestroyOnLoad(first->GetInstanceID());
    MarkDontDestroyOnLoad(last->GetInstanceID());
    MarkDontDestroyOnLoad(-123456); // gone before the load: dropped from the keep list

    std::string levelPath, assetsPath;
    int index = -1;
    ASSERT_TRUE(GetLevelPathAndAssetsPath("second", -1, levelPath, assetsPath, index));
    EXPECT_EQ(levelPath, "level0");
    EXPECT_EQ(assetsPath, "sharedassets1.assets");
    EXPECT_EQ(index, 1);

    LogCapture capture;
    s_Completions = 0;
    PreloadLevelOperation* operation =
        QueueLoadLevelOperation(levelPath, assetsPath, index, kLoadLevelSingle, false);
    operation->SetCoroutineCallback(&CountCompletion, first, nullptr, nullptr);
    EXPECT_TRUE(IsLoadingLevel());
    ASSERT_TRUE(RunFramesUntilDone(*operation));
    // The completion callback runs once the worker has let the operation go.
    WaitForBackgroundLoading();

    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(s_Completions, 1);
    EXPECT_FALSE(IsLoadingLevel());
    EXPECT_EQ(Object::IDToPointer(droppedID), nullptr);
    ASSERT_NE(Object::IDToPointer(first->GetInstanceID()), nullptr);
    // Run-time IDs count down: the later object has the lower ID and hears first.
    EXPECT_EQ(TestPlayerMessageRecorder::s_Log,
              (std::vector<std::string>{"OnLevelWasLoaded Last 1", "OnLevelWasLoaded First 1"}));
    EXPECT_EQ(GetLoadedLevel(), 1);
    EXPECT_EQ(GetLoadedLevelName(), "Second");
    EXPECT_NE(capture.ConsoleText().find("UnloadTime: "), std::string::npos);
    operation->Release();
}

TEST_F(LevelLoadingTest, ALevelOutsideTheBuildIsReportedAndNotQueued)
{
    LogCapture capture;
    std::string levelPath = "x", assetsPath = "y";
    int index = 5;
    EXPECT_FALSE(GetLevelPathAndAssetsPath("Missing", -1, levelPath, assetsPath, index));
    EXPECT_TRUE(levelPath.empty());
    EXPECT_TRUE(assetsPath.empty());
    EXPECT_TRUE(capture.Contains(
        "Level 'Missing' (-1) couldn't be loaded because it has not been added to the build "
        "settings.\nTo add a level to the build settings use the menu File->Build Settings..."));
    EXPECT_FALSE(HasPendingLoadOperations());
}

TEST_F(LevelLoadingTest, ASynchronousLoadWaitsForAnEarlierHeldBackOne)
{
    PreloadLevelOperation* held = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, false);
    held->SetAllowSceneActivation(false);
    PreloadLevelOperation* urgent = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, true);
    // One player-loop step: the synchronous load must be complete after it, and the wait can
    // only end by integrating the held-back one as well.
    UpdateBackgroundLoading();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    EXPECT_FALSE(HasPendingLoadOperations());
    held->Release();
    urgent->Release();
}

TEST_F(LevelLoadingTest, SceneActivationHoldsTheLoadAtNinetyPercent)
{
    PreloadLevelOperation* operation = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, false);
    operation->SetAllowSceneActivation(false);
    for (int frame = 0; frame < 20000 && operation->GetProgress() < 0.9f; ++frame)
        UpdateBackgroundLoading();
    ASSERT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    for (int frame = 0; frame < 10; ++frame)
        UpdateBackgroundLoading();
    EXPECT_FALSE(operation->IsDone());
    operation->SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntilDone(*operation));
    operation->Release();
}

namespace
{
int s_Cleanups = 0;
void CountCleanup(void*)
{
    ++s_Cleanups;
}
} // namespace

TEST_F(LevelLoadingTest, StoppingGivesUpQueuedOperationsThroughTheirCleanup)
{
    s_Cleanups = 0;
    PreloadLevelOperation* operation = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, false);
    operation->SetCoroutineCallback(&CountCompletion, nullptr, nullptr, &CountCleanup);
    StopBackgroundLoading();
    EXPECT_EQ(s_Cleanups, 1);
    EXPECT_FALSE(HasPendingLoadOperations());
    // Queued after the stop: given up at the next step instead of waited for forever.
    PreloadLevelOperation* late = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, true);
    WaitForBackgroundLoading();
    EXPECT_FALSE(HasPendingLoadOperations());
    operation->Release();
    late->Release();
}

TEST_F(LevelLoadingTest, TheLoadingThreadTellsItsListenerBeforeItReadsAndBeforeItEnds)
{
    struct Listener : ILoadingThreadListener
    {
        void LoadingThreadStarted() override
        {
            ++started;
            startedOnMainThread = CurrentThreadIsMainThread();
        }
        void LoadingThreadStopping() override { ++stopping; }
        std::atomic<int> started{0};
        std::atomic<int> stopping{0};
        std::atomic<bool> startedOnMainThread{true};
    } listener;
    ILoadingThreadListener* previous = SetLoadingThreadListener(&listener);

    PreloadLevelOperation* operation = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, true);
    UpdateBackgroundLoading();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(listener.started.load(), 1);
    EXPECT_FALSE(listener.startedOnMainThread.load());
    EXPECT_EQ(listener.stopping.load(), 0);
    DestroyBackgroundLoadingManager();
    EXPECT_EQ(listener.stopping.load(), 1);
    operation->Release();

    EXPECT_EQ(SetLoadingThreadListener(previous), &listener);
    EXPECT_NE(&GetLoadingThreadListener(), &listener);
}
