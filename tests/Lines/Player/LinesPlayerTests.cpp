// The built player on the lines test level at 1024 x 768, headless on Mesa: the overlay camera's
// set-up, the screen-space lines against golden crops of one frame, the world level's line width
// at two camera distances, its fades, timed removals, registry holders and visibility behaviours
// (read from the log), and the lines left drawing after a level load.
//
// Each golden is a crop of the drawn frame at full size, compared pixel by pixel: every channel
// within kLineTolerance, except at most kLineOutlierShare of the pixels (edges that a different
// rasteriser could move by one pixel). VORNA_UPDATE_GOLDENS=1 rewrites the goldens (look at every
// changed PNG before committing it); the crops drawn stay in <build>/tests/Lines/Player/line-frames.
#include "tests/Support/PlayerRunSuite.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kLineTolerance = 12;
constexpr double kLineOutlierShare = 0.005;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The screen level draws until frame 15; the world level holds the camera 10 units away until
// frame 45, then 20; the level after the load starts at frame 121.
constexpr int kScreenFrame = 10;
constexpr int kNearFrame = 30;
constexpr int kFarFrame = 60;
constexpr int kAfterLoadFrame = 140;

struct LineImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // top row first

    const uint8_t* At(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
};

bool ReadLinePng(const std::string& path, LineImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    image.width = (int)png.width;
    image.height = (int)png.height;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
    {
        png_image_free(&png);
        return false;
    }
    return true;
}

bool WriteLinePng(const std::string& path, const LineImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)image.width;
    png.height = (png_uint_32)image.height;
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

// A rectangle of the frame given in screen pixels from the bottom-left corner.
LineImage Crop(const LineImage& frame, int x, int y, int width, int height)
{
    LineImage crop;
    crop.width = width;
    crop.height = height;
    crop.rgba.resize((size_t)width * height * 4);
    const int top = frame.height - (y + height);
    for (int row = 0; row < height; ++row)
        std::copy_n(frame.At(x, top + row), (size_t)width * 4, &crop.rgba[(size_t)row * width * 4]);
    return crop;
}

bool UpdatingLineGoldens()
{
    const char* update = std::getenv("VORNA_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}

void ExpectCropMatchesGolden(const LineImage& crop, const std::string& name)
{
    std::filesystem::create_directories("line-frames");
    const std::string kept = "line-frames/" + name + ".png";
    EXPECT_TRUE(WriteLinePng(kept, crop)) << kept;
    const std::string golden = std::string(VORNA_LINES_GOLDEN_DIR) + "/" + name + ".png";
    if (UpdatingLineGoldens())
    {
        EXPECT_TRUE(WriteLinePng(golden, crop)) << golden;
        return;
    }
    LineImage expected;
    ASSERT_TRUE(ReadLinePng(golden, expected)) << "no golden " << golden << "; drawn: " << kept;
    ASSERT_EQ(expected.width, crop.width) << name;
    ASSERT_EQ(expected.height, crop.height) << name;
    int outliers = 0;
    for (size_t pixel = 0; pixel < crop.rgba.size() / 4; ++pixel)
    {
        int difference = 0;
        for (int c = 0; c < 4; ++c)
            difference = std::max(
                difference, std::abs((int)crop.rgba[pixel * 4 + c] - (int)expected.rgba[pixel * 4 + c]));
        if (difference > kLineTolerance)
            ++outliers;
    }
    EXPECT_LE(outliers, (int)(crop.width * crop.height * kLineOutlierShare))
        << name << ": " << outliers << " pixels differ by more than " << kLineTolerance
        << "; drawn: " << kept;
}

enum class Hue
{
    Green,
    Red,
    Blue,
    Magenta
};

bool IsHue(const uint8_t* p, Hue hue)
{
    switch (hue)
    {
    case Hue::Green:
        return p[0] < 60 && p[1] > 200 && p[2] < 60;
    case Hue::Red:
        return p[0] > 200 && p[1] < 60 && p[2] < 60;
    case Hue::Blue:
        return p[0] < 60 && p[1] < 60 && p[2] > 200;
    case Hue::Magenta:
        return p[0] > 200 && p[1] < 60 && p[2] > 200;
    }
    return false;
}

int CountHue(const LineImage& frame, Hue hue)
{
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            count += IsHue(frame.At(x, y), hue) ? 1 : 0;
    return count;
}

// Rows of the hue in a column, and columns of it in the row through the column's middle row.
void MeasureLine(const LineImage& frame, int column, Hue hue, int& thickness, int& length)
{
    thickness = 0;
    int first = -1;
    for (int y = 0; y < frame.height; ++y)
        if (IsHue(frame.At(column, y), hue))
        {
            ++thickness;
            if (first < 0)
                first = y;
        }
    length = 0;
    if (first < 0)
        return;
    const int row = first + thickness / 2;
    for (int x = 0; x < frame.width; ++x)
        length += IsHue(frame.At(x, row), hue) ? 1 : 0;
}

std::string FramePath(const std::string& frames, int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%06d.png", frame);
    return frames + "/" + name;
}

// The level's frame number of the first report line holding the text, or -1.
int ReportFrame(const std::string& output, const std::string& text)
{
    for (const std::string& line : SplitLines(output))
    {
        if (line.rfind("Lines f", 0) != 0 || line.find(text) == std::string::npos)
            continue;
        return std::atoi(line.c_str() + 7);
    }
    return -1;
}

double ReportNumberAfter(const std::string& output, const std::string& text)
{
    const size_t at = output.find(text);
    return at == std::string::npos ? -1.0 : std::atof(output.c_str() + at + text.size());
}

// One run of the whole level for every test here.
class LinesPlayerTest : public PlayerRunSuite
{
  protected:
    static void SetUpTestSuite()
    {
        StartRun({"--bundle", VORNA_LINES_BUNDLE, "--screen", "1024x768", "--frames", "150", "--frames-every",
                  "10"});
    }

    static LineImage Frame(int frame)
    {
        LineImage image;
        EXPECT_TRUE(ReadLinePng(FramePath(FramesFolder(), frame), image)) << "frame " << frame;
        return image;
    }
};
} // namespace

size_t CountOf(const std::string& output, const std::string& text)
{
    size_t count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++count;
    return count;
}

// The screen level: the overlay camera one unit per pixel in front of the main one, and the
// screen-space lines against their goldens; the run ends cleanly, with no script exception and
// no complaint of the library but those the levels ask for.
TEST_F(LinesPlayerTest, ScreenSpaceLinesMatchTheirGoldens)
{
    EXPECT_EQ(Run().status, 0) << Output();
    EXPECT_EQ(Output().find("Exception"), std::string::npos) << Output();
    // The two lines the world level asks bounds of without 3D points are its only complaints.
    EXPECT_EQ(CountOf(Output(), "LinarexTracking:"), 2u) << Output();
    EXPECT_EQ(CountOf(Output(), "LinarexTracking: bounds need a line of 3D points"), 2u) << Output();
    EXPECT_EQ(CountOf(Output(), "Linarex line"), 2u) << Output();
    ExpectInOrder(Output(), {"Linarex line \"Flat\" cannot be drawn in world space: it has flat points",
                             "Linarex line \"Odd\": a line of pairs needs an even number of points"});
    ExpectInOrder(Output(),
                  {"screen 1024x768 overlay (511.5,383.5,0.0) near 383.9999 far 384.0101 "
                   "cull 0x80000000 depth 1 main-depth 0 main-mask-bit31=0 tracked-main=True\n",
                   "overlay layer 31, main mask 0x7FFFFFFF",
                   "overlay made again: same True, orthographic True size 384 near 0.9 far 101.1 clear 2",
                   "tracked camera moved: after tracking True, remembered False, moved True, turned True",
                   "drew Welded L: 8 vertices, 12 indices", "drew Filled pentagon: 20 vertices, 60 indices",
                   "drew Limited zigzag: 36 vertices, 54 indices", "drew Dots: 32 vertices, 48 indices",
                   "Linarex: an ellipse needs at least 3 segments",
                   "circle first 612.50,384.50 last equals first True error raised False",
                   "drew Circle: 200 vertices, 300 indices", "object layer 40 gives 31, -5 gives 0"});
    const LineImage frame = Frame(kScreenFrame);
    ASSERT_EQ(frame.width, kScreenWidth);
    ASSERT_EQ(frame.height, kScreenHeight);
    struct Part
    {
        const char* name;
        int x, y, width, height; // screen pixels from the bottom-left corner
    };
    const Part parts[] = {
        {"welded-l", 40, 520, 184, 200},        {"filled-pentagon", 280, 520, 200, 200},
        {"low-draw-limit", 544, 520, 212, 200}, {"dots", 792, 552, 208, 136},
        {"texture-repeat", 40, 88, 288, 184},   {"circle", 400, 272, 224, 224},
        {"depth-order", 680, 80, 240, 240},
    };
    for (const Part& part : parts)
    {
        SCOPED_TRACE(part.name);
        ExpectCropMatchesGolden(Crop(frame, part.x, part.y, part.width, part.height), part.name);
    }
}

// The world level: line width, fades, timed removals, registry holders and the fixed line's
// visibility check.
TEST_F(LinesPlayerTest, WorldLinesKeepTheirWidthFadeAndGoAway)
{
    {
        SCOPED_TRACE("a world line keeps its pixel width as the camera dollies from 10 to 20 units");
        int nearThickness = 0, nearLength = 0, farThickness = 0, farLength = 0;
        MeasureLine(Frame(kNearFrame), kScreenWidth / 2, Hue::Green, nearThickness, nearLength);
        MeasureLine(Frame(kFarFrame), kScreenWidth / 2, Hue::Green, farThickness, farLength);
        // Twice the half width of 5 at both distances, while the line itself is half as long.
        EXPECT_NEAR(nearThickness, 10, 1);
        EXPECT_NEAR(farThickness, 10, 1);
        ASSERT_GT(nearLength, 0);
        EXPECT_NEAR((double)farLength / nearLength, 0.5, 0.02);
        ExpectInOrder(Output(), {"world line layer 0 auto True"});
    }
    {
        SCOPED_TRACE("fade levels follow the squared distance from the tracked camera");
        ExpectInOrder(Output(), {"fade d2=100 level 32 colour (1.000,0.500,0.250,1.000)",
                                 "fade d2=375 level 16 colour (0.500,0.250,0.125,0.500)",
                                 "fade d2=370 after 375: level 16 colour (0.500,0.250,0.125,0.500)",
                                 "fade d2=600 level 0 colour (0.000,0.000,0.000,0.000)"});
    }
    {
        SCOPED_TRACE("two 2-second timers on one entry: the first destroys the line, the second nothing");
        const double registered =
            ReportNumberAfter(Output(), "timed line registered twice: auto lines 2 at t=");
        const double gone = ReportNumberAfter(Output(), "timed line gone at t=");
        ASSERT_GE(registered, 0.0) << Output();
        ASSERT_GE(gone, 0.0) << Output();
        EXPECT_GE(gone - registered, 2.0);
        EXPECT_LT(gone - registered, 2.2);
        ExpectInOrder(Output(), {"timed line gone at t=", ": auto lines 3\n"});
    }
    {
        SCOPED_TRACE("a removal with no delay happens on a later frame");
        const int requested = ReportFrame(Output(), "destroy later with no delay: exists True");
        const int destroyed = ReportFrame(Output(), "destroy later: gone");
        ASSERT_GT(requested, 0) << Output();
        EXPECT_GT(destroyed, requested);
    }
    {
        SCOPED_TRACE("holders follow the removal of an earlier entry, also as behaviours go");
        ExpectInOrder(Output(), {"updater enabled after the first camera line True, after the second False",
                                 "holders after removing entry 1 of 3: 0 1, count 2",
                                 "follower drawn in its set-up: True",
                                 "followers after the first one's object went: holders down by one True, "
                                 "count -1, its line gone True",
                                 "seen lines after the first one's object went: holders down by one True, "
                                 "count -1, its line gone True",
                                 "fixed lines after the first one's object went: holders down by one True, "
                                 "count -1, its line gone True"});
    }
    {
        SCOPED_TRACE("world drawing of flat points, own layers, negative lifetimes, destroying an auto line");
        ExpectInOrder(Output(), {"flat line in world space: drawn False",
                                 "layered world line: layer 5, auto True, auto lines +1, drawn True",
                                 "world dots: layer 31 then 0, drawn True",
                                 "destroyed auto line: variable null True, auto False, auto lines +0"});
    }
    {
        SCOPED_TRACE("a world draw builds the mesh again only when what it is made from changed");
        ExpectInOrder(Output(), {"world redraw after changing nothing: rebuilt False",
                                 "world redraw after changing a point in place: rebuilt True",
                                 "world redraw after changing the width: rebuilt True",
                                 "world redraw after changing the draw range: rebuilt True",
                                 "world redraw after changing the camera's position: rebuilt True",
                                 "world redraw after changing the camera's turn: rebuilt True",
                                 "world redraw after changing the field of view: rebuilt True",
                                 "world redraw after changing the viewport: rebuilt True",
                                 "world redraw after changing a screen draw: rebuilt True",
                                 "world redraw with a transform: unchanged kept True, moved rebuilt True"});
    }
    {
        SCOPED_TRACE("world draws project through their pose as the camera would");
        ExpectInOrder(Output(), {"pose projection against the camera: 216 points, 0 differ"});
    }
    {
        SCOPED_TRACE("lines of one name share the first one's bounds; no 3D points give the empty box");
        ExpectInOrder(Output(), {"twin bounds widths 1 1, one mesh True",
                                 "no-point bounds: flat (0.00,0.00,0.00) (0.00,0.00,0.00), "
                                 "emptied (0.00,0.00,0.00) (0.00,0.00,0.00)"});
    }
    {
        SCOPED_TRACE("a fixed line off screen is hidden in its second frame");
        const int setUp = ReportFrame(Output(), "fixed line point 0 moved to (11.00,-3.00,10.00)");
        ASSERT_GT(setUp, 0) << Output();
        ExpectInOrder(Output(), {"fixed line point 0 after its object moved: (11.00,-3.00,10.00)"});
        // Each report comes from the frame's update, before the behaviour's coroutine goes on.
        ExpectInOrder(
            Output(),
            {"Lines f" + std::to_string(setUp + 1) + " fixed lines shown: off screen True, on screen True",
             "Lines f" + std::to_string(setUp + 2) + " fixed lines shown: off screen False, on screen True"});
    }
}

TEST_F(LinesPlayerTest, ALevelLoadThatDestroysAnAutoLineLeavesTheOthersDrawing)
{
    ExpectInOrder(Output(), {"after the load, untracked: has tracked camera False, auto lines 3",
                             "untracked two frames on: auto lines 3",
                             "after the load: kept exists True, lost exists False, error raised False",
                             "Lines f" + std::to_string(kAfterLoadFrame) + " auto lines 1\n"});
    const LineImage frame = Frame(kAfterLoadFrame);
    EXPECT_GT(CountHue(frame, Hue::Blue), 1000) << "the kept world line";
    EXPECT_GT(CountHue(frame, Hue::Magenta), 2000) << "a new screen line";
    EXPECT_EQ(CountHue(frame, Hue::Red), 0) << "the lost world line";
    EXPECT_EQ(CountHue(frame, Hue::Green), 0) << "the world level's line";
    // At last a construction error stops every later draw.
    ExpectInOrder(Output(), {"after a construction error: error raised True, new line drawn False"});
}
