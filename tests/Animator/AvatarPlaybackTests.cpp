// The recording buffer: frame times, the ring's indices, seeking, and recording unset up.
#include "Runtime/Animator/AvatarPlayback.h"
#include "Runtime/Core/Log/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Records a one-int snapshot with the given value.
void Record(AvatarPlayback& playback, float delta, int value)
{
    playback.RecordFrame(delta, &value, sizeof(value));
}

int Seek(AvatarPlayback& playback, float time, float& frameTime)
{
    size_t size = 0;
    const void* block = playback.FindFrame(time, frameTime, size);
    int value = -1;
    if (block != nullptr && size == sizeof(value))
        std::memcpy(&value, block, sizeof(value));
    return value;
}

TEST(AvatarPlayback, NotSetUpRecordsNothingAndWarns)
{
    AvatarPlayback playback(MemoryLabel::Animation);
    LogCapture capture;
    Record(playback, 0.1f, 1);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Could not record Animator. Frame allocation has failed.");
    EXPECT_EQ(playback.GetStart(), -1);
    float frameTime = 0.0f;
    EXPECT_EQ(Seek(playback, 1.0f, frameTime), -1);
    EXPECT_EQ(playback.GetCursorTime(), -1.0f);
}

TEST(AvatarPlayback, RingOfThreeDropsItsOldestFrame)
{
    AvatarPlayback playback(MemoryLabel::Animation);
    playback.SetCapacity(3);
    for (int i = 0; i < 4; ++i)
        Record(playback, 0.5f, 10 + i);
    EXPECT_EQ(playback.GetStart(), 1);
    EXPECT_EQ(playback.GetStop(), 0);
    EXPECT_EQ(playback.GetCursor(), 0);
    // The first frame is at 0 whatever its delta; the others add theirs.
    EXPECT_FLOAT_EQ(playback.GetCursorTime(), 1.5f);

    float frameTime = 0.0f;
    EXPECT_EQ(Seek(playback, 9.0f, frameTime), 13); // after the newest: the newest
    EXPECT_FLOAT_EQ(frameTime, 1.5f);
    EXPECT_EQ(Seek(playback, 0.9f, frameTime), 11);
    EXPECT_FLOAT_EQ(frameTime, 0.5f);
    EXPECT_EQ(playback.GetCursor(), 1);
    // Before the oldest kept frame: the oldest, later than the time asked for.
    EXPECT_EQ(Seek(playback, 0.2f, frameTime), 11);
    EXPECT_GT(frameTime, 0.2f);
}

TEST(AvatarPlayback, RecordingAfterASeekBackContinuesFromTheCursor)
{
    AvatarPlayback playback(MemoryLabel::Animation);
    playback.SetCapacity(0);
    for (int i = 0; i < 4; ++i)
        Record(playback, 1.0f, i);
    float frameTime = 0.0f;
    EXPECT_EQ(Seek(playback, 1.2f, frameTime), 1);
    Record(playback, 0.25f, 42);
    EXPECT_EQ(playback.GetStop(), 2);
    EXPECT_EQ(playback.GetCursor(), 2);
    EXPECT_FLOAT_EQ(playback.GetCursorTime(), 1.25f);
    EXPECT_EQ(Seek(playback, 10.0f, frameTime), 42);

    playback.Clear();
    EXPECT_EQ(playback.GetStart(), -1);
    Record(playback, 3.0f, 7);
    EXPECT_EQ(playback.GetCursorTime(), 0.0f);
}
} // namespace
