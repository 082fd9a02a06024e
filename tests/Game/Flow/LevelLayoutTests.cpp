// The game level's screens in the built player on the Game bundle at 10 frames a second: the main
// menu with the alliances' names typed round the globe (the radial label list), the medals panel
// opened from the alliance selection with its eleven medals, and the tablet layout that the
// bootstrap keeps on an iPad, against golden frames under Goldens/.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
ProcessResult RunLevel(const TempFolder& home, const std::vector<std::string>& extra, const char* timeline)
{
    std::vector<std::string> arguments = {
        "--bundle",       VORNA_GAME_FLOW_BUNDLE,
        "--home",         home.Join("Home"),
        "--timeline",     std::string(VORNA_GAME_FLOW_TESTS "/Level/") + timeline,
        "--frames-out",   home.Join("Frames"),
        "--frames-every", "10"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunPlayer(arguments);
}
} // namespace

TEST(GameLevelLayoutTest, TheMainMenuRingAndTheElevenMedals)
{
    TempFolder home;
    ProcessResult run = RunLevel(home, {"--frames", "280"}, "medals.timeline");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"SceneBootstrap: iPhoneModel6, layout A kept"});
    // The ring's eleven names typed out beside the globe; the panel's eleven medals, each with its
    // played and won levels (and, for the alliances to unlock, their unlock), over the milestones.
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000220.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "main-menu-ring.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000280.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "medals.png");
}

TEST(GameLevelLayoutTest, AnIPadKeepsTheTabletLayout)
{
    TempFolder home;
    ProcessResult run = RunLevel(home, {"--device", "ipad", "--frames", "230"}, "tablet.timeline");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"SceneBootstrap: iPadModel3Late, layout B kept"});
    // The title and the main menu at 88 %, whole within the 4:3 frame.
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000150.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "tablet-title.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000230.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "tablet-main-menu.png");
}
