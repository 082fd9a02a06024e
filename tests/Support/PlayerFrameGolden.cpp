/*
 * Compares frames and texts that player runs produced with stored goldens, or measures how far two
 * frames differ. Both frame paths read a PNG into RGBA bytes, average it down in square blocks and
 * judge only the reduced pixels, so a one-pixel change weighs little. Texts skip the reduction and
 * must match exactly.
 */
#include "tests/Support/PlayerFrameGolden.h"

#include "tests/Support/GoldenImage.h"

#include "Runtime/Core/Files/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
// Rows are packed without padding, four bytes per pixel, so channel c of pixel (x, y) is at (y *
// width + x) * 4 + c.
struct PlayerFrameImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // top row first
};

bool ReadPlayerFramePng(const std::string& path, PlayerFrameImage& image)
{
    return ReadRGBAPng(path, image.width, image.height, image.rgba, ImageRows::kTopFirst);
}

// The divisions drop the remainder: a frame 1001 wide reduces to 125, and its last column is never
// read. A side below 8 reduces to 0 and leaves no pixels.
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
                // Reduced pixel (2, 1) gathers columns 16 to 23 of rows 8 to 15.
                for (int dy = 0; dy < kPlayerFrameReduction; ++dy)
                    for (int dx = 0; dx < kPlayerFrameReduction; ++dx)
                        sum += frame.rgba[(((size_t)y * kPlayerFrameReduction + dy) * frame.width +
                                           (size_t)x * kPlayerFrameReduction + dx) *
                                              4 +
                                          c];
                // Adding half the block's 64 samples rounds to nearest: a sum of 95 gives 1, 96
                // gives 2. The largest sum, 64 * 255, gives 255, so the cast loses nothing.
                reduced.rgba[((size_t)y * reduced.width + x) * 4 + c] =
                    (uint8_t)((sum + kPlayerFrameReduction * kPlayerFrameReduction / 2) /
                              (kPlayerFrameReduction * kPlayerFrameReduction));
            }
    return reduced;
}
} // namespace

bool UpdatingPlayerGoldens()
{
    return UpdatingGoldens();
}

void ExpectPlayerFrameMatchesGolden(const std::string& drawnPath, const std::string& goldenFolder,
                                    const std::string& name)
{
    PlayerFrameImage frame;
    ASSERT_TRUE(ReadPlayerFramePng(drawnPath, frame)) << drawnPath;
    const PlayerFrameImage reduced = ReducePlayerFrame(frame);
    std::filesystem::create_directories("player-frames");
    // Copied before the comparison, so the full frame is there to look at when that fails.
    std::filesystem::copy_file(drawnPath, "player-frames/full-" + name,
                               std::filesystem::copy_options::overwrite_existing);
    ExpectPixelsMatchGolden(reduced.rgba, reduced.width, reduced.height, ImageRows::kTopFirst,
                            "player-frames/" + name, goldenFolder + "/" + name, name,
                            GoldenTolerance{kPlayerFrameTolerance, kPlayerFrameOutlierTolerance, 200});
}

double PlayerFramesDifferingShare(const std::string& firstPath, const std::string& secondPath)
{
    PlayerFrameImage first, second;
    // The full sizes are compared, because widths 1000 and 1001 would both reduce to 125.
    if (!ReadPlayerFramePng(firstPath, first) || !ReadPlayerFramePng(secondPath, second) ||
        first.width != second.width || first.height != second.height)
        return -1.0;
    const PlayerFrameImage a = ReducePlayerFrame(first), b = ReducePlayerFrame(second);
    const size_t pixels = a.rgba.size() / 4;
    // Avoids dividing zero by zero below.
    if (pixels == 0)
        return -1.0;
    size_t differing = 0;
    for (size_t pixel = 0; pixel < pixels; ++pixel)
        for (int c = 0; c < 4; ++c)
            if (std::abs((int)a.rgba[pixel * 4 + c] - (int)b.rgba[pixel * 4 + c]) > kPlayerFrameTolerance)
            {
                // A pixel counts once however many channels differ; a difference of 8 still
                // passes, 9 counts.
                ++differing;
                break;
            }
    return (double)differing / (double)pixels;
}

void ExpectTextMatchesGolden(const std::string& text, const std::string& goldenPath)
{
    if (UpdatingPlayerGoldens())
    {
        // When updating, the text becomes the golden and nothing is compared.
        ASSERT_TRUE(WriteBufferToFile(text.data(), text.size(), goldenPath)) << goldenPath;
        return;
    }
    std::string expected;
    ASSERT_TRUE(ReadFileToString(goldenPath, expected)) << "missing golden " << goldenPath;
    EXPECT_EQ(text, expected) << "differs from " << goldenPath;
}
