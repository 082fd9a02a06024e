// The built player on the text test level at 1024 x 768, headless on Mesa: the toolkit's design
// camera shows its 960 x 640 frame fitted inside the screen, letterboxed by 43 pixels above and
// below, with sprites and labels of a font baked from DejaVu Sans (Scripts/TextShowcase.cs). Its
// last frame matches Goldens/text.png within the player goldens' tolerance.
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/PlayerRunSuite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TextPlayerTest : public PlayerRunSuite
{
  protected:
    static void SetUpTestSuite()
    {
        StartRun({"--bundle", VORNA_TEXT_BUNDLE, "--screen", "1024x768", "--frames", "20"});
    }
};
} // namespace

TEST_F(TextPlayerTest, TheDesignFrameDrawsLetterboxedWithItsText)
{
    const std::string& output = Output();
    ASSERT_EQ(Run().status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("Text mesh"), std::string::npos) << output;
    ExpectInOrder(
        output, {"Text built: title 22, colours 16, wrapped lines 3, stored 'Stored in the level' 96",
                 "Text camera: screen (1024.0, 768.0), visible (x:-4.80, y:-3.60, width:9.60, height:7.20), "
                 "design (x:-4.80, y:-3.20, width:9.60, height:6.40), pixel 0.01, text scale 0.01"});
    ExpectPlayerFrameMatchesGolden(QuitFrame(), VORNA_SPRITES_GOLDEN_DIR, "text.png");
}

// Timeline touches press the level's button, hold it, drag off, come back and release over it:
// its events come in that order with the click message before Clicked, and its sounds (a press,
// a leave, a return and a click) are in the capture of what the run played. A second press that
// slides off while it scales up and ends outside raises PressedDown and ReleasedUp, no click.
// The other button kind raises PressedDown before it scales up and sends both clicks' messages
// with one list.
TEST(TextPlayerButton, TimelineTouchesPressDragAndReleaseIt)
{
    TempFolder home;
    const std::string capture = home.Join("button.wav");
    const ProcessResult run = RunPlayer({"--bundle", VORNA_TEXT_BUNDLE, "--home", home.Join("Home"),
                                         "--screen", "1024x768", "--frames", "80", "--timeline",
                                         VORNA_TEXT_PLAYER_DIR "/button.txt", "--audio-capture", capture});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output,
                  {"Touch began at (832.0, 171.0)",
                   "Button events: PressedDown Held ReleasedUp PressedDown Held message ReleasedUp Clicked",
                   "Button events: PressedDown ReleasedUp\n",
                   "ButtonFH events: PressedDown@1.00 message ReleasedUp Clicked PressedDown@1.00 message "
                   "ReleasedUp Clicked, one list True"});
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(capture, wav));
    ASSERT_EQ(wav.channels, 2);
    const size_t frames = wav.samples.size() / 2;
    // Silent before the press (refresh 10 of a sixtieth), sounding after it.
    const size_t pressed = (size_t)(wav.rate * 10 / 60);
    ASSERT_GT(frames, pressed + (size_t)wav.rate / 2);
    EXPECT_LT(AudioTestSignals::ChannelRms(wav.samples, 2, 0, 0, pressed), 0.001);
    EXPECT_GT(AudioTestSignals::ChannelRms(wav.samples, 2, 0, pressed, frames - pressed), 0.01);
}
