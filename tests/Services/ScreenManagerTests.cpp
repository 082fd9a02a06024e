#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

namespace
{
class ScreenManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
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
        ResetScreenState();
        OnUpdateSurfaceSize(640, 1136, row.currentOrientation);
        screen().SetRequestedOrientation(row.requestedOrientation);
        LogCapture capture;
        RequestResolution(row.width, row.height);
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

    screen().SetScreenTimeout(30);
    EXPECT_EQ(screen().GetScreenTimeout(), 15);
    screen().SetScreenTimeout(-1);
    EXPECT_EQ(screen().GetScreenTimeout(), -1);
    screen().SetScreenTimeout(15);

    LogCapture capture;
    OnUpdateSurfaceSize(640, 1136, kPortrait);
    screen().SetScreenOrientation(kLandscapeLeft);
    EXPECT_EQ(screen().GetScreenOrientation(), kPortrait);
    EXPECT_NE(capture.ConsoleText().find("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation"),
              std::string::npos);

    screen().SetAllowedOrientation(kAllowPortraitUpsideDown, false);
    EXPECT_FALSE(IsOrientationAllowed(kAllowPortraitUpsideDown));
    EXPECT_TRUE(IsOrientationAllowed(kAllowLandscapeLeft));

    screen().RequestSetResolution(800, 600, true, 60);
    EXPECT_TRUE(screen().HasPendingResolution());
    EXPECT_TRUE(screen().ApplyPendingResolution());
    EXPECT_FALSE(screen().HasPendingResolution());
    EXPECT_FALSE(screen().ApplyPendingResolution());
}
