// The game level on the small world in the built player: one scripted session (Level/session.timeline)
// through the splash, the title, the main menu's settings and help pages, the alliance selection and a game
// started, sped up and paused, at 480 x 320 and 10 frames a second. Each stop matches its golden
// frame under Goldens/, and the log tells how the game started.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
class GameLevelTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_Home = new TempFolder();
        s_Run = new ProcessResult(
            RunPlayer({"--bundle", VORNA_GAME_SMALL_WORLD_BUNDLE, "--home", s_Home->Join("Home"), "--screen",
                       "480x320", "--refresh-rate", "10", "--random-seed", "81", "--frames", "445",
                       "--frames-out", s_Home->Join("Frames"), "--frames-every", "5", "--timeline",
                       VORNA_GAME_FLOW_TESTS "/Level/session.timeline", "seed=81"}));
    }

    static void TearDownTestSuite()
    {
        delete s_Run;
        delete s_Home;
        s_Run = nullptr;
        s_Home = nullptr;
    }

    static std::string FramePath(int frame)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
        return s_Home->Join("Frames") + name;
    }

    static TempFolder* s_Home;
    static ProcessResult* s_Run;
};

TempFolder* GameLevelTest::s_Home = nullptr;
ProcessResult* GameLevelTest::s_Run = nullptr;
} // namespace

// Alliance 3 is the one after the next (a swipe to the left); two opponents fewer than the four
// the first run allows (the small world has three alliances).
TEST_F(GameLevelTest, TheSessionStartsAGameAsTheChosenAlliance)
{
    const std::string& output = s_Run->output;
    ASSERT_EQ(s_Run->status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no game controller"), std::string::npos) << output;
    EXPECT_EQ(output.find("is not among the resources"), std::string::npos) << output;
    ExpectInOrder(
        output,
        {"SceneBootstrap: iPhoneModel6, layout A kept",
         "GameController: game started as Alliance3 against 2 opponents, set-up 3, 2 computer players"});
}

TEST_F(GameLevelTest, EachStopMatchesItsGolden)
{
    struct Stop
    {
        int frame;
        const char* golden;
    };
    // The splash's first image; the title with its banner open; the main menu typed; the
    // settings after their three steps; a help page with its picture and typed title; the third
    // alliance with two opponents; the game at fast speed; the paused in-game menu.
    const Stop stops[] = {{10, "splash.png"},      {190, "title.png"},     {220, "main-menu.png"},
                          {245, "settings.png"},   {300, "help-page.png"}, {390, "alliance.png"},
                          {415, "fast-speed.png"}, {425, "game-menu.png"}};
    for (const Stop& stop : stops)
    {
        SCOPED_TRACE(stop.golden);
        ExpectPlayerFrameMatchesGolden(FramePath(stop.frame), VORNA_GAME_FLOW_TESTS "/Goldens", stop.golden);
    }
}

// Without a screen of its own the game plays on the default device, turned to the landscape its
// player settings ask for: the long side across, the title laid out as at 480 x 320.
TEST(GameLevelOrientation, TheTitleOnTheDefaultDeviceIsLandscape)
{
    TempFolder home;
    ProcessResult run = RunPlayer({"--bundle", VORNA_GAME_FLOW_BUNDLE, "--home", home.Join("Home"),
                                   "--refresh-rate", "10", "--random-seed", "81", "--frames", "190",
                                   "--frames-out", home.Join("Frames"), "--frames-every", "190", "--timeline",
                                   VORNA_GAME_FLOW_TESTS "/Level/title-landscape.timeline", "seed=81"});
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000190.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "title-landscape.png");
}
