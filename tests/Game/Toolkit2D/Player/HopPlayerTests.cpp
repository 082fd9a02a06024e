// The built player on the hop demo level (Level/hop.json) at 960 x 640, driven by the arrow keys
// of hop.txt: the hopper hops right into the crate, which the engine's collision message takes
// away, ignores a key while it cools down, then hops left. Scripts/HopShowcase.cs prints each
// hop and the score; the last frame matches Goldens/hop.png.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class HopPlayerTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_Home = new TempFolder();
        s_Run = new ProcessResult(
            RunPlayer({"--bundle", VORNA_HOP_BUNDLE, "--home", s_Home->Join("Home"), "--screen", "960x640",
                       "--frames", "150", "--timeline", VORNA_TEXT_PLAYER_DIR "/hop.txt", "--frames-out",
                       s_Home->Join("Frames"), "--frames-every", "1000"}));
    }

    static void TearDownTestSuite()
    {
        delete s_Run;
        delete s_Home;
        s_Run = nullptr;
        s_Home = nullptr;
    }

    static TempFolder* s_Home;
    static ProcessResult* s_Run;
};

TempFolder* HopPlayerTest::s_Home = nullptr;
ProcessResult* HopPlayerTest::s_Run = nullptr;

} // namespace

TEST_F(HopPlayerTest, TheArrowKeysHopAndACollisionScores)
{
    const std::string& output = s_Run->output;
    ASSERT_EQ(s_Run->status, 0) << output;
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
    ASSERT_EQ(s_Run->status, 0) << s_Run->output;
    ExpectPlayerFrameMatchesGolden(s_Home->Join("Frames") + "/frame-quit.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "hop.png");
}
