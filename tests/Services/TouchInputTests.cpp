/*
 * Feeds made-up platform touches into the touch slots and reads back what a frame would see:
 * touches, emulated mouse state and queued input events. Callbacks may arrive several times
 * between frames; they update slots, and NextFrame then publishes the result. UpdateTouchSlots
 * takes the changed touches first and all current touches second, and a slot whose touch is
 * missing from both is cancelled as stale. Slots, screen state and event queue are global, so the
 * fixture resets them around each test.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/InputEventQueue.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/TouchInput.h"
#include "tests/Services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace
{
const TouchViewHandle kMainView = 1;

// Positions are in view coordinates with y growing downwards. The previous position matters for
// moves, because a touch's delta is built from the difference between the two.
PlatformTouch MakeTouch(TouchHandle handle, int phase, float x, float y, float previousX, float previousY,
                        double timestamp = 0.0, int tapCount = 1)
{
    return PlatformTouch{
        handle, kMainView, phase, tapCount, timestamp, Vector2f(x, y), Vector2f(previousX, previousY)};
}

class TouchInputTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetScreenState();
        InitScreenManager();
        // The height of 480 is what the flipped y values in the tests are worked out from.
        SetRenderingSize(320, 480);
        InitializeTouchSlots();
        GetInputEventQueue().Clear();
    }
    void TearDown() override
    {
        ShutdownTouchInput();
        GetInputEventQueue().Clear();
        ReleaseScreenManager();
        ResetScreenState();
    }

    // One callback where the changed touches are all the touches.
    void Callback(std::vector<PlatformTouch> touches) { UpdateTouchSlots(touches, touches); }
    // The player's frame: input advance, then the loop step reads, then the end-of-frame reset.
    void NextFrame()
    {
        // Closes the old frame before advancing, so the key edges and events made by the advance
        // are still there when the test looks after this call.
        GetInputEventQueue().Clear();
        input->ResetInputAfterFrame();
        AdvanceTouchFrame();
    }
    std::vector<Touch> Visible()
    {
        std::vector<Touch> touches(static_cast<size_t>(GetTouchCount()));
        for (size_t i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(GetTouchByIndex(static_cast<int>(i), touches[i]));
        return touches;
    }
    std::vector<uint32_t> QueuedTypes()
    {
        std::vector<uint32_t> types;
        for (int i = 0; i < GetInputEventQueue().GetSize(); ++i)
            types.push_back(GetInputEventQueue().At(i).type);
        return types;
    }

    ScopedManager<InputManager> input{kInputManagerSlot};
};
} // namespace

TEST_F(TouchInputTest, BeganAndEndedBetweenFramesShowsBothPhases)
{
    Callback({MakeTouch(7, kTouchBegan, 100, 100, 100, 100)});
    // The finger is already up, so it appears among the changed touches but not among the current
    // ones.
    UpdateTouchSlots(std::vector<PlatformTouch>{MakeTouch(7, kTouchEnded, 110, 100, 100, 100)}, {});
    NextFrame();
    std::vector<Touch> frame1 = Visible();
    ASSERT_EQ(frame1.size(), 1u);
    EXPECT_EQ(frame1[0].phase, kTouchBegan);

    // The end was held back so that the began phase got a frame of its own. It now shows with no
    // delta, although the finger went from 100 to 110.
    NextFrame();
    std::vector<Touch> frame2 = Visible();
    ASSERT_EQ(frame2.size(), 1u);
    EXPECT_EQ(frame2[0].phase, kTouchEnded);
    EXPECT_EQ(frame2[0].positionDelta.x, 0.0f);
    EXPECT_EQ(frame2[0].positionDelta.y, 0.0f);

    NextFrame();
    EXPECT_EQ(GetTouchCount(), 0);
}

TEST_F(TouchInputTest, MovesSumWithinAFrameAndStationaryTouchesMove)
{
    Callback({MakeTouch(1, kTouchBegan, 10, 10, 10, 10)});
    // The first advance shows began; the second, with no callback between, turns the touch
    // stationary.
    NextFrame();
    NextFrame();
    ASSERT_EQ(Visible().at(0).phase, kTouchStationary);
    EXPECT_EQ(Visible().at(0).positionDelta.x, 0.0f);

    // Stationary at the advance, then two moves before the next advance.
    Callback({MakeTouch(1, kTouchMoved, 15, 10, 10, 10)});
    // The deltas add up: 10 to 15 gives 5, 15 to 25 gives 10, so the frame reports 15 and not just
    // the last move.
    Callback({MakeTouch(1, kTouchMoved, 25, 10, 15, 10)});
    NextFrame();
    const Touch moved = Visible().at(0);
    EXPECT_EQ(moved.phase, kTouchMoved);
    EXPECT_FLOAT_EQ(moved.positionDelta.x, 15.0f);

    // A finger lifted while its slot shows began keeps began this frame.
    Callback({MakeTouch(1, kTouchMoved, 25, 10, 25, 10), MakeTouch(2, kTouchBegan, 50, 50, 50, 50)});
    // Touch 1 has to stay in the second list, or its slot would be cancelled as stale.
    UpdateTouchSlots(std::vector<PlatformTouch>{MakeTouch(2, kTouchEnded, 50, 50, 50, 50)},
                     std::vector<PlatformTouch>{MakeTouch(1, kTouchMoved, 25, 10, 25, 10)});
    NextFrame();
    const std::vector<Touch> both = Visible();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].phase, kTouchBegan);
}

TEST_F(TouchInputTest, PositionsAreFlippedIntoScreenPixels)
{
    Callback({MakeTouch(1, kTouchBegan, 80, 0, 80, 0)});
    NextFrame();
    const Touch touch = Visible().at(0);
    EXPECT_FLOAT_EQ(touch.position.x, 80.0f);
    // The position is measured from the bottom, so y 0 at the top edge becomes 480 - 0 = 480,
    // while the raw position keeps the platform's value. The finger id is the slot index 0, not
    // the handle 1.
    EXPECT_FLOAT_EQ(touch.position.y, 480.0f);
    EXPECT_FLOAT_EQ(touch.rawPosition.y, 0.0f);
    EXPECT_EQ(touch.fingerId, 0);
}

TEST_F(TouchInputTest, MoreFingersThanSlotsDropsTheExtraOne)
{
    std::vector<PlatformTouch> fingers;
    // Makes 17 fingers for 16 slots. Slots fill in list order, so handle 100 + i lands in slot i
    // and handle 116 finds none.
    for (int i = 0; i < kTouchSlotCount + 1; ++i)
        fingers.push_back(MakeTouch(100 + i, kTouchBegan, 10.0f * i, 20, 10.0f * i, 20));
    Callback(fingers);
    NextFrame();
    const std::vector<Touch> touches = Visible();
    ASSERT_EQ(touches.size(), 16u);
    for (int i = 0; i < kTouchSlotCount; ++i)
    {
        EXPECT_EQ(touches[i].fingerId, i);
        EXPECT_FLOAT_EQ(touches[i].position.x, 10.0f * i);
        EXPECT_EQ(GetTouchSlot(i).touch, static_cast<TouchHandle>(100 + i));
    }
    Touch none;
    EXPECT_FALSE(GetTouchByIndex(16, none));
}

TEST_F(TouchInputTest, StaleTouchIsCancelledAndLoggedOnce)
{
    Callback({MakeTouch(1, kTouchBegan, 10, 10, 10, 10), MakeTouch(2, kTouchBegan, 20, 20, 20, 20)});
    NextFrame();
    LogCapture capture;
    // Touch 2's end was missed: the next event lists only touch 1.
    Callback({MakeTouch(1, kTouchMoved, 12, 10, 10, 10)});
    // The second event leaves touch 2 out as well, but its slot is already cancelled, so no second
    // message follows.
    Callback({MakeTouch(1, kTouchMoved, 14, 10, 12, 10)});
    int reports = 0;
    for (const auto& entry : capture.Entries())
        reports += entry.message == "Stale touch detected!";
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(GetTouchSlot(1).phase, kTouchCanceled);
    EXPECT_EQ(GetActiveTouchCount(), 1);
}

TEST_F(TouchInputTest, IgnoredViewsNeverReachASlot)
{
    const TouchViewHandle overlay = 9;
    // Mode 0 makes the view's touches ignored. A view without a mode is accepted, so the same
    // touch gets through once the mode is removed.
    SetViewTouchMode(overlay, 0);
    PlatformTouch touch = MakeTouch(1, kTouchBegan, 10, 10, 10, 10);
    touch.view = overlay;
    Callback({touch});
    NextFrame();
    EXPECT_EQ(GetTouchCount(), 0);
    RemoveViewTouchMode(overlay);
    Callback({touch});
    NextFrame();
    EXPECT_EQ(GetTouchCount(), 1);
}

TEST_F(TouchInputTest, OneFingerEmulatesMouseButtonZero)
{
    // The mouse position is flipped, 480 - 380 = 100, while the queued event keeps 380 from the
    // top. The tap count of 2 travels on as the event's click count.
    Callback({MakeTouch(1, kTouchBegan, 100, 380, 100, 380, 0.0, 2)});
    NextFrame();
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_TRUE(input->GetKeyDown(323));
    EXPECT_FLOAT_EQ(input->GetMousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(input->GetMousePosition().y, 100.0f);
    // The first frame moves the mouse from (0, 0): a move, then the press.
    ASSERT_EQ(QueuedTypes(), (std::vector<uint32_t>{kInputEventMouseMove, kInputEventMouseDown}));
    const InputEvent& down = GetInputEventQueue().At(1);
    EXPECT_FLOAT_EQ(down.mousePosition.y, 380.0f);
    EXPECT_EQ(down.pressure, 1.0f);
    EXPECT_EQ(down.clickCount, 2);

    NextFrame();
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_TRUE(QueuedTypes().empty());

    Callback({MakeTouch(1, kTouchEnded, 100, 380, 100, 380)});
    NextFrame();
    EXPECT_FALSE(input->GetKey(323));
    EXPECT_TRUE(input->GetKeyUp(323));
    // Lifting the finger queues a second mouse-up at FLT_MAX with pressure 0, a position on no
    // screen. It exists only in the event: the input manager's mouse position stays at 100.
    ASSERT_EQ(QueuedTypes(), (std::vector<uint32_t>{kInputEventMouseUp, kInputEventMouseUp}));
    const InputEvent& gone = GetInputEventQueue().At(1);
    EXPECT_EQ(gone.mousePosition.x, FLT_MAX);
    EXPECT_EQ(gone.mousePosition.y, FLT_MAX);
    EXPECT_EQ(gone.pressure, 0.0f);

    // No finger down: the mouse stays where it was, nothing moves.
    NextFrame();
    EXPECT_FLOAT_EQ(input->GetMousePosition().x, 100.0f);
    EXPECT_TRUE(QueuedTypes().empty());
}

TEST_F(TouchInputTest, TwoFingersDragWithButtonOne)
{
    Callback({MakeTouch(1, kTouchBegan, 100, 100, 100, 100), MakeTouch(2, kTouchBegan, 200, 100, 200, 100)});
    NextFrame();
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_TRUE(input->GetKey(324));
    EXPECT_FALSE(input->GetKey(325));
    // The mouse sits midway between the fingers: (100 + 200) / 2 = 150. Both then move by 10, so
    // the midpoint does too, and the pair yields one drag event.
    EXPECT_FLOAT_EQ(input->GetMousePosition().x, 150.0f);

    Callback({MakeTouch(1, kTouchMoved, 110, 100, 100, 100), MakeTouch(2, kTouchMoved, 210, 100, 200, 100)});
    NextFrame();
    ASSERT_EQ(QueuedTypes(), (std::vector<uint32_t>{kInputEventMouseDrag}));
    EXPECT_EQ(GetInputEventQueue().At(0).button, 1);
    EXPECT_FLOAT_EQ(GetInputEventQueue().At(0).delta.x, 10.0f);
}

TEST_F(TouchInputTest, AccelerationIsTheLatestSample)
{
    EXPECT_EQ(GetAcceleration(), Vector3f(0, 0, 0));
    // The later sample replaces the earlier one with no smoothing. Setting the slots up again also
    // puts the acceleration back to zero.
    OnAccelerometerSample(0.1f, -0.9f, 0.2f, 1.0);
    OnAccelerometerSample(0.3f, -0.8f, 0.0f, 1.1);
    EXPECT_EQ(GetAcceleration(), Vector3f(0.3f, -0.8f, 0.0f));
    InitializeTouchSlots();
    EXPECT_EQ(GetAcceleration(), Vector3f(0, 0, 0));
}
