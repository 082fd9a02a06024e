// The sample bundle's navigation level in the built program: after the first level hands over,
// the level's agent walks round the wall to its destination on the mesh the bundle carries, and
// the level's tone is heard in the capture of what the run played.
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

TEST(PlayerNavigation, SampleAgentWalksRoundTheWallToItsDestination)
{
    TempFolder home;
    const std::string capture = home.Join("run.wav");
    ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx",
                                   "--frames", "400", "--audio-capture", capture});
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
    // The first level plays nothing; the navigation level's looping tone sounds once it is loaded
    // (frame 80 or so, at 1/30 s a frame).
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(capture, wav));
    ASSERT_EQ(wav.channels, 2);
    const size_t frames = wav.samples.size() / 2, second = (size_t)wav.rate;
    ASSERT_GT(frames, 10 * second);
    EXPECT_LT(AudioTestSignals::ChannelRms(wav.samples, 2, 0, 0, second), 0.001);
    EXPECT_GT(AudioTestSignals::ChannelRms(wav.samples, 2, 0, 5 * second, 5 * second), 0.005);
}
