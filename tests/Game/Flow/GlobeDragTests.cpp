// The game camera in the built player on the small world (480 x 320, 10 frames a second,
// Level/globe-drag.timeline): once the war has started a tap beside the globe leaves the view as
// it was, and a fast one-finger drag turns the camera round the globe without its release
// counting as a tap on the globe.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
std::string FramePath(const TempFolder& home, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    return home.Join("Frames") + name;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
} // namespace

TEST(GlobeDragTest, ADragTurnsTheGlobeAndATapDoesNot)
{
    TempFolder home;
    // Every help page seen, so none waits at the war's start.
    std::string store = "{";
    for (int page = 0; page < 19; ++page)
        store += "\"HelpPage" + std::to_string(page) + "Unseen\": 0, ";
    store += "\"Letters\": \"\"}";
    std::filesystem::create_directories(home.Join("Home/Library/Cloud"));
    std::ofstream(home.Join("Home/Library/Cloud/KeyValueStore.json")) << store;

    ProcessResult run = RunPlayer({"--bundle", VORNA_GAME_SMALL_WORLD_BUNDLE, "--home", home.Join("Home"),
                                   "--screen", "480x320", "--refresh-rate", "10", "--random-seed", "81",
                                   "--timeline", VORNA_GAME_FLOW_TESTS "/Level/globe-drag.timeline",
                                   "seed=81", "--frames-out", home.Join("Frames"), "--frames-every", "2"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // The tap reaches the dialog (no nation: nothing to order); the drag's release does not.
    ExpectInOrder(run.output, {"GameController: game started as", " tap nothing"});
    EXPECT_EQ(CountOf(run.output, " tap "), 1u) << run.output;

    // Before and after the tap the globe lies the same; after the drag the small world has turned
    // away (most of the globe is sea, which looks alike from every side).
    const double tapped = PlayerFramesDifferingShare(FramePath(home, 358), FramePath(home, 368));
    const double dragged = PlayerFramesDifferingShare(FramePath(home, 368), FramePath(home, 400));
    std::printf("differing share: tap %.3f, drag %.3f\n", tapped, dragged);
    ASSERT_GE(tapped, 0.0);
    EXPECT_LT(tapped, 0.02);
    EXPECT_GT(dragged, 0.06);
    ExpectPlayerFrameMatchesGolden(FramePath(home, 400), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "globe-dragged.png");
}
