/*
 * Writes and reads 8-bit RGBA PNG files with libpng's simplified API and compares drawn pixels
 * with a stored golden. The compare saves the drawn image first, so a failure leaves a picture to
 * look at, and then either rewrites the golden or counts the pixels that differ.
 */
#include "tests/Support/GoldenImage.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// A negative stride reads and writes bottom-first rows top first, as a PNG holds them.
int RowStride(int width, ImageRows rows)
{
    return rows == ImageRows::kBottomFirst ? -width * 4 : width * 4;
}
} // namespace

bool UpdatingGoldens()
{
    const char* update = std::getenv("VORNA_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}

bool WriteRGBAPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  ImageRows rows)
{
    // libpng gets only a pointer, so a short buffer has to be refused here; a longer one is
    // accepted and its tail ignored.
    if (rgba.size() < (size_t)width * height * 4)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), RowStride(width, rows), nullptr) !=
           0;
}

bool ReadRGBAPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, ImageRows rows)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set between reading the header and the pixels, this makes libpng convert whatever the file
    // stores to four bytes a pixel, the layout rgba is sized for.
    image.format = PNG_FORMAT_RGBA;
    width = (int)image.width;
    height = (int)image.height;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), RowStride(width, rows), nullptr))
    {
        png_image_free(&image);
        return false;
    }
    return true;
}

void ExpectPixelsMatchGolden(const std::vector<uint8_t>& rgba, int width, int height, ImageRows rows,
                             const std::string& drawnPath, const std::string& goldenPath,
                             const std::string& name, const GoldenTolerance& tolerance)
{
    // The ASSERT checks return from this function on failure, so the pixel loop runs only with two
    // buffers of equal size.
    ASSERT_EQ(rgba.size(), (size_t)width * height * 4) << name;
    EXPECT_TRUE(WriteRGBAPng(drawnPath, width, height, rgba, rows)) << drawnPath;
    if (UpdatingGoldens())
    {
        EXPECT_TRUE(WriteRGBAPng(goldenPath, width, height, rgba, rows)) << goldenPath;
        return;
    }
    int goldenWidth = 0, goldenHeight = 0;
    std::vector<uint8_t> expected;
    ASSERT_TRUE(ReadRGBAPng(goldenPath, goldenWidth, goldenHeight, expected, rows))
        << "no golden " << goldenPath << "; drawn: " << drawnPath;
    ASSERT_EQ(goldenWidth, width) << name;
    ASSERT_EQ(goldenHeight, height) << name;
    int outliers = 0, worst = 0;
    for (size_t pixel = 0; pixel < rgba.size() / 4; ++pixel)
    {
        // A pixel counts by its worst channel: (10, 10, 10, 255) against (10, 19, 12, 255) gives
        // 9, an outlier at a tolerance of 8.
        int difference = 0;
        for (int c = 0; c < 4; ++c)
            difference =
                std::max(difference, std::abs((int)rgba[pixel * 4 + c] - (int)expected[pixel * 4 + c]));
        worst = std::max(worst, difference);
        if (difference > tolerance.channel)
            ++outliers;
    }
    // Integer division rounds down: with a divisor of 200, 100 x 100 pixels allow 50 outliers and
    // 10 x 10 allow none.
    const int allowed = tolerance.outlierDivisor > 0 ? width * height / tolerance.outlierDivisor : 0;
    EXPECT_LE(outliers, allowed) << name << ": " << outliers << " pixels differ by more than "
                                 << tolerance.channel << "; drawn: " << drawnPath;
    // This limit holds for allowed outliers too. With both tolerances at 8 a single difference of
    // 9 fails here, so the divisor matters only when outlierChannel is above channel.
    EXPECT_LE(worst, tolerance.outlierChannel) << name << "; drawn: " << drawnPath;
}
