/*
 * Drives level loading from resolving a scene to its files, through queued operations and a
 * loading thread, to the messages and assets left afterwards. A test usually queues an operation,
 * steps UpdateBackgroundLoading as a player loop would, checks the result and releases its
 * operation. The fixture's persistent manager reads from a temporary data folder that tests can
 * refill with their own level files. Much of the state is global, such as the manager table, the
 * current level, the object model and the static counters, so tests reset or restore what they
 * change.
 */
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Objects/CurrentLevelInfo.h"
#include "Runtime/Objects/EngineObjectModel.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/LoadingThreadListener.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/UnloadUnusedAssets.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/SceneTeardown.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "tests/Player/LevelTestClasses.h"
#include "tests/Player/PlayerMessageRecorder.h"
#include "tests/Player/PlayerTestSupport.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A data folder with an empty level file "level0", a persistent manager over it and build
// settings naming two scenes (the second one's data is "level0").
class LevelLoadingTest : public ::testing::Test
{
  protected:
    // The data folder is built and its path set before the persistent manager is made over it. The
    // recorder's log is static, so it is emptied here to keep one test's messages out of the next.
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
    // Background loading is shut down first, so no load is still running when the settings and the
    // persistent manager go. The settings leave their slot before they are deleted, and are
    // unpersisted while the persistent manager still exists.
    void TearDown() override
    {
        DestroyBackgroundLoadingManager();
        SetManagerInTable(kBuildSettingsSlot, nullptr);
        DeleteObjectAndUnpersist(m_Build);
        m_Persistent.reset();
        ClearDataFolderPath();
    }

    // Builds each file of the text into the data folder with this process's classes (the test
    // classes among them), then starts the persistent manager afresh over the new files.
    void WriteLevelFiles(const char* text)
    {
        // What is loaded goes away while the manager that loaded it is still there; after that the
        // manager itself can be dropped.
        ClearLoadedScene();
        m_Persistent.reset();
        {
            // The builder lives in an inner scope: the fixture's manager is gone before it is
            // made, and it is gone before the new one is made, so the two never exist side by
            // side.
            PathNamePersistentManager builder(8);
            const nlohmann::ordered_json files = nlohmann::ordered_json::parse(text);
            for (auto file = files.begin(); file != files.end(); ++file)
            {
                std::vector<uint8_t> bytes;
                std::string error;
                ASSERT_TRUE(BuildFileFromText(builder, file.key(), file.value(), bytes, error))
                    << file.key() << ": " << error;
                m_Folder.WriteFile("Data/" + file.key(), std::string(bytes.begin(), bytes.end()));
            }
        }
        m_Persistent = std::make_unique<PathNamePersistentManager>(8);
    }

    // The scene's game objects and every asset they held leave memory.
    static void ClearLoadedScene()
    {
        // The order matters: assets held by the scene's objects count as unused only once those
        // objects are destroyed.
        DestroySceneGameObjects(false);
        CollectUnusedAssets(false);
    }

    // Loads the build's scene of that index in single mode, synchronously.
    static void LoadSceneNow(int index)
    {
        // The name is left empty, so the index picks the scene. The operation is queued as
        // synchronous, which is why a single update must finish it, and the reference the caller
        // got is released at the end.
        std::string levelPath, assetsPath;
        int levelIndex = -1;
        ASSERT_TRUE(ResolveLevel("", index, levelPath, assetsPath, levelIndex));
        PreloadLevelOperation* operation =
            QueueLoadLevelOperation(levelPath, assetsPath, levelIndex, kLoadLevelSingle, true);
        UpdateBackgroundLoading();
        EXPECT_TRUE(operation->IsDone());
        operation->Release();
    }

    // Player-loop steps until the operation is done; false when it never gets there.
    static bool RunFramesUntilDone(AsyncOperation& operation)
    {
        // The bound turns a load that never finishes into a failed test instead of a hang.
        for (int frame = 0; frame < 20000 && !operation.IsDone(); ++frame)
            UpdateBackgroundLoading();
        return operation.IsDone();
    }

    TempFolder m_Folder;
    // WriteLevelFiles replaces this manager, so a pointer or an instance ID taken from it belongs
    // after that call.
    std::unique_ptr<PersistentManager> m_Persistent;
    BuildSettings* m_Build = nullptr;
};

// Counts completion callbacks across the file; the test that checks it sets it to zero first.
int s_Completions = 0;
void CountCompletion(Object*, void*)
{
    ++s_Completions;
}
} // namespace

// Of three recording objects two are marked to survive a single-mode load. The load must destroy
// the third, keep the marked ones and send each of them one message with the new level's index.
TEST_F(LevelLoadingTest, AsynchronousLoadReplacesTheSceneAndTellsTheKeptObjectsInIDOrder)
{
    GameObject* first = CreateRecordingGameObject("First");
    GameObject* dropped = CreateRecordingGameObject("Dropped");
    GameObject* last = CreateRecordingGameObject("Last");
    // The ID is read now because the pointer is no longer valid after the load; looking the ID up
    // then shows that the object is gone.
    const int32_t droppedID = dropped->GetInstanceID();
    MarkDontDestroyOnLoad(first->GetInstanceID());
    MarkDontDestroyOnLoad(last->GetInstanceID());
    MarkDontDestroyOnLoad(-123456); // gone before the load: dropped from the keep list

    std::string levelPath, assetsPath;
    int index = -1;
    // The index is -1, so the scene is found by name, here in lower case. Scene 1 gives data file
    // level0 and shared assets sharedassets1.assets: the level file is numbered one below the
    // scene, the assets file the same as it.
    ASSERT_TRUE(ResolveLevel("second", -1, levelPath, assetsPath, index));
    EXPECT_EQ(levelPath, "level0");
    EXPECT_EQ(assetsPath, "sharedassets1.assets");
    EXPECT_EQ(index, 1);

    LogCapture capture;
    s_Completions = 0;
    PreloadLevelOperation* operation =
        QueueLoadLevelOperation(levelPath, assetsPath, index, kLoadLevelSingle, false);
    // The callback is attached before the first step, so the load cannot finish without it.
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
    // Just the label is looked for, as the time after it differs from run to run.
    EXPECT_NE(capture.ConsoleText().find("UnloadTime: "), std::string::npos);
    operation->Release();
}

TEST_F(LevelLoadingTest, ALevelOutsideTheBuildIsReportedAndNotQueued)
{
    LogCapture capture;
    // The outputs start with junk, so the checks below prove that a failed resolve clears both
    // paths and does not merely leave them alone.
    std::string levelPath = "x", assetsPath = "y";
    int index = 5;
    EXPECT_FALSE(ResolveLevel("Missing", -1, levelPath, assetsPath, index));
    EXPECT_TRUE(levelPath.empty());
    EXPECT_TRUE(assetsPath.empty());
    EXPECT_TRUE(capture.Contains(
        "Level 'Missing' (-1) couldn't be loaded because it has not been added to the build "
        "settings.\nTo add a level to the build settings use the menu File->Build Settings..."));
    EXPECT_FALSE(HasPendingLoadOperations());
}

// The current level's information is global, so the test resets it before it starts and again when
// it ends. An index of -1 alone gives an empty name; with loadedByName set, the stored name is
// returned although the index is still -1.
TEST_F(LevelLoadingTest, TheLoadedLevelHasNoNameBeforeALevelIsLoaded)
{
    GetCurrentLevelInfo().Reset(-1);
    EXPECT_EQ(GetLoadedLevel(), -1);
    EXPECT_EQ(GetLoadedLevelName(), "");
    // A streamed level's name counts once it was loaded by name.
    GetCurrentLevelInfo().loadedByName = 1;
    GetCurrentLevelInfo().levelName = "Streamed";
    EXPECT_EQ(GetLoadedLevelName(), "Streamed");
    GetCurrentLevelInfo().Reset(-1);
}

// A level of the build whose file is gone is named by its file, and the run is marked failed.
TEST_F(LevelLoadingTest, ALevelOfTheBuildWithoutItsFileIsNamedAndFailsTheRun)
{
    // The build settings still list the scene, so its name resolves to index 1 and the failure
    // lies in the file. That must give a different message from the one for a scene outside the
    // build.
    std::filesystem::remove(m_Folder.Join("Data/level0"));
    // The record of failed files outlives a test, so it is cleared before the check and again
    // after it.
    ClearRequiredFileFailures();
    LogCapture capture;
    std::string levelPath, assetsPath;
    int index = -1;
    EXPECT_FALSE(ResolveLevel("Second", -1, levelPath, assetsPath, index));
    EXPECT_TRUE(levelPath.empty());
    EXPECT_TRUE(capture.Contains(
        "Level 'Second' (1) couldn't be loaded: its file 'level0' is missing or unreadable."));
    EXPECT_FALSE(capture.Contains("has not been added to the build settings"));
    EXPECT_TRUE(HasRequiredFileFailed());
    EXPECT_EQ(GetFirstFailedRequiredFile(), "level0");
    ClearRequiredFileFailures();
}

// The urgent load is queued behind one whose activation is switched off. The held one ends up done
// although nothing here allows its activation again: a synchronous load behind it overrides the
// hold.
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

// Without permission to activate, progress stops at 0.9 and the operation stays unfinished; once
// permission is given, ordinary steps complete it.
TEST_F(LevelLoadingTest, SceneActivationHoldsTheLoadAtNinetyPercent)
{
    PreloadLevelOperation* operation = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, false);
    operation->SetAllowSceneActivation(false);
    // The loop ends at 0.9 or at its bound. The check after it tells these apart, and also fails
    // if the load ran on past 0.9.
    for (int frame = 0; frame < 20000 && operation->GetProgress() < 0.9f; ++frame)
        UpdateBackgroundLoading();
    ASSERT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    // Ten more steps show that the load is really held, and was not just caught on its way to the
    // end.
    for (int frame = 0; frame < 10; ++frame)
        UpdateBackgroundLoading();
    EXPECT_FALSE(operation->IsDone());
    operation->SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntilDone(*operation));
    operation->Release();
}

namespace
{
// Counts cleanup callbacks; the test sets it to zero before it queues anything.
int s_Cleanups = 0;
void CountCleanup(void*)
{
    ++s_Cleanups;
}
} // namespace

// An operation that is given up runs its cleanup callback exactly once and leaves the queue empty.
// The caller's own references remain, so both operations are still released at the end.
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
    // The callbacks come from the loading thread while the test reads from the main one, so the
    // fields are atomic. startedOnMainThread begins as true: finding it false proves that the
    // callback ran and ran on another thread.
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
    // The listener is a local variable, so the previous one must be back in place before the test
    // returns.
    ILoadingThreadListener* previous = SetLoadingThreadListener(&listener);

    PreloadLevelOperation* operation = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, true);
    UpdateBackgroundLoading();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(listener.started.load(), 1);
    EXPECT_FALSE(listener.startedOnMainThread.load());
    // The thread outlives a finished load: the stop is reported when the manager is destroyed, not
    // when its queue runs empty.
    EXPECT_EQ(listener.stopping.load(), 0);
    DestroyBackgroundLoadingManager();
    EXPECT_EQ(listener.stopping.load(), 1);
    operation->Release();

    EXPECT_EQ(SetLoadingThreadListener(previous), &listener);
    EXPECT_NE(&GetLoadingThreadListener(), &listener);
}

namespace
{
// The names of the test assets in memory, sorted.
std::vector<std::string> LiveLevelAssetNames()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(TestLevelAsset::kClassID, &objects, false);
    std::vector<std::string> names;
    for (Object* object : objects)
        names.push_back(object->GetName());
    // Sorted so that comparisons do not depend on the order in which the objects are found.
    std::sort(names.begin(), names.end());
    return names;
}

// Scenes 1 and 2 ("level0", "level1"): each a game object whose holder references the first
// asset of the scene's shared-assets file; scene 1's file has a second asset nothing uses.
const char* const kTwoLevelFiles = R"({
  "level0": {"externals": ["sharedassets1.assets"], "objects": [
    {"pathID": 10, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 11}},
                      {"first": 235, "second": {"m_FileID": 0, "m_PathID": 12}}],
      "m_Name": "A", "m_IsActive": true}},
    {"pathID": 11, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}},
    {"pathID": 12, "class": "TestAssetHolder", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 10}, "m_Asset": {"m_FileID": 1, "m_PathID": 1}}}]},
  "sharedassets1.assets": {"objects": [
    {"pathID": 1, "class": "TestLevelAsset", "fields": {"m_Name": "UsedByA"}},
    {"pathID": 2, "class": "TestLevelAsset", "fields": {"m_Name": "UnusedInA"}}]},
  "level1": {"externals": ["sharedassets2.assets"], "objects": [
    {"pathID": 10, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 11}},
                      {"first": 235, "second": {"m_FileID": 0, "m_PathID": 12}}],
      "m_Name": "B", "m_IsActive": true}},
    {"pathID": 11, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}},
    {"pathID": 12, "class": "TestAssetHolder", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 10}, "m_Asset": {"m_FileID": 1, "m_PathID": 1}}}]},
  "sharedassets2.assets": {"objects": [
    {"pathID": 1, "class": "TestLevelAsset", "fields": {"m_Name": "UsedByB"}}]}
})";
} // namespace

TEST_F(LevelLoadingTest, UnloadingUnusedAssetsEmptiesTheTemporaryRenderTexturePool)
{
    // The recorder is in place before the operation is queued. Comparing the whole list demands
    // exactly one collection, with the argument 0.
    RecordingSettingsServices services;
    AsyncOperation* operation = QueueUnloadUnusedAssetsOperation();
    EXPECT_TRUE(RunFramesUntilDone(*operation));
    operation->Release();
    EXPECT_EQ(services.tempBufferCollections, std::vector<int>{0});
}

TEST_F(LevelLoadingTest, ASingleLoadFreesTheAssetsTheLevelBeforeItUsed)
{
    // The fixture's two scenes are replaced by three, so FinishLoading has to run again. Scene 1
    // now reads level0 and scene 2 level1, the names used in kTwoLevelFiles.
    m_Build->levels = {"Assets/Scenes/Main.vorna", "Assets/Scenes/A.vorna", "Assets/Scenes/B.vorna"};
    m_Build->FinishLoading(kFinishLoadingFromCode);
    WriteLevelFiles(kTwoLevelFiles);
    // The object model with its collector, as the player installs it.
    EngineObjectModel objectModel;
    // The model is a local variable, so the previous one is put back before it goes out of scope,
    // and after the scene has been cleared with the model still installed.
    IObjectModel* previous = SetObjectModel(&objectModel);
    LogCapture capture;

    LoadSceneNow(1);
    EXPECT_EQ(LiveLevelAssetNames(), std::vector<std::string>{"UsedByA"}) << "unused ones go at once";
    // Loading B destroys A's holder, the one thing that referenced UsedByA, so that asset has to
    // be gone when the load returns.
    LoadSceneNow(2);
    EXPECT_EQ(LiveLevelAssetNames(), std::vector<std::string>{"UsedByB"});
    EXPECT_TRUE(capture.Entries().empty());
    ClearLoadedScene();
    SetObjectModel(previous);
}

// A level load borrows the persistent manager's kept post-load queue and gives it back with the
// room it grew, which the next load of the level uses again.
TEST_F(LevelLoadingTest, LevelLoadsShareOnePostLoadQueue)
{
    m_Build->levels = {"Assets/Scenes/Main.vorna", "Assets/Scenes/A.vorna", "Assets/Scenes/B.vorna"};
    m_Build->FinishLoading(kFinishLoadingFromCode);
    WriteLevelFiles(kTwoLevelFiles);
    EngineObjectModel objectModel;
    IObjectModel* previous = SetObjectModel(&objectModel);
    LogCapture capture;

    // WriteLevelFiles has just made a new manager, so no load has left it any room yet.
    EXPECT_EQ(m_Persistent->GetKeptLoadCapacity(), 0u);
    LoadSceneNow(1);
    EXPECT_GT(m_Persistent->GetKeptLoadCapacity(), 0u);
    LoadSceneNow(2);
    // Measured after both levels have loaded once. Loading the first again needs no more room than
    // that, so an equal capacity means the queue was reused and neither dropped nor grown.
    const size_t kept = m_Persistent->GetKeptLoadCapacity();
    LoadSceneNow(1);
    EXPECT_EQ(LiveLevelAssetNames(), std::vector<std::string>{"UsedByA"});
    EXPECT_EQ(m_Persistent->GetKeptLoadCapacity(), kept);
    EXPECT_TRUE(capture.Entries().empty());
    ClearLoadedScene();
    SetObjectModel(previous);
}

TEST_F(LevelLoadingTest, APreloadListIsInMemoryBeforeTheLevelWakes)
{
    // The level's holder references an asset of another file; the shared-assets file either
    // lists it for preloading or has no list (another asset at the list's place).
    struct Row
    {
        const char* name;
        const char* sharedAssetsObject;
        bool inMemoryAtWake;
    };
    // File ID 1 in the list means the first external, extra.assets, so the listed row preloads its
    // "Preloaded" asset. The other row puts an ordinary asset there, and the load must accept that
    // without logging anything.
    const Row rows[] = {
        {"listed", R"({"pathID": 1, "class": "PreloadData", "fields": {"m_Name": "",
           "m_Assets": [{"m_FileID": 1, "m_PathID": 1}]}})",
         true},
        {"no list", R"({"pathID": 1, "class": "TestLevelAsset", "fields": {"m_Name": "NotAList"}})", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string files = std::string(R"({
          "level0": {"externals": ["extra.assets"], "objects": [
            {"pathID": 10, "class": "GameObject", "fields": {
              "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 11}},
                              {"first": 235, "second": {"m_FileID": 0, "m_PathID": 12}}],
              "m_Name": "Waker", "m_IsActive": true}},
            {"pathID": 11, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}},
            {"pathID": 12, "class": "TestAssetHolder", "fields": {
              "m_GameObject": {"m_FileID": 0, "m_PathID": 10}, "m_Asset": {"m_FileID": 1, "m_PathID": 1}}}]},
          "sharedassets1.assets": {"externals": ["extra.assets"], "objects": [)") +
                                  row.sharedAssetsObject + R"(]},
          "extra.assets": {"objects": [{"pathID": 1, "class": "TestLevelAsset", "fields": {"m_Name": "Preloaded"}}]}
        })";
        WriteLevelFiles(files.c_str());
        // The ID has to be asked for after WriteLevelFiles, which starts a new persistent manager.
        // It names the asset by file and path ID, so it can be watched before the asset is loaded.
        TestAssetHolder::s_WatchedID = m_Persistent->PathAndLocalIDToInstanceID("extra.assets", 1);
        // The list is static and both rows append to it, so each row starts it empty.
        TestAssetHolder::s_WatchedInMemoryAtWake.clear();
        LogCapture capture;

        LoadSceneNow(1);
        // The comparison covers the whole list: the holder must have woken exactly once and seen
        // the expected state.
        EXPECT_EQ(TestAssetHolder::s_WatchedInMemoryAtWake, std::vector<bool>{row.inMemoryAtWake});
        EXPECT_TRUE(capture.Entries().empty());
        ClearLoadedScene();
        // The asset must be gone before the next row, which would otherwise find it in memory
        // without any preloading.
        EXPECT_TRUE(LiveLevelAssetNames().empty());
    }
    // The watched ID is static too, so it is cleared for the tests that follow.
    TestAssetHolder::s_WatchedID = 0;
}

namespace
{
std::atomic<int> s_PreloadSleeps{0};
// Takes the place of the real sleep: it counts the call and returns at once, whatever time was
// asked for.
void CountPreloadSleep(double)
{
    ++s_PreloadSleeps;
}
} // namespace

TEST_F(LevelLoadingTest, AFrameYieldsToTheWorkerOnlyWhileALoadIsInFlight)
{
    const PreloadManager::SleepFunction previous = PreloadManager::SetSleepFunction(&CountPreloadSleep);
    s_PreloadSleeps = 0;
    // With nothing queued, three frames must pass without a single yield.
    for (int frame = 0; frame < 3; ++frame)
        UpdateBackgroundLoading();
    EXPECT_EQ(s_PreloadSleeps.load(), 0);

    PreloadLevelOperation* operation = QueueLoadLevelOperation("level0", "", 1, kLoadLevelAdditive, false);
    UpdateBackgroundLoading();
    // At least one, not an exact number, since how often a step yields can depend on how far the
    // worker has got.
    EXPECT_GE(s_PreloadSleeps.load(), 1);
    // The counting yield does not wait, so frames would outrun the worker: wait for it instead.
    WaitForBackgroundLoading();
    EXPECT_TRUE(operation->IsDone());
    // The count starts again after the load is done, to show that the yields stop with it.
    s_PreloadSleeps = 0;
    UpdateBackgroundLoading();
    EXPECT_EQ(s_PreloadSleeps.load(), 0);
    operation->Release();
    // Restoring the previous function returns the one being replaced, which confirms that the
    // counting one was still installed.
    EXPECT_EQ(PreloadManager::SetSleepFunction(previous), &CountPreloadSleep);
}
