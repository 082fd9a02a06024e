/*
 * Checks the small records the player keeps: level info, frame timings and the cursor. The timing
 * and cursor tests change shared records and clear them again, while the level test fills a local
 * one.
 */
#include "Runtime/Objects/CurrentLevelInfo.h"
#include "Runtime/Objects/CursorRecord.h"
#include "Runtime/Objects/FrameTimings.h"
#include "tests/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

TEST(CurrentLevelInfo, StartsAtMinusOneAndResetsRepeatably)
{
    CurrentLevelInfo info;
    EXPECT_EQ(info.levelIndex, -1);
    info.keptObjects.push_back(-12);
    info.loadedByName = 1;
    info.levelName = "level1";
    info.pendingStreamedLevelName = "level2";

    info.Reset(3);
    info.Reset(4);
    EXPECT_EQ(info.levelIndex, 4);
    EXPECT_TRUE(info.keptObjects.empty());
    // The capacity matters as well as the size: Reset must give the memory back, which a plain
    // clear() would not do.
    EXPECT_EQ(info.keptObjects.capacity(), 0u);
    EXPECT_EQ(info.loadedByName, 0);
    EXPECT_TRUE(info.levelName.empty());
    EXPECT_TRUE(info.pendingStreamedLevelName.empty());
    EXPECT_EQ(&GetCurrentLevelInfo(), &GetCurrentLevelInfo());
}

TEST(FrameTimings, OneRecordZeroedInFull)
{
    FrameTimings* timings = GetFrameTimings();
    ASSERT_EQ(timings, GetFrameTimings());
    timings->rendering = 5;
    timings->fixedStepCount = 2;
    timings->Zero();
    EXPECT_EQ(timings->rendering, 0u);
    EXPECT_EQ(timings->fixedStepCount, 0u);
}

TEST(CursorRecord, DefaultCursorFromATexture)
{
    TestThing* texture = CreateObjectFromCode<TestThing>();
    // A null texture must not mark the record as changed.
    SetDefaultCursor(nullptr, 1, 2);
    EXPECT_FALSE(GetCursorRecord().changed);
    SetDefaultCursor(texture, 3, 4);
    const CursorRecord& record = GetCursorRecord();
    EXPECT_TRUE(record.changed);
    EXPECT_EQ(record.current.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(record.defaultCursor.hotspotX, 3);
    EXPECT_EQ(record.defaultCursor.hotspotY, 4);
    CleanupCursors();
    EXPECT_FALSE(GetCursorRecord().changed);
    // Cleaning up a second time must be harmless. Both calls come before the texture is deleted.
    CleanupCursors();
    DeleteObjectAndUnpersist(texture);
}
