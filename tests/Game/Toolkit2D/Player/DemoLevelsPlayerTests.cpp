// The built player on the small demo levels at 960 x 640: the region keyframes demo stepped by
// taps on "Next" (Level/keyframes.json, keyframes.txt), the reload demo (Level/reload.json,
// reload.txt), the raycast toggle (Level/raycast.json, raycast.txt), the run-time collections and
// the animation player pressed on their GUI buttons (Level/runtime.json, runtime.txt,
// Level/animation.json, animation.txt), the virtual list dragged and pressed
// (Level/virtuallist.json, virtuallist.txt) and the list fill (Level/listfill.json, listfill.txt). Their
// showcase scripts print what the demos did; the last frames match Goldens/<level>.png.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
ProcessResult RunDemo(const TempFolder& home, const char* bundle, const std::string& timeline, int frames,
                      int framesEvery = 1000, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = {"--bundle",       bundle,
                                          "--home",         home.Join("Home"),
                                          "--screen",       "960x640",
                                          "--frames",       std::to_string(frames),
                                          "--timeline",     std::string(VORNA_TEXT_PLAYER_DIR "/") + timeline,
                                          "--frames-out",   home.Join("Frames"),
                                          "--frames-every", std::to_string(framesEvery)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunPlayer(arguments);
}

// The list demos fill their rows at random: seeded, their texts, colours and counts repeat.
const std::vector<std::string> kSeeded = {"--random-seed", "42"};
} // namespace

TEST(DemoLevelsPlayerTest, KeyframesStepTheRegionAndDropAStepUnderWay)
{
    TempFolder home;
    ProcessResult run = RunDemo(home, VORNA_KEYFRAMES_BUNDLE, "keyframes.txt", 70);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // The face follows the region's edges: its size in texels of 1/100 unit.
    ExpectInOrder(run.output, {"Keyframe 0: (-0.50, -0.50) to (0.50, 0.50), face 100 x 100",
                               "Keyframe 1: (-0.80, -0.70) to (0.80, 0.70), face 160 x 140",
                               "Keyframe 2: (-0.90, -0.90) to (0.90, 0.90), face 180 x 180"});
    EXPECT_EQ(run.output.find("Keyframe 3"), std::string::npos) << run.output;
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-quit.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "keyframes.png");
}

TEST(DemoLevelsPlayerTest, ReloadStartsTheLevelAgain)
{
    TempFolder home;
    ProcessResult run = RunDemo(home, VORNA_RELOAD_BUNDLE, "reload.txt", 40);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output, {"Reload level start 1 (level 0)", "Reload level start 2 (level 0)"});
    EXPECT_EQ(run.output.find("Reload level start 3"), std::string::npos) << run.output;
}

TEST(DemoLevelsPlayerTest, ATapOnEmptySpaceSlidesAndATapOnAColliderDoesNot)
{
    TempFolder home;
    ProcessResult run = RunDemo(home, VORNA_RAYCAST_BUNDLE, "raycast.txt", 70);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // Frames of 1/30 s: the slide takes 0.5 s; the press during it starts nothing.
    ExpectInOrder(run.output,
                  {"Raycast press at frame 7, sliding False", "Raycast press at frame 12, sliding True",
                   "Raycast press at frame 17, sliding True",
                   "Raycast slide ended at (1.50, -1.00) after 15 frames", "Raycast tumbler turned True"});
    EXPECT_EQ(run.output.find("slide ended", run.output.find("slide ended") + 1), std::string::npos)
        << run.output;
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-quit.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "raycast.png");
}

// Each button takes the last one's sprites away before it makes its own.
TEST(DemoLevelsPlayerTest, TheRuntimeCollectionButtonsMakeTheirSprites)
{
    TempFolder home;
    ProcessResult run = RunDemo(home, VORNA_RUNTIME_BUNDLE, "runtime.txt", 60);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("plkUIDemoRuntimeCollections: no"), std::string::npos) << run.output;
    ExpectInOrder(run.output,
                  {"made sprite Sprite from (0,0,512,512)", "Runtime sprites: Region source=Sprite\n",
                   "made sheet sprite First", "made sheet sprite Fourth",
                   "Runtime sprites: Sheet sprite 0=First Sheet sprite 1=Second Sheet sprite 2=Third Sheet "
                   "sprite 3=Fourth\n",
                   "made sprite Sprite from (79,243,215,200)", "Runtime sprites: Region source=Sprite\n",
                   "made sprite Region from (79,243,215,200)", "made sprite Corner from (256,0,64,64)",
                   "Runtime sprites: Runtime sprite 0=Region Runtime sprite 1=Corner\n"});
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-quit.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "runtime.png");
}

// "Walk" loops with a frame event whose text shows; "Jump" plays once, shows its event's text and
// hands over to "Idle" when it ends, while the text fades.
TEST(DemoLevelsPlayerTest, TheAnimationPlayerButtonsPlayClipsAndShowTheirEvents)
{
    TempFolder home;
    ProcessResult run = RunDemo(home, VORNA_ANIMATION_BUNDLE, "animation.txt", 50);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"Animation clip Walk at frame 8", "Animation text 'Hero Walk step'",
                               "Animation clip Jump at frame 28", "Animation text 'Hero Jump up'",
                               "plkUIDemoAnimationPlayer: Jump finished", "Animation clip Idle at frame 37"});
    EXPECT_EQ(run.output.find("Walk finished"), std::string::npos) << run.output;
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-quit.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "animation.png");
}

// A drag recycles the few item objects onto the entries scrolled to; "More" grows the list by 10
// to 99 (a random count: 70 with this seed) and keeps the view's place; "Reset" leaves three entries shown
// from the start. Every entry's random fill stays in the demo's ranges and every shown row shows its entry.
TEST(DemoLevelsPlayerTest, TheVirtualListShowsTheEntriesScrolledTo)
{
    TempFolder home;
    ProcessResult run = RunDemo(home, VORNA_VIRTUALLIST_BUNDLE, "virtuallist.txt", 70, 20, kSeeded);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string good = ", out of range 0, rows show their entries True\n";
    ExpectInOrder(run.output, {"Virtual list: entries 100, first shown 0, shown 5, objects 5" + good,
                               "Virtual list: entries 100, first shown 2, shown 5, objects 5" + good,
                               "Virtual list: entries 170, first shown 2, shown 5, objects 5" + good,
                               "Virtual list: entries 3, first shown 0, shown 3, objects 5" + good});
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-000020.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "virtuallist-scrolled.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-quit.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "virtuallist.png");
}

// Ten items in the row with the end region after them, ten rows before the stack's last entry;
// each "More" button adds one to four more (a random count), the row's end moving along. Every row's
// random name, numbers and colour stay in the demo's ranges.
TEST(DemoLevelsPlayerTest, TheListFillPutsTenRowsInEachListAndAddsAFewMore)
{
    TempFolder home;
    ProcessResult run = RunDemo(home, VORNA_LISTFILL_BUNDLE, "listfill.txt", 60, 20, kSeeded);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output,
                  {"List fill: row 0.0 3.0 6.0 9.0 12.0 15.0 18.0 21.0 24.0 27.0, end at 30.0, content "
                   "31.0; stack of 11, last Footer; out of range 0\n"});
    const size_t last = run.output.rfind("List fill: row");
    ASSERT_NE(last, std::string::npos) << run.output;
    const std::string line = run.output.substr(last, run.output.find('\n', last) - last);
    int items = 0;
    for (size_t at = line.find(".0"); at != std::string::npos && at < line.find(", end");
         at = line.find(".0", at + 1))
        ++items;
    float end = 0.0f, content = 0.0f;
    int stack = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find(", end"), ", end at %f, content %f; stack of %d", &end,
                          &content, &stack),
              3)
        << line;
    EXPECT_GE(items, 11) << line;
    EXPECT_LE(items, 14) << line;
    EXPECT_EQ(end, 3.0f * items) << line;
    EXPECT_EQ(content, end + 1.0f) << line;
    EXPECT_GE(stack, 12) << line;
    EXPECT_LE(stack, 15) << line;
    EXPECT_NE(line.find("last Footer; out of range 0"), std::string::npos) << line;
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-000020.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "listfill.png");
}
