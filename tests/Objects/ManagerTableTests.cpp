/*
 * Checks the table that gives each manager a fixed slot: the class IDs and names of the slots, how
 * managers enter and leave them, and which ones count as level managers. The fixture links the
 * placeholder classes, initialises the table and empties the slots before a test, so tests install
 * just the managers they need and delete them at the end.
 */
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PlaceholderManagers.h"

#include <gtest/gtest.h>

namespace
{
class ManagerTableTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The order matters: the slots take their class IDs from registered class names, so the
        // classes have to be linked before the table is initialised.
        LinkPlaceholderManagerClasses();
        InitializeManagerTable();
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            SetManagerInTable(slot, nullptr);
    }
};

TEST_F(ManagerTableTest, SlotsTakeTheClassIDsOfTheirRegisteredNames)
{
    const ManagerTable& table = GetManagerTable();
    struct Row
    {
        int slot;
        int classID;
    };
    const Row rows[] = {
        {kTimeManagerSlot, 5},     {kDelayedCallManagerSlot, 98}, {kGraphicsSettingsSlot, 30},
        {kTagManagerSlot, 78},     {kNavMeshSettingsSlot, 196},   {kSceneSettingsSlot, 29},
        {kNetworkManagerSlot, -1}, // never registered in the player
    };
    for (const Row& row : rows)
    {
        // Adds the slot's class name to a failure message, which otherwise would not tell which
        // row failed.
        SCOPED_TRACE(GetManagerSlotClassName(row.slot));
        EXPECT_EQ(row.classID, table.classIDs[row.slot]);
    }
    EXPECT_STREQ("PlayerSettings", GetManagerSlotClassName(0));
    EXPECT_STREQ("NavMeshSettings", GetManagerSlotClassName(21));
    // Slot 21 is the last with a name. Indexes on either side of the range, -1 and 22, give
    // nullptr instead of reading outside the table.
    EXPECT_EQ(nullptr, GetManagerSlotClassName(22));
    EXPECT_EQ(nullptr, GetManagerFromTable(-1));
    EXPECT_EQ(nullptr, GetManagerFromTable(22));
}

TEST_F(ManagerTableTest, ManagersAreNamedAfterTheirClassAndLeaveTheTableWhenDestroyed)
{
    DelayedCallManager* calls = CreateObjectFromCode<DelayedCallManager>();
    PlaceholderRenderSettings* render = CreateObjectFromCode<PlaceholderRenderSettings>();
    SetManagerInTable(kDelayedCallManagerSlot, calls);
    SetManagerInTable(kRenderSettingsSlot, render);

    // Nothing has named these objects; the name comes from the class. For the placeholder it is
    // the registered name, without the C++ prefix.
    EXPECT_STREQ("DelayedCallManager", calls->GetName());
    EXPECT_STREQ("RenderSettings", render->GetName());
    EXPECT_EQ(calls, GetDelayedCallManagerPtr());
    EXPECT_EQ(render, GetManagerPtrFromTable(kRenderSettingsSlot));

    // Deleting a manager empties its own slot, so the table keeps no dangling pointer, and leaves
    // the other manager in place.
    DeleteObjectAndUnpersist(render);
    EXPECT_EQ(nullptr, GetManagerFromTable(kRenderSettingsSlot));
    EXPECT_EQ(calls, GetManagerFromTable(kDelayedCallManagerSlot));
    DeleteObjectAndUnpersist(calls);
    EXPECT_EQ(nullptr, GetDelayedCallManagerPtr());
}

TEST_F(ManagerTableTest, LevelManagerIDsAreCollectedInSlotOrder)
{
    PlaceholderNavMeshSettings* navMesh = CreateObjectFromCode<PlaceholderNavMeshSettings>();
    PlaceholderSceneSettings* scene = CreateObjectFromCode<PlaceholderSceneSettings>();
    PlaceholderTimeManager* time = CreateObjectFromCode<PlaceholderTimeManager>();
    // Created in another order than their slots.
    SetManagerInTable(kNavMeshSettingsSlot, navMesh);
    SetManagerInTable(kSceneSettingsSlot, scene);
    SetManagerInTable(kTimeManagerSlot, time);

    dynamic_array<int32_t> ids;
    CollectLevelManagerIDs(ids);
    // Three managers are installed but two are collected: the time manager is not a level manager.
    // The scene settings come first although they were installed second, because the walk follows
    // the slots. ASSERT protects the indexing below.
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ(scene->GetInstanceID(), ids[0]);
    EXPECT_EQ(navMesh->GetInstanceID(), ids[1]);

    DeleteObjectAndUnpersist(navMesh);
    DeleteObjectAndUnpersist(scene);
    DeleteObjectAndUnpersist(time);
}

TEST_F(ManagerTableTest, ManagerBasesAreAbstractAndTheGameIsAlwaysPlaying)
{
    // Asking for an abstract class by its ID yields nullptr instead of an object, so callers that
    // produce objects from IDs must expect it.
    EXPECT_EQ(nullptr,
              ProduceObject(GameManager::kClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault));
    EXPECT_EQ(nullptr,
              ProduceObject(GlobalGameManager::kClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault));
    EXPECT_EQ(nullptr,
              ProduceObject(LevelGameManager::kClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault));
    EXPECT_EQ(9, GetBaseClassID(LevelGameManager::kClassID));
    EXPECT_EQ(9, GetBaseClassID(GlobalGameManager::kClassID));
    EXPECT_TRUE(IsDerivedFromClassID(DelayedCallManager::kClassID, GlobalGameManager::kClassID));
    EXPECT_TRUE(IsGamePlaying());
}
} // namespace
