/*
 * Covers input events as values that own their command name, and the queue that hands them out in
 * order. Every queue test works on the one queue returned by GetInputEventQueue, so the fixture
 * empties it before and after each test; otherwise leftover events would change the sizes and
 * order seen by the next one.
 */
#include "Runtime/Services/InputEventQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Without a command the event has no name, and GetCommandName gives null rather than an empty
// string.
InputEvent MakeEvent(uint32_t type, int button, const char* command = nullptr)
{
    InputEvent event;
    event.type = type;
    event.button = button;
    event.SetCommandName(command);
    return event;
}

class InputEventQueueTest : public ::testing::Test
{
  protected:
    void SetUp() override { GetInputEventQueue().Clear(); }
    void TearDown() override { GetInputEventQueue().Clear(); }
};
} // namespace

TEST(InputEvent, FreshEventIsIgnoreWithZeroFields)
{
    InputEvent event;
    EXPECT_EQ(event.type, kInputEventIgnore);
    EXPECT_EQ(event.mousePosition.x, 0.0f);
    EXPECT_EQ(event.pressure, 0.0f);
    EXPECT_EQ(event.clickCount, 0);
    EXPECT_EQ(event.keyCode, 0);
    EXPECT_EQ(event.GetCommandName(), nullptr);
}

TEST(InputEvent, AssignmentGivesTheTargetItsOwnCommandName)
{
    InputEvent target = MakeEvent(kInputEventKeyDown, 0, "Copy");
    {
        InputEvent source = MakeEvent(kInputEventMouseUp, 2, "Paste");
        target = source;
        // This compares addresses, not text: two different pointers show that the name was
        // duplicated, so the target does not depend on the source's lifetime.
        EXPECT_NE(target.GetCommandName(), source.GetCommandName());
    }
    // The source is gone; the target's text is intact.
    ASSERT_NE(target.GetCommandName(), nullptr);
    EXPECT_STREQ(target.GetCommandName(), "Paste");
    EXPECT_EQ(target.type, kInputEventMouseUp);
    EXPECT_EQ(target.button, 2);

    InputEvent withoutName = MakeEvent(kInputEventRepaint, 0);
    // The target still holds "Paste" here, so assigning an event without a name has to remove the
    // old one.
    target = withoutName;
    EXPECT_EQ(target.GetCommandName(), nullptr);

    InputEvent copy(MakeEvent(kInputEventUsed, 1, "SelectAll"));
    EXPECT_STREQ(copy.GetCommandName(), "SelectAll");
}

TEST_F(InputEventQueueTest, KeepsFirstInFirstOutOrder)
{
    InputEventQueue& queue = GetInputEventQueue();
    queue.Push(MakeEvent(kInputEventMouseDown, 0));
    queue.Push(MakeEvent(kInputEventMouseDrag, 1, "Drag"));
    queue.Push(MakeEvent(kInputEventMouseUp, 2));
    ASSERT_EQ(queue.GetSize(), 3);
    EXPECT_EQ(queue.At(0).type, kInputEventMouseDown);
    EXPECT_EQ(queue.At(2).type, kInputEventMouseUp);

    InputEvent out;
    const uint32_t expected[] = {kInputEventMouseDown, kInputEventMouseDrag, kInputEventMouseUp};
    for (uint32_t type : expected)
    {
        ASSERT_TRUE(queue.Pop(out));
        EXPECT_EQ(out.type, type);
    }
    EXPECT_EQ(queue.GetSize(), 0);
}

TEST_F(InputEventQueueTest, DropsIgnoreEventsAndLeavesOutputAloneWhenEmpty)
{
    InputEventQueue& queue = GetInputEventQueue();
    // A default event has type kInputEventIgnore, which Push discards.
    queue.Push(InputEvent());
    EXPECT_EQ(queue.GetSize(), 0);

    // The fields are set to values that differ from the defaults, so a Pop that wrote to its
    // output despite failing would show.
    InputEvent out = MakeEvent(kInputEventKeyUp, 5, "Keep");
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.type, kInputEventKeyUp);
    EXPECT_EQ(out.button, 5);
    EXPECT_STREQ(out.GetCommandName(), "Keep");
}

TEST_F(InputEventQueueTest, ClearDropsEventsNobodyRead)
{
    InputEventQueue& queue = GetInputEventQueue();
    queue.Push(MakeEvent(kInputEventMouseDown, 0, "A"));
    queue.Push(MakeEvent(kInputEventMouseUp, 0, "B"));
    queue.Clear();
    EXPECT_EQ(queue.GetSize(), 0);
    InputEvent out;
    EXPECT_FALSE(queue.Pop(out));
}
