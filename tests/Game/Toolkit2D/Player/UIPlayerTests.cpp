// The built player on the UI test level (Level/ui.json) at 960 x 640 with the game stopped, driven
// by the timeline ui.txt: taps, a slide off, a nested press, two fingers in five-touch mode, a
// toggle group, a drop-down, a held scrollbar arrow, a scroll area pulled past its start, the
// wheel axis and typed text. Scripts/UIShowcase.cs prints a line per frame with the traced items'
// events and a line for each control; the last frame matches Goldens/ui.png.
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/PlayerRunSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class UIPlayerTest : public PlayerRunSuite
{
  protected:
    static void SetUpTestSuite()
    {
        StartRun({"--bundle", VORNA_UI_BUNDLE, "--screen", "960x640", "--frames", "170", "--timeline",
                  VORNA_TEXT_PLAYER_DIR "/ui.txt", "--frames-every", "1000", "--audio-capture",
                  Folder().Join("ui.wav")});
    }
};

} // namespace

// Item event orders, one line a frame (frame numbers are the player's).
TEST_F(UIPlayerTest, ItemsRaiseTheirGroupsInOrder)
{
    const std::string& output = Output();
    ASSERT_EQ(Run().status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a tap",
         {"UI frame 7: Play.Pressed Play.PressedItem\n",
          "UI frame 12: Play.PressEnded Play.PressEndedItem Play.Clicked Play.ItemEvent Play.Released "
          "Play.ReleasedItem\n"}},
        {"press, slide off and lift",
         {"UI frame 22: Play.Pressed Play.PressedItem\n",
          "UI frame 25: Play.PressEnded Play.PressEndedItem\n",
          "UI frame 28: Play.Released Play.ReleasedItem\n"}},
        {"a child in a parent that takes its presses",
         {"UI frame 32: Star.Pressed Star.PressedItem Card.Pressed Card.PressedItem\n",
          "UI frame 35: Star.PressEnded Star.PressEndedItem Star.Clicked Star.ItemEvent Star.Released "
          "Star.ReleasedItem Card.PressEnded Card.PressEndedItem Card.Clicked Card.ItemEvent Card.Released "
          "Card.ReleasedItem\n"}},
        {"two fingers, the card's lifts first",
         {"Multi-touch True", "UI frame 40: Play.Pressed Play.PressedItem Card.Pressed Card.PressedItem\n",
          "UI frame 43: Card.PressEnded Card.PressEndedItem Card.Clicked Card.ItemEvent Card.Released "
          "Card.ReleasedItem\n",
          "UI frame 46: Play.PressEnded Play.PressEndedItem Play.Clicked Play.ItemEvent Play.Released "
          "Play.ReleasedItem\n",
          "Multi-touch False"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectInOrder(output, c.lines);
    }
    // Each item line above is the only one of its frame: no other frame of the run reports events.
    size_t lines = 0;
    for (size_t at = output.find("UI frame "); at != std::string::npos; at = output.find("UI frame ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 10u) << output;
}

// The controls on the UI clock while the game's time scale is 0.
TEST_F(UIPlayerTest, ControlsFollowTheTimeline)
{
    const std::string& output = Output();
    ASSERT_EQ(Run().status, 0) << output;
    ExpectInOrder(
        output,
        {"Drop-down clamps: 7 gives 2, -4 gives 0", "Scroll area at 0.50, content y 1.60",
         // 0.9 over 0.1 s of the UI clock (1/30 s a frame), held, then back over 0.1 s after the release.
         "Play scale: 1.00 0.97 0.93 0.90 0.90 0.90 0.93 0.97 1.00 1.00",
         "UI clock at time scale 0: game delta 0.0000, UI delta 0.0333",
         "Toggles: selected Toggle B (1), on B", "Fruit: Cherry (2), open False",
         // At once, after 0.55 s, at 1.0 s and at 1.45 s of the 1.5 s hold.
         "Scrollbar held: 0.40 0.30 0.20 0.10",
         // The wheel reaches the manager while the area springs back: pulled 1.5 units past the
         // start by the finger (the rubber band holds part of it back), then at exactly the start.
         "Wheel 1", "Wheel -0.5", "Scroll area at rest: value 0, content y 0, scrollbar 0, pulled to -1.00",
         "Keyboard open with '', active True", "Name edited: ab",
         "Fields: name 'Ada' editing False, PIN shows '****' of 4"});
    // Toggle B again: the group keeps it on and reports nothing.
    EXPECT_EQ(output.find("Toggles: selected"), output.rfind("Toggles: selected")) << output;
}

// The press and release clips made by the level's script are heard after the first tap.
TEST_F(UIPlayerTest, ThePlayButtonSoundsOnPressAndRelease)
{
    ASSERT_EQ(Run().status, 0) << Output();
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(Folder().Join("ui.wav"), wav));
    ASSERT_EQ(wav.channels, 2);
    const size_t frames = wav.samples.size() / 2;
    // Silent at the start, sounding in the half second after the press (refresh 10 of a sixtieth;
    // the capture leads the frames by the mixer's latency).
    const size_t start = (size_t)(wav.rate * 2 / 60);
    const size_t pressed = (size_t)(wav.rate * 10 / 60);
    ASSERT_GT(frames, pressed + (size_t)wav.rate / 2);
    EXPECT_LT(AudioTestSignals::ChannelRms(wav.samples, 2, 0, 0, start), 0.001);
    EXPECT_GT(AudioTestSignals::ChannelRms(wav.samples, 2, 0, pressed, (size_t)wav.rate / 2), 0.01);
}

TEST_F(UIPlayerTest, TheLastFrameShowsTheChosenStates)
{
    ASSERT_EQ(Run().status, 0) << Output();
    ExpectPlayerFrameMatchesGolden(QuitFrame(), VORNA_SPRITES_GOLDEN_DIR, "ui.png");
}
