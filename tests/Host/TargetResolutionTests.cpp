/*
 * Runs tables of device values through two calculations: the rendering size chosen by a resolution
 * setting, and the screen's dots per inch from machine name, generation and scale. Failures print
 * the row's values, since the loops go on after one.
 */
#include "Classes/Vorna/ScreenDPI.h"
#include "Classes/Vorna/TargetResolution.h"

#include <gtest/gtest.h>

TEST(TargetResolution, TheSettingChoosesTheRenderingSize)
{
    struct Case
    {
        int setting, generation, screenW, screenH, width, height;
    };
    // The last row shows the cut: 641 x 0.75 is 480.75 and 961 x 0.75 is 720.75, which become 480
    // and 720, not the nearest 481 and 721.
    const Case cases[] = {
        {0, 8, 640, 960, 640, 960},                                  // the screen size
        {3, 8, 640, 960, 384, 576},                                  // 0.6 on generation 8
        {3, 7, 640, 960, 320, 480},                                  // 0.5 on generation 7
        {3, 10, 640, 1136, 480, 852},                                // 0.75 elsewhere
        {4, 8, 640, 960, 512, 768},                                  // 0.8
        {4, 7, 640, 960, 480, 720},                                  // 0.75
        {4, 10, 640, 1136, 640, 1136}, {5, 10, 640, 1136, 320, 480}, // fixed sizes whatever the screen
        {6, 10, 750, 1334, 640, 960},  {7, 10, 1536, 2048, 768, 1024},
        {9, 10, 640, 1136, 640, 1136}, {3, 10, 641, 961, 480, 720}, // truncated
    };
    for (const Case& c : cases)
    {
        int width = 0, height = 0;
        ComputeTargetResolution(c.setting, c.generation, c.screenW, c.screenH, width, height);
        EXPECT_EQ(width, c.width) << "setting " << c.setting << " generation " << c.generation;
        EXPECT_EQ(height, c.height) << "setting " << c.setting << " generation " << c.generation;
    }
}

TEST(ScreenDPI, ByModelAndGenerationTimesTheScale)
{
    struct Case
    {
        const char* machine;
        int generation;
        float scale, dpi;
    };
    // The machine name can decide the base value: at scale 2, iPad2,5 has 163 x 2 = 326 and
    // iPad2,1 has 130 x 2 = 260. The other rows use 160, and a scale of 0 counts as 1, giving 160
    // rather than 0.
    const Case cases[] = {
        {"iPad2,5", 15, 2.0f, 326.0f},   {"iPad2,1", 10, 2.0f, 260.0f}, {"iPad2,1", 10, 1.0f, 130.0f},
        {"iPhone6,1", 18, 2.0f, 320.0f}, {"iPod5,1", 14, 1.0f, 160.0f}, {"AppleTV2,1", 0, 0.0f, 160.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScreenDPIForDevice(c.machine, c.generation, c.scale), c.dpi) << c.machine;
}
