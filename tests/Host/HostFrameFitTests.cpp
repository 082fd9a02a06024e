// Where a window shows the frame and which frame pixel a window point is.
#include "Platform/Host/HostFrameFit.h"

#include <gtest/gtest.h>

// The frame is scaled by the smaller of the two window-to-frame ratios and centred. For 480 x 320
// in 720 x 600 the ratios are 1.5 and 1.875, so it becomes 720 x 480 with (600 - 480) / 2 = 60
// above. A zero size on either side gives an empty rectangle.
TEST(HostFrameFit, TheFrameKeepsItsAspectWithBarsAround)
{
    struct Case
    {
        const char* name;
        int frameW, frameH, windowW, windowH;
        HostFrameRect shown;
    } cases[] = {
        {"same size", 480, 320, 480, 320, {0, 0, 480, 320}},
        {"twice as large", 480, 320, 960, 640, {0, 0, 960, 640}},
        {"taller window: bars above and below", 480, 320, 720, 600, {0, 60, 720, 480}},
        {"wider window: bars left and right", 480, 320, 900, 320, {210, 0, 480, 320}},
        {"portrait frame in a landscape window", 640, 1136, 800, 600, {231, 0, 338, 600}},
        {"smaller than the frame", 1136, 640, 568, 400, {0, 40, 568, 320}},
        {"no window yet", 480, 320, 0, 0, {0, 0, 0, 0}},
        {"no frame yet", 0, 0, 480, 320, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const HostFrameRect shown = FitFrameInWindow(c.frameW, c.frameH, c.windowW, c.windowH);
        EXPECT_EQ(shown.x, c.shown.x);
        EXPECT_EQ(shown.y, c.shown.y);
        EXPECT_EQ(shown.width, c.shown.width);
        EXPECT_EQ(shown.height, c.shown.height);
    }
}

// The window only ever shrinks, keeping the aspect and rounding to the nearest pixel: 640 * 1024 /
// 1136 is 576.9, so 577. Bounds of zero count as unknown and leave the frame size as it is.
TEST(HostFrameFit, TheWindowOpensAtTheFrameSizeOrSmallerOnASmallDisplay)
{
    struct Case
    {
        const char* name;
        int frameW, frameH, boundsW, boundsH, width, height;
    } cases[] = {
        {"fits", 1136, 640, 1280, 800, 1136, 640},
        {"never enlarged", 480, 320, 1920, 1080, 480, 320},
        {"too wide", 1136, 640, 1024, 768, 1024, 577},
        {"too tall", 640, 1136, 1280, 800, 451, 800},
        {"no display size known", 1136, 640, 0, 0, 1136, 640},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        FitWindowToBounds(c.frameW, c.frameH, c.boundsW, c.boundsH, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(HostFrameFit, WindowPointsMapToFramePixelsAndTheBarsToNothing)
{
    // A 480 x 320 frame shown at 1.5 times in a 720 x 600 window: bars of 60 above and below.
    const HostFrameRect shown = FitFrameInWindow(480, 320, 720, 600);
    // A point loses the bar's offset and is divided by the scale: (499.5 - 60) / 1.5 = 293.
    // Clamping stops at 479.5, not 480, so that cutting off the fraction still gives a valid
    // column, 479.
    struct Case
    {
        const char* name;
        float windowX, windowY;
        bool clamp;
        bool inside;
        float frameX, frameY;
    } cases[] = {
        {"the top left corner", 0.0f, 60.0f, false, true, 0.0f, 0.0f},
        {"the start button", 360.0f, 499.5f, false, true, 240.0f, 293.0f},
        {"the upper bar", 360.0f, 30.0f, false, false, 0.0f, 0.0f},
        {"the lower bar", 360.0f, 560.0f, false, false, 0.0f, 0.0f},
        {"the upper bar, clamped to the top edge", 360.0f, 30.0f, true, true, 240.0f, 0.0f},
        {"past the right, clamped to the last pixel", 900.0f, 300.0f, true, true, 479.5f, 160.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting values that no row expects, so an output left unwritten fails the comparison.
        float x = -1.0f, y = -1.0f;
        EXPECT_EQ(WindowPointToFrame(shown, 480, 320, c.windowX, c.windowY, c.clamp, x, y), c.inside);
        // Outside the frame only the return value matters; the zeros in those rows are fillers.
        if (!c.inside)
            continue;
        EXPECT_FLOAT_EQ(x, c.frameX);
        EXPECT_FLOAT_EQ(y, c.frameY);
    }
    float x = 0.0f, y = 0.0f;
    // With nothing shown there is no pixel to clamp to, so even a clamped point is refused.
    EXPECT_FALSE(WindowPointToFrame(HostFrameRect(), 480, 320, 10.0f, 10.0f, true, x, y));
}
