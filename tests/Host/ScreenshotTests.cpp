/*
 * Follows a screenshot from its request to the PNG on disk. ScheduleScreenshot notes the request,
 * CaptureScreenshot takes it up from the frame drawn on the device, and WaitForScreenshotWriter
 * has to return before a test looks at the file or the log. The fixture sends the files to a
 * temporary home and makes the window rectangle as large as the golden frame, so sizes and pixels
 * can be compared directly.
 */
#include "Classes/Vorna/Screenshot.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Screenshots into a fresh documents folder, of the golden frame's size.
class ScreenshotTest : public GLES20DeviceTest
{
  protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is asked for
        // here before the set-up goes on.
        if (HasFatalFailure())
            return;
        m_PreviousHome = GetDocumentsDirectory();
        SetUserHomePath(m_Home.Path());
        std::filesystem::create_directories(GetDocumentsDirectory());
        m_PreviousWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf(0, 0, (float)kGoldenFrameSize, (float)kGoldenFrameSize));
    }
    void TearDown() override
    {
        // The writer may still be busy with a file in m_Home, which is destroyed with the fixture.
        WaitForScreenshotWriter();
        GetRenderManager().SetWindowRect(m_PreviousWindow);
        GLES20DeviceTest::TearDown();
    }

    // Four coloured quarters.
    void DrawKnownFrame()
    {
        const float colors[4][4] = {
            {0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}, {1, 1, 1, 1}};
        for (int i = 0; i < 4; ++i)
        {
            // The scissor limits each clear to one quarter: i = 1 gives (32, 0), the bottom right,
            // and i = 2 gives (0, 32), the top left.
            Device().SetScissorRect((i % 2) * 32, (i / 2) * 32, 32, 32);
            Device().Clear(kGfxClearColor, colors[i], 1.0f, 0);
        }
        // Left on, the scissor would also cut later clears and draws down to the last quarter.
        Device().DisableScissor();
    }

    TempFolder m_Home;
    std::string m_PreviousHome;
    Rectf m_PreviousWindow;
};
} // namespace

TEST_F(ScreenshotTest, TheLastRequestOfAFrameIsWrittenAsTheFrame)
{
    DrawKnownFrame();
    ExpectFrameMatchesGolden("screenshot-frame");
    // Two requests before one capture: the later one replaces the earlier. Its size of 0 still
    // writes the frame at its own size, as the width and height below show.
    ScheduleScreenshot("first.png", 1);
    ScheduleScreenshot("second.png", 0);
    EXPECT_TRUE(IsScreenshotRequested());
    CaptureScreenshot();
    EXPECT_FALSE(IsScreenshotRequested());
    WaitForScreenshotWriter();
    const std::string documents = GetDocumentsDirectory();
    EXPECT_FALSE(std::filesystem::exists(documents + "/first.png"));
    int width = 0, height = 0;
    std::vector<uint8_t> written;
    ASSERT_TRUE(ReadRGBAPng(documents + "/second.png", width, height, written));
    ASSERT_EQ(width, kGoldenFrameSize);
    ASSERT_EQ(height, kGoldenFrameSize);
    // Nothing is drawn after the capture, so the device still holds the frame to compare with.
    EXPECT_EQ(written, ReadFrame()) << "the file holds the frame exactly";
}

TEST_F(ScreenshotTest, SuperSizeAndFailures)
{
    DrawKnownFrame();
    ScheduleScreenshot("large.png", 40); // treated as 16
    CaptureScreenshot();
    WaitForScreenshotWriter();
    int width = 0, height = 0;
    std::vector<uint8_t> written;
    ASSERT_TRUE(ReadRGBAPng(GetDocumentsDirectory() + "/large.png", width, height, written));
    EXPECT_EQ(width, kGoldenFrameSize * 16);
    EXPECT_EQ(height, kGoldenFrameSize * 16);
    // The bottom-left quarter's colour, in every sub-pixel of its first pixel.
    EXPECT_NEAR(written[0], 0.9 * 255, 2);
    // Each frame pixel becomes a block of 16 x 16, so the sixteenth pixel of the row, at byte 60,
    // still has the first one's red. 0.9 * 255 is 229.5, and the tolerance covers the rounding.
    EXPECT_NEAR(written[15 * 4], 0.9 * 255, 2);

    LogCapture log;
    // The folders in this path do not exist, so storing fails. The log is checked only after the
    // wait, since the failure may be reported as late as the writing.
    ScheduleScreenshot("missing/folder/shot.png", 0);
    CaptureScreenshot();
    WaitForScreenshotWriter();
    EXPECT_TRUE(log.Contains("Failed to store screen shot"));
}
