// The shell's touch delivery: what a timeline or window hands it reaches the engine's slots.
#include "Classes/Vorna/ShellInput.h"
#include "Platform/Host/HostApplicationDelegate.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/TouchInput.h"

#include <gtest/gtest.h>

namespace
{
HostTouch ShellTestTouch(int id, HostTouch::Phase phase)
{
    HostTouch touch;
    touch.id = id;
    touch.phase = phase;
    touch.x = 1.0f;
    touch.y = 2.0f;
    return touch;
}
} // namespace

// A timeline whose touches never end cannot pile up touches without bound: past the engine's
// slots a new touch is refused, and a freed place takes a new one again.
TEST(ShellInput, TouchesThatNeverEndAreBounded)
{
    InitializeTouchSlots();
    LogCapture capture;
    const int kBegun = kTouchSlotCount + 24;
    for (int id = 0; id < kBegun; ++id)
        DeliverHostTouch(ShellTestTouch(id, HostTouch::kBegan));
    EXPECT_EQ(GetActiveTouchCount(), (int)kTouchSlotCount);
    EXPECT_TRUE(capture.Contains("Touch " + std::to_string(kTouchSlotCount) + " began while " +
                                 std::to_string(kTouchSlotCount) + " touches are on the screen; ignored"));

    DeliverHostTouch(ShellTestTouch(0, HostTouch::kEnded));
    AdvanceTouchFrame();
    capture.Clear();
    DeliverHostTouch(ShellTestTouch(kBegun, HostTouch::kBegan));
    EXPECT_FALSE(capture.Contains("ignored"));
    for (int id = 1; id <= kBegun; ++id)
        DeliverHostTouch(ShellTestTouch(id, HostTouch::kCancelled));
    ShutdownTouchInput();
}
