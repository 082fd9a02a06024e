#include "tests/Support/PlayerFrameGolden.h"

#include "Runtime/Core/Files/WholeFile.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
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
} // namespace

bool UpdatingPlayerGoldens()
{
    const char* update = std::getenv("VORNA_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}

void ExpectPlayerFrameMatchesGolden(const std::string& drawnPath, const std::string& goldenFolder,
                                    const std::string& name)
{
    PlayerFrameImage frame;
    ASSERT_TRUE(ReadPlayerFramePng(drawnPath, frame)) << drawnPath;
    const PlayerFrameImage reduced = ReducePlayerFrame(frame);
    std::filesystem::create_directories("player-frames");
    const std::string kept = "player-frames/" + name;
    EXPECT_TRUE(WritePlayerFramePng(kept, reduced)) << kept;
    std::filesystem::copy_file(drawnPath, "player-frames/full-" + name,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string golden = goldenFolder + "/" + name;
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

double PlayerFramesDifferingShare(const std::string& firstPath, const std::string& secondPath)
{
    PlayerFrameImage first, second;
    if (!ReadPlayerFramePng(firstPath, first) || !ReadPlayerFramePng(secondPath, second) ||
        first.width != second.width || first.height != second.height)
        return -1.0;
    const PlayerFrameImage a = ReducePlayerFrame(first), b = ReducePlayerFrame(second);
    const size_t pixels = a.rgba.size() / 4;
    if (pixels == 0)
        return -1.0;
    size_t differing = 0;
    for (size_t pixel = 0; pixel < pixels; ++pixel)
        for (int c = 0; c < 4; ++c)
            if (std::abs((int)a.rgba[pixel * 4 + c] - (int)b.rgba[pixel * 4 + c]) > kPlayerFrameTolerance)
            {
                ++differing;
                break;
            }
    return (double)differing / (double)pixels;
}

void ExpectTextMatchesGolden(const std::string& text, const std::string& goldenPath)
{
    if (UpdatingPlayerGoldens())
    {
        ASSERT_TRUE(WriteBufferToFile(text.data(), text.size(), goldenPath)) << goldenPath;
        return;
    }
    std::string expected;
    ASSERT_TRUE(ReadFileToString(goldenPath, expected)) << "missing golden " << goldenPath;
    EXPECT_EQ(text, expected) << "differs from " << goldenPath;
}
