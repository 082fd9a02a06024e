// The built player on the toolkit demo level (Level/demos.json) at 960 x 640, driven by the
// timeline demos.txt: the windows demo's button, the popups demo's lever and the spinner's button.
// Scripts/DemosShowcase.cs prints the gauge, the lever and the spinner; the last frame matches
// Goldens/demos.png.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/PlayerRunSuite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class DemosPlayerTest : public PlayerRunSuite
{
  protected:
    static void SetUpTestSuite()
    {
        StartRun({"--bundle", VORNA_DEMOS_BUNDLE, "--screen", "960x640", "--frames", "340", "--timeline",
                  VORNA_TEXT_PLAYER_DIR "/demos.txt", "--frames-every", "1000"});
    }
};

} // namespace

TEST_F(DemosPlayerTest, TheDemosFollowTheTaps)
{
    const std::string& output = Output();
    ASSERT_EQ(Run().status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    // Half after 1 s of UI time, full after 2 s (frames of 1/30 s), then the bar's 0.3 after 8 s
    // of damping; the lever turned in 0.5 s, the spinner at 4 degrees a second for 9 s.
    ExpectInOrder(output, {"Gauge after 31 frames: 0.50, window B shown True, window A shown False",
                           "Gauge after 61 frames: 1.00", "Gauge following the bar: 0.30",
                           "Lever at -66 degrees", "Spinner at 3"});
}

TEST_F(DemosPlayerTest, TheLastFrameShowsWindowBAndTheTurnedLever)
{
    ASSERT_EQ(Run().status, 0) << Output();
    ExpectPlayerFrameMatchesGolden(QuitFrame(), VORNA_SPRITES_GOLDEN_DIR, "demos.png");
}
