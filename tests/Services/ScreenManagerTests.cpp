/*
 * Checks screen state at two levels: the device form, which follows the surface size reported by
 * the system, and the base class, which holds a resolution request until it is applied. The device
 * tests share one global screen manager and its static state, so their fixture resets both around
 * each test. The base tests create their own recording manager and need no fixture. Sizes,
 * orientations and requests depend on each other, so the order of calls inside a test matters.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ScreenManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // State is cleared before the manager is created and again after it is released, so
        // neither sizes nor requests pass from one test to the next.
        ResetScreenState();
        InitScreenManager();
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        ResetScreenState();
    }
    ScreenManager& screen() { return GetScreenManager(); }
};
} // namespace

TEST_F(ScreenManagerTest, SurfaceReportsCorrectTheOrientationByShape)
{
    // When shape and reported orientation disagree, the shape wins. A wide surface turns portrait
    // into landscape left and upside down into landscape right; a tall one turns landscape right
    // into portrait and landscape left into upside down. The two mappings are not inverses of each
    // other. Square surfaces and the unknown orientation pass through unchanged.
    struct Row
    {
        int width, height, reported, expected;
    } rows[] = {
        {640, 1136, kPortrait, kPortrait},
        {1136, 640, kPortrait, kLandscapeLeft},
        {1136, 640, kPortraitUpsideDown, kLandscapeRight},
        {640, 1136, kLandscapeRight, kPortrait},
        {640, 1136, kLandscapeLeft, kPortraitUpsideDown},
        {1136, 640, kLandscapeLeft, kLandscapeLeft},
        {640, 640, kPortrait, kPortrait},
        {640, 1136, kOrientationUnknown, kOrientationUnknown},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " o" << row.reported);
        OnUpdateSurfaceSize(row.width, row.height, row.reported);
        EXPECT_EQ(screen().GetScreenOrientation(), row.expected);
        EXPECT_EQ(screen().GetWidth(), row.width);
        EXPECT_EQ(screen().GetHeight(), row.height);
        int w = 0, h = 0;
        GetSystemSurfaceSize(&w, &h);
        EXPECT_EQ(w, row.width);
    }
}

TEST_F(ScreenManagerTest, RequestedSizesFollowTheOrientation)
{
    struct Row
    {
        const char* name;
        // The requested orientation decides which way round the size is returned. With
        // auto-rotation the current one decides instead, so 1024x768 in portrait comes back as
        // 768x1024.
        int requestedOrientation, currentOrientation;
        unsigned width, height;
        int expectedWidth, expectedHeight;
    } rows[] = {
        {"landscape request", kLandscapeLeft, kPortrait, 480, 800, 800, 480},
        {"auto-rotation uses the current orientation", kAutoRotation, kPortrait, 1024, 768, 768, 1024},
        {"portrait keeps a tall size", kPortrait, kPortrait, 640, 960, 640, 960},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Drops the request of the row before; the orientations are then set anew because the
        // target size depends on them.
        ResetScreenState();
        OnUpdateSurfaceSize(640, 1136, row.currentOrientation);
        screen().SetRequestedOrientation(row.requestedOrientation);
        LogCapture capture;
        RequestResolution(row.width, row.height);
        // The log shows the size as it was asked for, before any swap for the orientation.
        EXPECT_NE(capture.ConsoleText().find("Requesting Resolution: " + std::to_string(row.width) + "x" +
                                             std::to_string(row.height)),
                  std::string::npos);
        int w = 0, h = 0;
        GetTargetResolution(&w, &h);
        EXPECT_EQ(w, row.expectedWidth);
        EXPECT_EQ(h, row.expectedHeight);
    }

    // Turning the request's orientation swaps it; a non-positive request clears it.
    screen().SetRequestedOrientation(kLandscapeRight);
    int w = 0, h = 0;
    GetTargetResolution(&w, &h);
    EXPECT_GT(w, h);
    // Once the request is cleared, the target falls back to the rendering size. That size is
    // returned as it is, 320x480, although a landscape orientation is still requested.
    SetRenderingSize(320, 480);
    RequestResolution(0, 0);
    GetTargetResolution(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 480);
}

TEST_F(ScreenManagerTest, FixedAnswersOfTheDeviceForm)
{
    SetRenderingSize(640, 1136);
    const ScreenResolution current = screen().GetCurrentResolution();
    EXPECT_EQ(current.width, 640);
    EXPECT_EQ(current.refreshRate, 60);

    // The timeout doesn't keep the number it is given: 30 reads back as 15, while -1 stays -1.
    screen().SetScreenTimeout(30);
    EXPECT_EQ(screen().GetScreenTimeout(), 15);
    screen().SetScreenTimeout(-1);
    EXPECT_EQ(screen().GetScreenTimeout(), -1);
    screen().SetScreenTimeout(15);

    LogCapture capture;
    OnUpdateSurfaceSize(640, 1136, kPortrait);
    // On the device the orientation comes from surface reports alone, so this call logs a message
    // and changes nothing.
    screen().SetScreenOrientation(kLandscapeLeft);
    EXPECT_EQ(screen().GetScreenOrientation(), kPortrait);
    EXPECT_NE(capture.ConsoleText().find("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation"),
              std::string::npos);

    // None allowed until the player settings say.
    EXPECT_EQ(screen().GetAllowedOrientations(), 0);
    // 15 sets all four orientation bits at once; clearing one must leave the other three alone.
    screen().SetAllowedOrientation(15, true);
    screen().SetAllowedOrientation(kAllowLandscapeLeft, false);
    EXPECT_FALSE(IsOrientationAllowed(kAllowLandscapeLeft));
    EXPECT_EQ(screen().GetAllowedOrientations(),
              kAllowPortrait | kAllowPortraitUpsideDown | kAllowLandscapeRight);

    // The request only becomes pending here. Applying it returns true once and uses it up, so the
    // second attempt returns false.
    screen().RequestSetResolution(800, 600, true, 60);
    EXPECT_TRUE(screen().HasPendingResolution());
    EXPECT_TRUE(screen().ApplyPendingResolution());
    EXPECT_FALSE(screen().HasPendingResolution());
    EXPECT_FALSE(screen().ApplyPendingResolution());
}

namespace
{
// The base class's own behaviour, seen through a form that records what it is asked to apply.
class RecordingScreenManager : public ScreenManager
{
  public:
    // Records the request but doesn't store the size in the base class, so the manager's current
    // size stays 0x0. That is why rows that change only the full-screen state expect "0x0 window
    // 0".
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        applied.push_back(std::to_string(width) + "x" + std::to_string(height) +
                          (fullScreen ? " full " : " window ") + std::to_string(refreshRate));
        return true;
    }
    void SetShowCursor(bool show) override { shown.push_back(show); }
    void SetLockCursor(bool lock) override { locked.push_back(lock); }

    std::vector<std::string> applied;
    std::vector<bool> shown;
    std::vector<bool> locked;
};
} // namespace

TEST(ScreenManagerBase, PendingRequestsApplyAtTheFramesEnd)
{
    struct Row
    {
        const char* name;
        // A value of -1 means that this side was not requested. Without both sides there is no new
        // size, and the current size and refresh rate are used in place of the requested 60.
        int width, height;
        bool fullScreen;
        bool changed;
        std::vector<std::string> applied;
    };
    const Row rows[] = {
        {"a size and full screen", 800, 600, true, true, {"800x600 full 60"}},
        {"only a height waits for a width; full screen still applies",
         -1,
         600,
         false,
         true,
         {"0x0 window 0"}},
        {"full screen only toggles at the current size", -1, -1, false, true, {"0x0 window 0"}},
        {"full screen as it is changes nothing", -1, -1, true, true, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        RecordingScreenManager screen;
        EXPECT_FALSE(screen.ApplyPendingResolution()) << "nothing pending";
        // Start full screen, as the first row leaves it.
        screen.RequestSetResolution(0, 0, true, 0);
        screen.ApplyPendingResolution();
        // Forgets the call made by the preparation above, so the list holds only what the row's
        // own request causes.
        screen.applied.clear();
        screen.RequestSetResolution(row.width, row.height, row.fullScreen, 60);
        EXPECT_EQ(screen.ApplyPendingResolution(), row.changed);
        EXPECT_EQ(screen.applied, row.applied);
        EXPECT_FALSE(screen.ApplyPendingResolution()) << "applied once";
    }
}

TEST(ScreenManagerBase, StartValuesCursorAndSize)
{
    // A new manager has no size and no known requested orientation, yet already reports portrait
    // as its current one.
    RecordingScreenManager screen;
    EXPECT_EQ(screen.GetWidth(), 0);
    EXPECT_EQ(screen.GetScreenOrientation(), kPortrait);
    EXPECT_EQ(screen.GetRequestedOrientation(), kOrientationUnknown);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_FALSE(screen.GetCursorInsideWindow());
    EXPECT_EQ(screen.GetScreenTimeout(), -1);
    EXPECT_FLOAT_EQ(screen.GetDPI(), 0.0f);

    // Sizes are rounded to the nearest whole number, not cut off: 639.5 gives 640 and 1135.4 gives
    // 1135.
    screen.SetSizeFromFloat(639.5f, 1135.4f);
    EXPECT_EQ(screen.GetWidth(), 640);
    EXPECT_EQ(screen.GetHeight(), 1135);
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 0);

    // Inside the window the cursor is shown again as it is; a forbidden lock unlocks it.
    screen.SetCursorInsideWindow(true);
    EXPECT_TRUE(screen.GetCursorInsideWindow());
    EXPECT_EQ(screen.shown, std::vector<bool>{true});
    EXPECT_TRUE(screen.GetAllowCursorLock());
    screen.SetAllowCursorLock(false);
    EXPECT_FALSE(screen.GetAllowCursorLock());
    EXPECT_EQ(screen.locked, std::vector<bool>{false});
    screen.SetAllowCursorLock(true);
    // Allowing the lock again doesn't lock the cursor by itself, so the list still holds the
    // single unlock from before.
    EXPECT_EQ(screen.locked.size(), 1u);
}
