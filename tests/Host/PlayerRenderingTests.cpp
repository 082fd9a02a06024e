// The sample bundle's lit first level as the built program draws it: the draw list of a frame
// (cameras, clears, the skybox and every draw with its queue, pass light mode, sub-shader and
// batch) and two of its frames, compared with goldens beside this test.
//
// Frames are compared at an eighth of their size (each golden pixel the mean of 8 x 8 drawn
// ones): every channel within kPlayerFrameTolerance, except at most 0.5% of the pixels (edges),
// which must stay within kPlayerFrameOutlierTolerance. The drawn frames and their reductions
// stay in <build>/tests/Host/player-frames; VORNA_UPDATE_GOLDENS=1 rewrites the goldens (look at
// every changed PNG before committing it).
#include "tests/Support/ProgramTestSupport.h"

#include "Runtime/Core/Files/WholeFile.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kPlayerFrameReduction = 8;
constexpr int kPlayerFrameTolerance = 8;
constexpr int kPlayerFrameOutlierTolerance = 48;

struct PlayerFrameImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // top row first
};

bool ReadPlayerFramePng(const std::string& path, PlayerFrameImage& image)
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

bool WritePlayerFramePng(const std::string& path, const PlayerFrameImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)image.width;
    png.height = (png_uint_32)image.height;
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

PlayerFrameImage ReducePlayerFrame(const PlayerFrameImage& frame)
{
    PlayerFrameImage reduced;
    reduced.width = frame.width / kPlayerFrameReduction;
    reduced.height = frame.height / kPlayerFrameReduction;
    reduced.rgba.resize((size_t)reduced.width * reduced.height * 4);
    for (int y = 0; y < reduced.height; ++y)
        for (int x = 0; x < reduced.width; ++x)
            for (int c = 0; c < 4; ++c)
            {
                int sum = 0;
                for (int dy = 0; dy < kPlayerFrameReduction; ++dy)
                    for (int dx = 0; dx < kPlayerFrameReduction; ++dx)
                        sum += frame.rgba[(((size_t)y * kPlayerFrameReduction + dy) * frame.width +
                                           (size_t)x * kPlayerFrameReduction + dx) *
                                              4 +
                                          c];
                reduced.rgba[((size_t)y * reduced.width + x) * 4 + c] =
                    (uint8_t)((sum + kPlayerFrameReduction * kPlayerFrameReduction / 2) /
                              (kPlayerFrameReduction * kPlayerFrameReduction));
            }
    return reduced;
}

bool UpdatingPlayerGoldens()
{
    const char* update = std::getenv("VORNA_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}

std::string PlayerGoldenPath(const std::string& name)
{
    return std::string(VORNA_HOST_TEST_DIR) + "/Goldens/" + name;
}

void ExpectPlayerFrameMatchesGolden(const std::string& drawnPath, const std::string& name)
{
    PlayerFrameImage frame;
    ASSERT_TRUE(ReadPlayerFramePng(drawnPath, frame)) << drawnPath;
    const PlayerFrameImage reduced = ReducePlayerFrame(frame);
    std::filesystem::create_directories("player-frames");
    const std::string kept = "player-frames/" + name;
    EXPECT_TRUE(WritePlayerFramePng(kept, reduced)) << kept;
    std::filesystem::copy_file(drawnPath, "player-frames/full-" + name,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string golden = PlayerGoldenPath(name);
    if (UpdatingPlayerGoldens())
    {
        EXPECT_TRUE(WritePlayerFramePng(golden, reduced)) << golden;
        return;
    }
    PlayerFrameImage expected;
    ASSERT_TRUE(ReadPlayerFramePng(golden, expected)) << "no golden " << golden << "; drawn: " << kept;
    ASSERT_EQ(expected.width, reduced.width);
    ASSERT_EQ(expected.height, reduced.height);
    int outliers = 0, worst = 0;
    for (size_t pixel = 0; pixel < reduced.rgba.size() / 4; ++pixel)
    {
        int difference = 0;
        for (int c = 0; c < 4; ++c)
            difference = std::max(
                difference, std::abs((int)reduced.rgba[pixel * 4 + c] - (int)expected.rgba[pixel * 4 + c]));
        worst = std::max(worst, difference);
        if (difference > kPlayerFrameTolerance)
            ++outliers;
    }
    EXPECT_LE(outliers, reduced.width * reduced.height / 200)
        << name << ": " << outliers << " pixels differ by more than " << kPlayerFrameTolerance
        << "; drawn: " << kept;
    EXPECT_LE(worst, kPlayerFrameOutlierTolerance) << name << "; drawn: " << kept;
}

// The lines of the printed draw list of the frame.
std::string PlayerDrawList(const std::string& output, int frame)
{
    const std::string header = "Draw list of frame " + std::to_string(frame) + ":";
    std::string list;
    bool inside = false;
    for (const std::string& line : SplitLines(output))
    {
        if (line == header)
        {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        const bool listed = line.rfind("camera ", 0) == 0 || line.rfind("clear ", 0) == 0 ||
                            line.rfind("draw ", 0) == 0 || line.rfind("skybox ", 0) == 0 ||
                            line.rfind("shadowmap ", 0) == 0;
        if (!listed)
            break;
        list += line + "\n";
    }
    return list;
}
} // namespace

TEST(PlayerRendering, SampleLevelDrawListAndFramesMatchTheirGoldens)
{
    TempFolder home;
    const std::string frames = home.Join("Frames");
    ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--frames", "41",
                                   "--frames-out", frames, "--frames-every", "20", "--trace-frame", "20"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string list = PlayerDrawList(run.output, 20);
    ASSERT_FALSE(list.empty()) << run.output;
    const std::string golden = PlayerGoldenPath("sample-frame-20.trace");
    if (UpdatingPlayerGoldens())
        ASSERT_TRUE(WriteBufferToFile(list.data(), list.size(), golden)) << golden;
    else
    {
        std::string expected;
        ASSERT_TRUE(ReadFileToString(golden, expected)) << "missing golden " << golden;
        EXPECT_EQ(list, expected) << "differs from " << golden;
    }
    for (const char* name : {"frame-000020.png", "frame-000040.png"})
    {
        SCOPED_TRACE(name);
        ExpectPlayerFrameMatchesGolden(frames + "/" + name, std::string("sample-") + name);
    }
}
