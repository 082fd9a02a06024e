// The globe overlays' player level (Player/Level/overlays.json with Player/Scripts/) in the built
// player, headless on Mesa, at 1136 x 640 and at 2048 x 1536: the screen overlays laid out for
// 960 x 640, the outline on the globe and the radial menu open round it with its circles, against
// golden frames (Goldens/, compared at an eighth of their size), and the corner cross measured in
// the full frame.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // top row first

    // Screen pixel (x, y) from the bottom-left corner is lit by a white line.
    bool Lit(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        const uint8_t* p = &rgba[((size_t)(height - 1 - y) * width + x) * 4];
        return p[0] > 128 && p[1] > 128 && p[2] > 128;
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
    if (!png_image_finish_read(&png, nullptr, frame.rgba.data(), 0, nullptr))
    {
        png_image_free(&png);
        return false;
    }
    return true;
}

// Lit pixels in a row or column through (x, y), counted within reach of it.
int LitAlongRow(const Frame& frame, int x, int y, int reach)
{
    int count = 0;
    for (int dx = -reach; dx <= reach; ++dx)
        count += frame.Lit(x + dx, y) ? 1 : 0;
    return count;
}

int LitAlongColumn(const Frame& frame, int x, int y, int reach)
{
    int count = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        count += frame.Lit(x, y + dy) ? 1 : 0;
    return count;
}

constexpr int kShownFrame = 30;

struct PlayerRun
{
    TempFolder home;
    ProcessResult result;
    std::string frames;
};

PlayerRun* StartRun(const char* screen)
{
    PlayerRun* run = new PlayerRun();
    run->frames = run->home.Join("Frames");
    run->result = RunPlayer({"--bundle", VORNA_GLOBE_BUNDLE, "--home", run->home.Join("Home"), "--screen",
                             screen, "--refresh-rate", "30", "--frames", "31", "--frames-out", run->frames,
                             "--frames-every", "10"});
    return run;
}

std::string FramePath(const PlayerRun& run, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    return run.frames + name;
}

class GlobePlayerTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_Wide = StartRun("1136x640");
        s_Tall = StartRun("2048x1536");
    }

    static void TearDownTestSuite()
    {
        delete s_Wide;
        delete s_Tall;
        s_Wide = nullptr;
        s_Tall = nullptr;
    }

    static PlayerRun* s_Wide;
    static PlayerRun* s_Tall;
};

PlayerRun* GlobePlayerTest::s_Wide = nullptr;
PlayerRun* GlobePlayerTest::s_Tall = nullptr;
} // namespace

TEST_F(GlobePlayerTest, TheLevelRunsCleanlyAtBothSizes)
{
    for (const PlayerRun* run : {s_Wide, s_Tall})
    {
        const std::string& output = run->result.output;
        EXPECT_EQ(run->result.status, 0) << output;
        EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
        EXPECT_EQ(output.find("Linarex line"), std::string::npos) << output;
        EXPECT_EQ(output.find("Linarex:"), std::string::npos) << output;
    }
    ExpectInOrder(s_Wide->result.output, {"GlobeOverlays screen 1136x640 corner cross at 1116,20"});
    ExpectInOrder(s_Tall->result.output, {"GlobeOverlays screen 2048x1536 corner cross at 2000,48"});
}

TEST_F(GlobePlayerTest, TheOverlaysAndTheOpenMenuMatchTheirGoldens)
{
    ExpectPlayerFrameMatchesGolden(FramePath(*s_Wide, kShownFrame), VORNA_GLOBE_GOLDEN_DIR,
                                   "overlays-1136x640.png");
    ExpectPlayerFrameMatchesGolden(FramePath(*s_Tall, kShownFrame), VORNA_GLOBE_GOLDEN_DIR,
                                   "overlays-2048x1536.png");
}

// At 2048 x 1536 the height scale is 2.4: the corner cross's lines are 48 pixels long and 12 wide.
TEST_F(GlobePlayerTest, OnAFourThreeScreenTheCrossLinesAre48By12)
{
    Frame frame;
    ASSERT_TRUE(ReadFrame(FramePath(*s_Tall, kShownFrame), frame));
    ASSERT_EQ(frame.width, 2048);
    const int cx = 2000;
    const int cy = 48;
    EXPECT_NEAR(LitAlongRow(frame, cx, cy, 40), 48, 1);
    EXPECT_NEAR(LitAlongColumn(frame, cx, cy, 40), 48, 1);
    EXPECT_NEAR(LitAlongColumn(frame, cx - 16, cy, 20), 12, 1);
    EXPECT_NEAR(LitAlongRow(frame, cx, cy + 16, 20), 12, 1);

    Frame wide;
    ASSERT_TRUE(ReadFrame(FramePath(*s_Wide, kShownFrame), wide));
    EXPECT_NEAR(LitAlongRow(wide, 1116, 20, 20), 20, 1) << "s = 1 on a 1136 x 640 screen";
}
