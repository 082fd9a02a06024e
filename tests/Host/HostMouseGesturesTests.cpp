// The mouse as fingers: what each way of using it puts on a 480 x 320 frame.
#include "Platform/Host/HostMouseGestures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// "began 0 (100,50)", one line per touch.
std::vector<std::string> Describe(const std::vector<HostTouch>& touches)
{
    static const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
    std::vector<std::string> lines;
    for (const HostTouch& touch : touches)
    {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d (%g,%g)", kPhases[touch.phase], touch.id, touch.x, touch.y);
        lines.push_back(line);
    }
    return lines;
}

struct Gestures
{
    Gestures() { mouse.SetFrameSize(480, 320); }
    std::vector<std::string> Take() { return Describe(mouse.TakeTouches()); }
    HostMouseGestures mouse;
};
} // namespace

TEST(HostMouseGestures, TheLeftButtonIsOneFinger)
{
    Gestures g;
    g.mouse.Press(100.0f, 50.0f, false);
    g.mouse.Move(100.0f, 50.0f); // no motion, no touch
    g.mouse.Move(160.0f, 50.0f);
    g.mouse.Release(170.0f, 60.0f);
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"began 0 (100,50)", "moved 0 (160,50)", "moved 0 (170,60)",
                                                  "ended 0 (170,60)"}));
    // Motion without a button is no touch.
    g.mouse.Move(200.0f, 80.0f);
    g.mouse.Release(200.0f, 80.0f);
    EXPECT_TRUE(g.Take().empty());
}

TEST(HostMouseGestures, ShiftWithTheButtonIsTwoFingersThatMoveTogether)
{
    Gestures g;
    // The gap is a quarter of the short side: 80 pixels.
    g.mouse.Press(240.0f, 160.0f, true);
    g.mouse.Move(300.0f, 160.0f);
    g.mouse.Release(300.0f, 160.0f);
    EXPECT_EQ(g.Take(),
              (std::vector<std::string>{"began 0 (200,160)", "began 1 (280,160)", "moved 0 (260,160)",
                                        "moved 1 (340,160)", "ended 0 (260,160)", "ended 1 (340,160)"}));
    // Fingers stay on the frame.
    g.mouse.Press(10.0f, 160.0f, true);
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"began 0 (0,160)", "began 1 (50,160)"}));
}

TEST(HostMouseGestures, TheWheelPinchesUntilItRests)
{
    Gestures g;
    // Two steps away spread the fingers by two twentieths of the short side, in the next frame.
    g.mouse.Wheel(240.0f, 160.0f, 1.0f);
    g.mouse.Wheel(240.0f, 160.0f, 1.0f);
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"began 0 (200,160)", "began 1 (280,160)"}));
    EXPECT_TRUE(g.mouse.IsPinching());
    g.mouse.Tick();
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"moved 0 (184,160)", "moved 1 (296,160)"}));
    g.mouse.Wheel(240.0f, 160.0f, -3.0f);
    g.mouse.Tick();
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"moved 0 (208,160)", "moved 1 (272,160)"}));
    for (int frame = 1; frame < HostMouseGestures::kPinchRestFrames; ++frame)
        g.mouse.Tick();
    EXPECT_TRUE(g.Take().empty());
    g.mouse.Tick();
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"ended 0 (208,160)", "ended 1 (272,160)"}));
    EXPECT_FALSE(g.mouse.IsPinching());
}

TEST(HostMouseGestures, AButtonEndsAPinchAndTheWheelWaitsForTheButton)
{
    Gestures g;
    g.mouse.Wheel(240.0f, 160.0f, 1.0f);
    g.mouse.Press(50.0f, 50.0f, false);
    EXPECT_EQ(g.Take(),
              (std::vector<std::string>{"began 0 (200,160)", "began 1 (280,160)", "ended 0 (200,160)",
                                        "ended 1 (280,160)", "began 0 (50,50)"}));
    g.mouse.Wheel(50.0f, 50.0f, 1.0f);
    g.mouse.Tick();
    EXPECT_TRUE(g.Take().empty());
    EXPECT_EQ(g.mouse.GetFingerCount(), 1);
    // A window that loses the mouse cancels what is down.
    g.mouse.Cancel();
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"cancelled 0 (50,50)"}));
    EXPECT_EQ(g.mouse.GetFingerCount(), 0);
}
