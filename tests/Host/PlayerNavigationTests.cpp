// The sample bundle's navigation level in the built program: after the first level hands over,
// the level's agent walks round the wall to its destination on the mesh the bundle carries.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

TEST(PlayerNavigation, SampleAgentWalksRoundTheWallToItsDestination)
{
    TempFolder home;
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "400"});
    EXPECT_EQ(run.status, 0) << run.output;
    // Headless game time follows the virtual clock: 1/30 s a frame, the same log on every run.
    ExpectInOrder(run.output,
                  {"SampleLevelLoader loads level 1\n",
                   "SampleNavigator.Start at (2.0, 0.0, 2.0) heading to (14.0, 0.0, 2.0)\n",
                   "SampleNavigator frame 90 at (5.5, 0.0, 10.9)\n",
                   "SampleNavigator frame 120 at (7.7, 0.0, 12.6)\n",
                   "SampleNavigator arrived at (14.0, 0.0, 2.0) after ", "-> applicationWillTerminate()"});
    EXPECT_EQ(run.output.find("Failed to create agent"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Creating NavMesh failed"), std::string::npos) << run.output;
}
