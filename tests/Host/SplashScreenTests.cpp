/*
 * Checks the splash screen from the choice of its image to the drawn frame. The first tests cover
 * the parts that need no graphics: the launch image name, the orientation codes and layout, the
 * Info.plist keys and the controller's answers about turning. The last test puts them together on
 * a GLES 2.0 device: it writes an image under the name the query should give, shows the splash,
 * compares the frame with a golden image and hides it again. The controller instance exists only
 * between show and hide there.
 */
#include "Classes/Vorna/SplashScreen.h"
#include "Platform/Host/HostInfoPlist.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SplashScreen, LaunchImageNames)
{
    struct Row
    {
        const char* name;
        LaunchImageQuery query;
        const char* expected;
    };
    // The third number of a query is the mask of supported orientations and the fourth the current
    // one. Mask 3 holds bits 1 and 2, so orientation 4, whose bit is 8, is not supported and the
    // portrait name is used; mask 12 holds bits 4 and 8, so orientation 1 gives the landscape
    // name. The name's parts keep a fixed order: -700, then the height or orientation, then @2x,
    // then ~ipad.
    const Row rows[] = {
        {"a 568-point phone at scale 2 on iOS 7",
         {true, false, 15, 1, 568.0f, 2.0f},
         "LaunchImage-700-568h@2x"},
        {"a pad in landscape on iOS 6", {false, true, 15, 3, 768.0f, 1.0f}, "LaunchImage-Landscape~ipad"},
        {"a pad that supports only portrait, held in landscape",
         {true, true, 3, 4, 1024.0f, 2.0f},
         "LaunchImage-700-Portrait@2x~ipad"},
        {"a pad in portrait", {false, true, 15, 2, 1024.0f, 1.0f}, "LaunchImage-Portrait~ipad"},
        {"a pad that supports only landscape",
         {false, true, 12, 1, 1024.0f, 1.0f},
         "LaunchImage-Landscape~ipad"},
        {"an older phone", {false, false, 15, 1, 480.0f, 1.0f}, "LaunchImage"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LaunchImageName(row.query), row.expected);
    }
}

TEST(SplashScreen, OrientationsAndLayout)
{
    struct Row
    {
        int orientation, engine, bit;
    };
    // For orientations 1 to 4 the bit is 1 << (orientation - 1), so 3 gives 4 and 4 gives 8.
    // Values outside that range, here 0 and 5, fall back to portrait with bit 1.
    const Row rows[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {5, 1, 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.orientation);
        int bit = 0;
        EXPECT_EQ(OrientationToEngine(row.orientation, &bit), row.engine);
        EXPECT_EQ(bit, row.bit);
    }
    // A portrait 320 x 480 view laid out for a landscape orientation swaps its bounds.
    SplashLayout portrait;
    portrait.width = 320.0f;
    portrait.height = 480.0f;
    const SplashLayout landscape = LayoutSplashForOrientation(portrait, 1, 3, false);
    EXPECT_NEAR(landscape.width, 480.0f, 1e-3f);
    EXPECT_NEAR(landscape.height, 320.0f, 1e-3f);
    // A b of 1 marks a quarter turn, while an a of 1, as in the second layout, marks no rotation.
    EXPECT_NEAR(landscape.b, 1.0f, 1e-6f);
    // On iOS 8 the controller already turned: nothing more to rotate.
    const SplashLayout turned = LayoutSplashForOrientation(portrait, 3, 3, true);
    EXPECT_NEAR(turned.a, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.width, 320.0f, 1e-3f);
}

TEST(SplashScreen, InfoPlistChoosesTheOrientationsAndTheIndicator)
{
    struct Row
    {
        const char* name;
        const char* entries;
        int orientations, style;
    };
    // "Sideways" names no orientation and adds no bit to the mask. A style of -1 means no
    // indicator: a missing key gives it and -3 is raised to it, whereas text without a number
    // gives 0, which is a style that shows one.
    const Row rows[] = {
        {"no keys", "", 0, -1},
        {"portrait and landscape left, style 0",
         "<key>UISupportedInterfaceOrientations</key><array><string>UIInterfaceOrientationPortrait</string>"
         "<string>UIInterfaceOrientationLandscapeLeft</string><string>Sideways</string></array>"
         "<key>Vorna_LoadingActivityIndicatorStyle</key><integer>0</integer>",
         kSplashOrientationPortraitBit | kSplashOrientationLandscapeLeftBit, 0},
        {"upside down and landscape right, a negative style",
         "<key>UISupportedInterfaceOrientations</key><array>"
         "<string>UIInterfaceOrientationPortraitUpsideDown</string>"
         "<string>UIInterfaceOrientationLandscapeRight</string></array>"
         "<key>Vorna_LoadingActivityIndicatorStyle</key><integer>-3</integer>",
         kSplashOrientationPortraitUpsideDownBit | kSplashOrientationLandscapeRightBit, -1},
        {"a style given as text counts by its number",
         "<key>Vorna_LoadingActivityIndicatorStyle</key><string>2</string>", 0, 2},
        {"a text without a number is style 0",
         "<key>Vorna_LoadingActivityIndicatorStyle</key><string>big</string>", 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HostInfoPlist plist;
        std::string error;
        ASSERT_TRUE(
            plist.Parse(std::string("<plist version=\"1.0\"><dict>") + row.entries + "</dict></plist>",
                        "Info.plist", error))
            << error;
        EXPECT_EQ(SplashSupportedOrientations(plist), row.orientations);
        EXPECT_EQ(SplashActivityIndicatorStyle(plist), row.style);
    }
}

TEST(SplashScreen, TheControllerTurnsWithinTheSupportedOrientations)
{
    const SplashScreenController controller(
        kSplashOrientationPortraitBit | kSplashOrientationLandscapeRightBit, 3);
    EXPECT_TRUE(controller.ShouldAutorotate());
    // This mask uses 1 << orientation, one place higher than the bits of OrientationToEngine:
    // portrait (1) gives 2 and landscape right (3) gives 8.
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 2 | 8);
    EXPECT_EQ(controller.GetInterfaceOrientation(), 3);
    // Indexed by orientation. The ends, 0 and 5, are no valid orientations and are refused like
    // the unsupported 2 and 4.
    const bool expected[] = {false, true, false, true, false, false};
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_EQ(controller.ShouldAutorotateToInterfaceOrientation(orientation), expected[orientation])
            << orientation;
}

TEST_F(GLES20DeviceTest, SplashScreenDrawsTheLaunchImageWithItsIndicator)
{
    TempFolder folder;
    // A 4 x 6 launch image: a blue top half over an orange bottom half.
    std::vector<uint8_t> image(4 * 6 * 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
        {
            uint8_t* p = &image[(y * 4 + x) * 4];
            // Rows count from the bottom here, so the upper half is y 3 to 5.
            const bool top = y >= 3;
            p[0] = top ? 30 : 230;
            p[1] = top ? 60 : 120;
            p[2] = top ? 200 : 20;
            p[3] = 255;
        }
    ASSERT_TRUE(WriteRGBAPng(folder.Join("LaunchImage-700@2x.png"), 4, 6, image));
    SplashScreenSettings settings;
    settings.imageFolder = folder.Path();
    // A height of 480 adds no -568h part, so the name is LaunchImage-700@2x, the file written
    // above.
    settings.query = LaunchImageQuery{true, false, 15, 1, 480.0f, 2.0f};
    settings.activityIndicatorStyle = 0;
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);
    ASSERT_TRUE(ShowSplashScreen(Device(), kGoldenFrameSize, kGoldenFrameSize, settings));
    EXPECT_TRUE(IsSplashScreenShown());
    EXPECT_TRUE(IsActivityIndicatorShown());
    ASSERT_NE(SplashScreenController::Instance(), nullptr);
    // 30 is 2 + 4 + 8 + 16: with no orientations set by this test, all four are supported.
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 30);
    EXPECT_EQ(SplashScreenController::Instance()->GetSplashImageOrient(), 1);
    EXPECT_EQ(GetSplashImagePath(), folder.Join("LaunchImage-700@2x.png"));
    ExpectFrameMatchesGolden("splash-screen-indicator");
    HideSplashScreen();
    EXPECT_FALSE(IsSplashScreenShown());
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);

    // No image and no style: black, no indicator.
    settings.activityIndicatorStyle = -1;
    // At scale 1 the name loses its @2x, and the folder has no such file. Showing the splash still
    // succeeds, with an empty image path.
    settings.query.screenScale = 1.0f;
    ASSERT_TRUE(ShowSplashScreen(Device(), kGoldenFrameSize, kGoldenFrameSize, settings));
    EXPECT_FALSE(IsActivityIndicatorShown());
    EXPECT_TRUE(GetSplashImagePath().empty());
    const std::vector<uint8_t> frame = ReadFrame();
    // Row 32, column 32 of a frame 64 pixels wide at four bytes a pixel: byte 8320 is red and byte
    // 8323 is alpha, so the centre is black but opaque.
    EXPECT_EQ(frame[(32 * 64 + 32) * 4], 0);
    EXPECT_EQ(frame[(32 * 64 + 32) * 4 + 3], 255);
    HideSplashScreen();
}
