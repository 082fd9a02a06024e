// A person plays the game in a window: the built player with --window on a virtual display of
// the test's own, worked with real X events (xdotool), checked in the frames it writes, its log
// and what its window shows (xwd). Two windows: one opened at the frame's size and later made
// taller, one made wider before its first click; clicks land where the buttons are seen, a drag
// turns the globe, the wheel pinches it closer, the frame keeps its aspect with bars around it,
// and Escape ends the run as leaving the application does.
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Support/ChildProcess.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace
{
// The game's own frame: the session's screen.
constexpr int kFrameW = 480;
constexpr int kFrameH = 320;

struct Area
{
    int x0, y0, x1, y1; // frame pixels, top left origin
};
// Where the game draws what the test looks for, in frame pixels.
constexpr Area kStartButton = {180, 284, 300, 304};
constexpr Area kPlayButton = {25, 90, 145, 110};
constexpr Area kStartWarButton = {345, 290, 455, 310};
// The alliance selection's arrow to the previous alliance, which the briefing does not have.
constexpr Area kPreviousAllianceButton = {13, 173, 37, 197};

struct Frame
{
    int number = -1;
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // bottom row first
};

// The newest frame the player wrote that reads whole (the newest may still be being written).
Frame NewestFrame(const std::string& folder)
{
    std::vector<std::pair<int, std::string>> written;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame-", 0) == 0 && name.size() == 16 && name.compare(12, 4, ".png") == 0)
            written.emplace_back(std::atoi(name.c_str() + 6), entry.path().string());
    }
    std::sort(written.rbegin(), written.rend());
    Frame frame;
    for (size_t i = 1; i < written.size() && i < 4; ++i)
        if (ReadRGBAPng(written[i].second, frame.width, frame.height, frame.rgba))
        {
            frame.number = written[i].first;
            frame.path = written[i].second;
            return frame;
        }
    return Frame();
}

// Whether the area shows the game's blue buttons: blue well above red on average.
bool ShowsAButton(const Frame& frame, const Area& area)
{
    if (frame.width != kFrameW || frame.height != kFrameH)
        return false;
    long red = 0, blue = 0, count = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
        {
            const uint8_t* pixel = &frame.rgba[((size_t)(kFrameH - 1 - y) * kFrameW + (size_t)x) * 4];
            red += pixel[0];
            blue += pixel[2];
            ++count;
        }
    return blue / count > 140 && blue / count > red / count + 50;
}

// Waits at most the time for a written frame that shows a button in the area (or, when shown is
// false, that shows none there).
bool WaitForButton(const std::string& frames, const Area& area, double seconds, bool shown = true)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
    {
        if (ShowsAButton(NewestFrame(frames), area) == shown)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

// A frame written at least the time after this call.
Frame FrameAfter(const std::string& frames, double seconds)
{
    const int before = NewestFrame(frames).number;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    for (int tries = 0; tries < 100; ++tries)
    {
        Frame frame = NewestFrame(frames);
        if (frame.number > before)
            return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Frame();
}

// A window size and where the 480 x 320 frame shows in it.
struct WindowShape
{
    int width, height;
    int shownX, shownY;
    double scale;
    std::pair<int, int> Point(int frameX, int frameY) const
    {
        return {shownX + (int)(frameX * scale + 0.5), shownY + (int)(frameY * scale + 0.5)};
    }
};
constexpr WindowShape kOpened = {480, 320, 0, 0, 1.0};
// Taller: bars of 60 above and below the frame at one and a half times its size.
constexpr WindowShape kTaller = {720, 600, 0, 60, 1.5};
// Wider: bars of 130 left and right of the frame at 0.625 times its size.
constexpr WindowShape kWider = {560, 200, 130, 0, 0.625};

// The player in a window on the display: the game at the session's screen size, its frames
// written five times a second, its home with every help page seen (none waits at the war's start).
struct WindowedGame
{
    WindowedGame(const VirtualDisplay& display)
    {
        std::string store = "{";
        for (int page = 0; page < 19; ++page)
            store += "\"HelpPage" + std::to_string(page) + "Unseen\": 0, ";
        store += "\"Letters\": \"\"}";
        folder.WriteFile("Home/Library/Cloud/KeyValueStore.json", store);
        frames = folder.Join("Frames");
        player = std::make_unique<ChildProcess>(
            VORNA_PLAYER_BINARY,
            std::vector<std::string>{"--bundle", VORNA_GAME_FLOW_BUNDLE, "--home", folder.Join("Home"),
                                     "--window", "--screen", "480x320", "--refresh-rate", "30",
                                     "--random-seed", "81", "seed=81", "--frames-out", frames,
                                     "--frames-every", "6"},
            std::vector<std::string>{"DISPLAY=" + display.GetName()});
    }

    TempFolder folder;
    std::string frames;
    std::unique_ptr<ChildProcess> player;
    unsigned long window = 0;
};

// The bars of a window showing the frame at the shape: black all through, the frame not.
void ExpectBarsAroundTheFrame(const VirtualDisplay& display, unsigned long window, const WindowShape& shape)
{
    int width = 0, height = 0;
    std::vector<uint8_t> shown;
    ASSERT_TRUE(display.Capture(window, width, height, shown));
    ASSERT_EQ(width, shape.width);
    ASSERT_EQ(height, shape.height);
    const int frameW = (int)(kFrameW * shape.scale + 0.5), frameH = (int)(kFrameH * shape.scale + 0.5);
    long barLight = 0, frameLight = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* pixel = &shown[((size_t)y * width + x) * 3];
            const int light = pixel[0] + pixel[1] + pixel[2];
            const bool inFrame = x >= shape.shownX && x < shape.shownX + frameW && y >= shape.shownY &&
                                 y < shape.shownY + frameH;
            (inFrame ? frameLight : barLight) += light;
        }
    EXPECT_EQ(barLight, 0) << "the bars show something";
    EXPECT_GT(frameLight, (long)frameW * frameH * 10) << "the frame is dark";
}
} // namespace

TEST(PlayerWindow, APersonClicksThroughToTheWarAndTurnsTheGlobeWithTheMouse)
{
    VirtualDisplay display(1280, 800);
    if (!display.IsRunning())
        GTEST_SKIP() << display.GetError();

    WindowedGame taller(display), wider(display);
    ASSERT_TRUE(taller.player->IsStarted() && wider.player->IsStarted());
    taller.window = display.FindWindowOf(taller.player->GetPid(), 120.0);
    wider.window = display.FindWindowOf(wider.player->GetPid(), 120.0);
    ASSERT_NE(taller.window, 0u) << taller.player->GetOutput();
    ASSERT_NE(wider.window, 0u) << wider.player->GetOutput();
    // Side by side; the one window opens at the frame's size, the other is made wider at once.
    display.Move(taller.window, 0, 0);
    display.Resize(wider.window, kWider.width, kWider.height);
    display.Move(wider.window, 720, 0);

    // The title's start button, clicked where each window shows it, opens the main menu.
    ASSERT_TRUE(WaitForButton(taller.frames, kStartButton, 120.0)) << taller.player->GetOutput();
    ASSERT_TRUE(WaitForButton(wider.frames, kStartButton, 120.0)) << wider.player->GetOutput();
    const auto tallerStart = kOpened.Point(240, 293);
    const auto widerStart = kWider.Point(240, 293);
    display.Click(taller.window, tallerStart.first, tallerStart.second);
    display.Click(wider.window, widerStart.first, widerStart.second);
    EXPECT_TRUE(WaitForButton(taller.frames, kPlayButton, 60.0)) << "no main menu at the opened size";
    EXPECT_TRUE(WaitForButton(wider.frames, kPlayButton, 60.0)) << "no main menu in the wider window";
    ExpectBarsAroundTheFrame(display, wider.window, kWider);

    // Escape leaves the wider window's game as leaving the application does.
    display.XDoTool({"key", "--window", std::to_string(wider.window), "Escape"});
    EXPECT_EQ(wider.player->WaitForExit(60.0), 0);
    ExpectInOrder(wider.player->GetOutput(),
                  {"-> applicationWillResignActive()", "-> applicationDidEnterBackground()",
                   "-> applicationWillTerminate()"});

    // Taller: the frame is scaled with bars above and below, and clicks still land on it.
    display.Resize(taller.window, kTaller.width, kTaller.height);
    // The window draws at its new size with the next frame.
    FrameAfter(taller.frames, 0.5);
    ExpectBarsAroundTheFrame(display, taller.window, kTaller);
    const auto play = kTaller.Point(85, 100);
    display.Click(taller.window, play.first, play.second);
    ASSERT_TRUE(WaitForButton(taller.frames, kStartWarButton, 60.0)) << "no alliance selection";
    // The selection's button leads to the briefing, whose start button stands in its place.
    const auto startWar = kTaller.Point(400, 300);
    display.Click(taller.window, startWar.first, startWar.second);
    ASSERT_TRUE(WaitForButton(taller.frames, kPreviousAllianceButton, 60.0, false)) << "no briefing";
    ASSERT_TRUE(WaitForButton(taller.frames, kStartWarButton, 60.0)) << "no start button on the briefing";
    const size_t beforeWar = taller.player->GetOutput().size();
    display.Click(taller.window, startWar.first, startWar.second);
    ASSERT_TRUE(taller.player->WaitForText("GameController: game started as", 60.0, beforeWar))
        << taller.player->GetOutput().substr(beforeWar);

    // Left alone the globe stays; a fast drag to the right turns the camera round it, and its
    // release is no tap on the globe.
    const Frame still = FrameAfter(taller.frames, 2.0);
    const Frame stillLater = FrameAfter(taller.frames, 1.0);
    const size_t beforeDrag = taller.player->GetOutput().size();
    std::vector<std::pair<int, int>> drag;
    for (int step = 0; step <= 4; ++step)
        drag.push_back(kTaller.Point(180 + 30 * step, 160));
    display.Drag(taller.window, drag);
    const Frame dragged = FrameAfter(taller.frames, 2.0);
    const double unmoved = PlayerFramesDifferingShare(still.path, stillLater.path);
    const double turned = PlayerFramesDifferingShare(stillLater.path, dragged.path);
    std::printf("differing share: still %.3f, dragged %.3f\n", unmoved, turned);
    ASSERT_GE(unmoved, 0.0);
    // The war goes on while the globe stays: crafts, trails and the ticker move a few pixels.
    EXPECT_LT(unmoved, 0.05);
    EXPECT_GT(turned, unmoved + 0.1);
    EXPECT_EQ(taller.player->GetOutput().find(" tap ", beforeDrag), std::string::npos)
        << taller.player->GetOutput().substr(beforeDrag);

    // The wheel is a pinch: the camera comes closer to the globe.
    const auto middle = kTaller.Point(240, 160);
    const std::string id = std::to_string(taller.window);
    display.XDoTool(
        {"mousemove", "--window", id, std::to_string(middle.first), std::to_string(middle.second)});
    for (int step = 0; step < 4; ++step)
    {
        display.XDoTool({"click", "4"});
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
    const Frame pinched = FrameAfter(taller.frames, 2.0);
    const double zoomed = PlayerFramesDifferingShare(dragged.path, pinched.path);
    std::printf("differing share: pinched %.3f\n", zoomed);
    EXPECT_GT(zoomed, 0.06);

    display.XDoTool({"key", "--window", id, "Escape"});
    EXPECT_EQ(taller.player->WaitForExit(60.0), 0);
    EXPECT_EQ(taller.player->GetOutput().find("Exception"), std::string::npos) << taller.player->GetOutput();
}
