// The built player on the sprites test level at 480 x 320, headless on Mesa: one pixel a texel
// under an orthographic camera of size 1.6. The level holds a plain, a mirrored and an animated
// sprite; its behaviour adds a tinted plain sprite, a gauge clipped to 60%, a nine-slice panel,
// a border-only one and a tiled area, and reports them (Scripts/SpriteShowcase.cs). Its last
// frame matches Goldens/sprites.png within the player goldens' tolerance, and a few pixels are
// read at full size where a sprite's edge or colour must be.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/PlayerRunSuite.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;

struct Frame
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first

    // A pixel by world position: one unit is 100 pixels, the origin at the screen's centre.
    const uint8_t* AtWorld(float x, float y) const
    {
        const int px = (int)(kWidth / 2 + x * 100.0f), py = (int)(kHeight / 2 - y * 100.0f);
        return &rgba[((size_t)py * width + px) * 4];
    }
};

bool ReadFrame(const std::string& path, Frame& frame)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    frame.width = (int)png.width;
    frame.height = (int)png.height;
    frame.rgba.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, frame.rgba.data(), 0, nullptr) != 0;
}

bool IsBackground(const uint8_t* p)
{
    return std::abs(p[0] - 26) < 6 && std::abs(p[1] - 26) < 6 && std::abs(p[2] - 36) < 6;
}

class SpritesPlayerTest : public PlayerRunSuite
{
  protected:
    static void SetUpTestSuite()
    {
        StartRun({"--bundle", VORNA_SPRITES_BUNDLE, "--screen", "480x320", "--frames", "20"});
    }
};
} // namespace

TEST_F(SpritesPlayerTest, EveryKindDrawsFromThePaintedCollection)
{
    const std::string& output = Output();
    ASSERT_EQ(Run().status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sprite collection"), std::string::npos) << output;
    ExpectInOrder(output, {"Sprites built: plain 4, clipped 4, sliced 16/54, border 48, tiled 64/96",
                           "Sprites loaded: badge 0 collider True, counter 6 of 9 named Count1"});
    ExpectPlayerFrameMatchesGolden(QuitFrame(), VORNA_SPRITES_GOLDEN_DIR, "sprites.png");

    Frame frame;
    ASSERT_TRUE(ReadFrame(QuitFrame(), frame));
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    // The gauge is clipped to 60 of its 100 pixels from its left at x = 0.9.
    EXPECT_FALSE(IsBackground(frame.AtWorld(1.45f, 0.9f)));
    EXPECT_TRUE(IsBackground(frame.AtWorld(1.55f, 0.9f)));
    // The panel stretches to 180 pixels; the border-only one leaves its middle out.
    EXPECT_FALSE(IsBackground(frame.AtWorld(-0.45f, -0.9f)));
    EXPECT_TRUE(IsBackground(frame.AtWorld(0.3f, -0.9f)));
    EXPECT_FALSE(IsBackground(frame.AtWorld(0.75f, -0.9f)));
    // The tiles cover 120 x 100 pixels from (1.0, -1.4).
    EXPECT_FALSE(IsBackground(frame.AtWorld(2.18f, -0.42f)));
    EXPECT_TRUE(IsBackground(frame.AtWorld(2.22f, -0.9f)));
    // The tinted arrow keeps red and loses green and blue.
    const uint8_t* arrow = frame.AtWorld(0.4f, 0.9f);
    EXPECT_GT(arrow[0], 200);
    EXPECT_LT(arrow[1], 120);
    EXPECT_LT(arrow[2], 120);
}

// The counting clip runs at 10 frames a second over frames of a thirtieth: three frames a sprite.
TEST_F(SpritesPlayerTest, TheAnimatedSpriteStepsThroughItsClip)
{
    std::vector<std::string> ids;
    for (const std::string& line : SplitLines(Output()))
    {
        const size_t at = line.find(" count ");
        if (line.rfind("Sprites f", 0) == 0 && at != std::string::npos)
            ids.push_back(line.substr(at + 7));
    }
    ASSERT_EQ(ids.size(), 12u) << Output();
    std::string sequence;
    for (const std::string& id : ids)
        sequence += id + " ";
    EXPECT_NE(sequence.find("6 6 6 7 7 7 8 8 8 6"), std::string::npos) << sequence;
}
