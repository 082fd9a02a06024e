// The orientation the engine view takes for the engine's request and the allowed orientations.
#include "Classes/UI/InterfaceOrientation.h"
#include "Runtime/Services/ScreenManager.h"

#include <gtest/gtest.h>

TEST(InterfaceOrientation, AFixedRequestIsTakenAndAutomaticRotationStaysWithinTheAllowed)
{
    // The allowed orientations are flags that combine into a set, while the requested, device and
    // chosen values are single orientations.
    constexpr int kAll =
        kAllowPortrait | kAllowPortraitUpsideDown | kAllowLandscapeLeft | kAllowLandscapeRight;
    constexpr int kLandscape = kAllowLandscapeLeft | kAllowLandscapeRight;
    // The expected choice follows this order: a fixed request wins even when it is not allowed;
    // otherwise the device's orientation is taken if allowed; otherwise one that is allowed,
    // landscape left when both landscapes are; and portrait when nothing is allowed. A request
    // that is still unknown is treated like automatic rotation.
    struct Case
    {
        const char* name;
        int requested, allowed, device, chosen;
    } cases[] = {
        {"landscape left asked", kLandscapeLeft, kAll, kPortrait, kLandscapeLeft},
        {"landscape right asked, though not allowed", kLandscapeRight, kAllowPortrait, kPortrait,
         kLandscapeRight},
        {"automatic, the device allowed", kAutoRotation, kAll, kPortrait, kPortrait},
        {"automatic, landscape only", kAutoRotation, kLandscape, kPortrait, kLandscapeLeft},
        {"automatic, landscape right only", kAutoRotation, kAllowLandscapeRight, kLandscapeLeft,
         kLandscapeRight},
        {"automatic, upside down only", kAutoRotation, kAllowPortraitUpsideDown, kLandscapeLeft,
         kPortraitUpsideDown},
        {"automatic, nothing allowed", kAutoRotation, 0, kPortrait, kPortrait},
        {"no request yet", kOrientationUnknown, kLandscape, kPortrait, kLandscapeLeft},
        {"an unknown device orientation counts as portrait", kAutoRotation, kAll, 9, kPortrait},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseInterfaceOrientation(c.requested, c.allowed, c.device), c.chosen);
    }
}

TEST(InterfaceOrientation, LandscapePutsTheLongSideAcross)
{
    // The sides change places only when they do not fit the orientation: 320 by 568 becomes 568 by
    // 320 in landscape, while 480 by 320 stays as it is.
    struct Case
    {
        const char* name;
        float width, height;
        int orientation;
        float orientedWidth, orientedHeight;
    } cases[] = {
        {"the device upright, turned to landscape left", 320.0f, 568.0f, kLandscapeLeft, 568.0f, 320.0f},
        {"landscape right", 320.0f, 568.0f, kLandscapeRight, 568.0f, 320.0f},
        {"a wide screen turned upright", 480.0f, 320.0f, kPortrait, 320.0f, 480.0f},
        {"upside down", 480.0f, 320.0f, kPortraitUpsideDown, 320.0f, 480.0f},
        {"already landscape", 480.0f, 320.0f, kLandscapeLeft, 480.0f, 320.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float width = 0.0f, height = 0.0f;
        OrientedScreenSize(c.width, c.height, c.orientation, width, height);
        // Exact comparison fits because the sides are exchanged, not scaled.
        EXPECT_EQ(width, c.orientedWidth);
        EXPECT_EQ(height, c.orientedHeight);
    }
    // Only a particular orientation counts as fixed; the other two values leave the choice to the
    // device and the allowed set.
    EXPECT_TRUE(IsFixedOrientation(kLandscapeRight));
    EXPECT_FALSE(IsFixedOrientation(kAutoRotation));
    EXPECT_FALSE(IsFixedOrientation(kOrientationUnknown));
}
