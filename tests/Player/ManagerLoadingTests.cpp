/*
 * Checks how managers reach the manager table: preloaded from a file, created from code when the
 * file lacks them, and rebound after a level load. Each test starts by making managers by class
 * name, writing them to "mainData" and deleting the originals, so that the load has to make them
 * anew. The table is shared by the whole process, so the fixture empties it before and after each
 * test. Instance IDs tell the origins apart: positive for a manager read from the file, negative
 * for one made at run time.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerLoading.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "tests/Player/PlayerFilesFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Managers are made by class name, whichever class (real or stand-in) the binary registers.
class ManagerLoadingTest : public PlayerFilesTest
{
  protected:
    void SetUp() override
    {
        PlayerFilesTest::SetUp();
        // Slots could still hold managers set by an earlier test in the same binary.
        ClearTable();
    }
    void TearDown() override
    {
        // Comes before the base class unloads the objects, so that no slot is left pointing at a
        // manager that is gone.
        ClearTable();
        PlayerFilesTest::TearDown();
    }
    static void ClearTable()
    {
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            SetManagerInTable(slot, nullptr);
    }

    static Object* Make(const char* className)
    {
        Object* object =
            ProduceObject(ClassNameToID(className), 0, MemoryLabel::BaseObject, kCreateObjectDefault);
        // Reports a class that cannot be made by its name, but does not stop the caller, which
        // still receives the null.
        EXPECT_NE(nullptr, object) << className;
        return object;
    }

    // "mainData" holding one manager of each class, path IDs from 1.
    void WriteMainData(std::initializer_list<const char*> classNames)
    {
        std::vector<ObjectToWrite> objects;
        int32_t pathID = 1;
        // Five names get path IDs 1 to 5. The objects live only until WriteFileAndForget has
        // written them.
        for (const char* name : classNames)
            objects.push_back(ObjectToWrite{pathID++, Make(name)});
        WriteFileAndForget("mainData", objects);
    }

    // An empty slot gives an empty string, so a comparison with a class name fails instead of
    // dereferencing null.
    static std::string ClassNameInSlot(int slot)
    {
        GameManager* manager = GetManagerFromTable(slot);
        return manager ? manager->GetClassName() : std::string();
    }
};

// Listed in preload order: the "i" of the error texts counts along this list from 0.
const std::initializer_list<const char*> kPreloaded = {"PlayerSettings", "InputManager", "BuildSettings",
                                                       "GraphicsSettings", "QualitySettings"};

TEST_F(ManagerLoadingTest, PreloadFillsTheFiveEarlySlotsFromTheFile)
{
    WriteMainData(kPreloaded);
    // Starts non-empty, so that the check below proves a successful preload clears it.
    std::string error = "unset";
    PreloadGlobalManagers(error, "mainData");
    EXPECT_EQ("", error);
    for (int slot : {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot,
                     kQualitySettingsSlot})
    {
        SCOPED_TRACE(slot);
        // Fatal, because the lines after it dereference the slot.
        ASSERT_NE(nullptr, GetManagerFromTable(slot));
        EXPECT_EQ(GetManagerSlotClassName(slot), ClassNameInSlot(slot));
        EXPECT_GT(GetManagerFromTable(slot)->GetInstanceID(), 0); // read from the file
    }
    EXPECT_EQ(GetPlayerSettingsPtr(), GetManagerFromTable(kPlayerSettingsSlot));
    // The time manager is not among the five, so preloading leaves its slot alone.
    EXPECT_EQ(nullptr, GetManagerFromTable(kTimeManagerSlot));
}

TEST_F(ManagerLoadingTest, PreloadStopsAtTheFirstSlotItCannotFill)
{
    // GraphicsSettings is left out. It comes fourth, after PlayerSettings (0), InputManager (1)
    // and BuildSettings (2), hence i=3. QualitySettings is in the file, yet its slot stays empty
    // because the preload has stopped by then.
    WriteMainData({"PlayerSettings", "InputManager", "BuildSettings", "QualitySettings"});
    std::string error;
    PreloadGlobalManagers(error, "mainData");
    EXPECT_EQ("Could..... not preload global game manager #6   i=3", error);
    EXPECT_NE(nullptr, GetManagerFromTable(kBuildSettingsSlot)); // set before the failure
    EXPECT_EQ(nullptr, GetManagerFromTable(kGraphicsSettingsSlot));
    EXPECT_EQ(nullptr, GetManagerFromTable(kQualitySettingsSlot)); // never reached

    // Drops what the first call stored; without a file the very first slot fails, hence i=0.
    ClearTable();
    PreloadGlobalManagers(error, "noSuchFile");
    EXPECT_EQ("Could..... not preload global game manager #0   i=0", error);
}

TEST_F(ManagerLoadingTest, GlobalManagersMissingFromTheFileAreCreatedFromCode)
{
    WriteMainData(kPreloaded);
    std::string error = "unset";
    LogCapture log;
    PlayerLoadGlobalManagers(error, "mainData");
    EXPECT_EQ("", error);

    const std::string console = log.ConsoleText();
    EXPECT_NE(std::string::npos,
              console.find("Loading manager failed, creating from code 5\n")); // TimeManager
    EXPECT_NE(std::string::npos,
              console.find("Loading manager failed, creating from code 98\n")); // delayed calls
    EXPECT_EQ(std::string::npos,
              console.find("creating from code 129\n")); // player settings came from the file
    GameManager* time = GetManagerFromTable(kTimeManagerSlot);
    ASSERT_NE(nullptr, time);
    EXPECT_STREQ("TimeManager", time->GetName());
    EXPECT_LT(time->GetInstanceID(), 0);
    for (int slot = 0; slot < kGlobalManagerSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        // One comparison covers both outcomes: the network manager's slot must be empty and each
        // other global slot filled.
        EXPECT_EQ(slot != kNetworkManagerSlot, GetManagerFromTable(slot) != nullptr);
    }
    // Once the global managers are in, run-time IDs continue below -10000.
    Object* later = Make("AudioManager");
    EXPECT_LT(later->GetInstanceID(), -10000);
    DeleteObjectAndUnpersist(later);
}

TEST_F(ManagerLoadingTest, ADuplicatedGlobalManagerFailsTheLoadAndLeavesItsSlotEmpty)
{
    WriteMainData(kPreloaded);
    // The pointer is dropped on purpose: the object is in no slot, so validation has to find it by
    // its class. With the one from the file, two are alive.
    Make("QualitySettings"); // a second one alive at validation
    std::string error;
    LogCapture log;
    PlayerLoadGlobalManagers(error, "mainData");
    EXPECT_EQ("PlayerLoadGlobalManagers:  Too many instances of QualitySettings\n", error);
    // Neither of the two ends up in the slot, while the player settings keep theirs.
    EXPECT_EQ(nullptr, GetManagerFromTable(kQualitySettingsSlot));
    EXPECT_NE(nullptr, GetManagerFromTable(kPlayerSettingsSlot));
}

TEST_F(ManagerLoadingTest, RebindingPicksTheLoadedLevelManagersAndFillsTheRest)
{
    WriteMainData(kPreloaded);
    std::string error;
    {
        // Takes in the messages about managers created from code, so that they stay out of the log
        // counted below.
        LogCapture quiet;
        PlayerLoadGlobalManagers(error, "mainData");
    }
    ASSERT_EQ("", error);
    GameManager* time = GetManagerFromTable(kTimeManagerSlot);

    // The level brings two render settings and scene settings, no navigation-mesh settings.
    Object* firstRender = Make("RenderSettings");
    // Which of the two has the lower ID is worked out below, not assumed from the order of
    // creation.
    Object* secondRender = Make("RenderSettings");
    Object* scene = Make("SceneSettings");
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    queue.Add(*firstRender);
    queue.Add(*secondRender);
    queue.Add(*scene);

    LogCapture log;
    RebindManagersToLoadedObjects(queue);
    // Two render settings cost one message and do not stop the rebinding, unlike a duplicated
    // global manager, which fails the load.
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ("Multiple managers are loaded of type: RenderSettings", log.Entries()[0].message);
    // The lower instance ID wins, whatever the addresses.
    Object* lower = firstRender->GetInstanceID() < secondRender->GetInstanceID() ? firstRender : secondRender;
    EXPECT_EQ(lower, GetManagerFromTable(kRenderSettingsSlot));
    EXPECT_EQ(scene, GetManagerFromTable(kSceneSettingsSlot));
    ASSERT_NE(nullptr, GetManagerFromTable(kNavMeshSettingsSlot)); // created from code, silently
    EXPECT_STREQ("NavMeshSettings", GetManagerFromTable(kNavMeshSettingsSlot)->GetName());
    // Still the same object as before: rebinding leaves this global manager in place.
    EXPECT_EQ(time, GetManagerFromTable(kTimeManagerSlot));
    EXPECT_EQ(nullptr, GetManagerFromTable(kNetworkManagerSlot));
    EXPECT_EQ(0u, queue.GetQueue(0).size());

    // Replacing the level destroys its managers; the global ones stay.
    const int32_t sceneID = scene->GetInstanceID();
    // The ID is read beforehand because the scene pointer dangles after this call.
    DestroyLevelManagers();
    EXPECT_EQ(nullptr, Object::IDToPointer(sceneID));
    for (int slot = kFirstLevelManagerSlot; slot < kManagerSlotCount; ++slot)
        EXPECT_EQ(nullptr, GetManagerFromTable(slot));
    EXPECT_EQ(time, GetManagerFromTable(kTimeManagerSlot));
}
} // namespace
