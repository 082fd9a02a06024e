// The built player on the hop demo level (Level/hop.json) at 960 x 640, driven by the arrow keys
// of hop.txt: the hopper hops right into the crate, which the engine's collision message takes
// away, ignores a key while it cools down, then hops left. Scripts/HopShowcase.cs prints each
// hop and the score; the last frame matches Goldens/hop.png.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/PlayerRunSuite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class HopPlayerTest : public PlayerRunSuite
{
  protected:
    static void SetUpTestSuite()
    {
        StartRun({"--bundle", VORNA_HOP_BUNDLE, "--screen", "960x640", "--frames", "150", "--timeline",
                  VORNA_TEXT_PLAYER_DIR "/hop.txt", "--frames-every", "1000"});
    }
};

} // namespace

TEST_F(HopPlayerTest, TheArrowKeysHopAndACollisionScores)
{
    const std::string& output = Output();
    ASSERT_EQ(Run().status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    ExpectInOrder(output, {"Hop at frame ", "Score 1, label '1', crate there False", "Hop at frame "});
    // The left key during the cool-down asked for nothing: two hops in all.
    size_t hops = 0;
    for (size_t at = output.find("Hop at frame "); at != std::string::npos;
         at = output.find("Hop at frame ", at + 1))
        ++hops;
    EXPECT_EQ(hops, 2u) << output;
}

TEST_F(HopPlayerTest, TheLastFrameShowsTheScore)
{
    ASSERT_EQ(Run().status, 0) << Output();
    ExpectPlayerFrameMatchesGolden(QuitFrame(), VORNA_SPRITES_GOLDEN_DIR, "hop.png");
}
