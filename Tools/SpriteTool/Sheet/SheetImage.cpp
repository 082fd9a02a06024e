/*
 * Holds the pixel arithmetic of painted images and their way to and from PNG. Colours stay as
 * straight-alpha floats while shapes are blended and become bytes only when a pixel is read out
 * for saving. Rows are turned over in both directions, since SheetImage counts from the top and
 * the engine's images from the bottom.
 */
#include "Tools/SpriteTool/Sheet/SheetImage.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Textures/Image/ImageDecodeTarget.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/PNGCodec.h"

#include <algorithm>
#include <cmath>

void SheetImage::BlendOver(int x, int y, const SheetColor& color, float coverage)
{
    // Pixels outside the image are skipped, so callers need not clip. The negated test also turns
    // away a NaN coverage.
    if (x < 0 || y < 0 || x >= width || y >= height || !(coverage > 0.0f))
        return;
    SheetColor& d = At(x, y);
    const float sa = std::min(1.0f, color[3] * coverage);
    const float da = d[3];
    const float a = sa + da * (1.0f - sa);
    if (a <= 0.0f)
        return;
    // Straight alpha needs the division by the resulting alpha. Half coverage of an opaque colour
    // over a pixel of alpha 0.5 gives a = 0.75, and the new colour weighs 0.5 / 0.75, two thirds.
    // The early return above keeps a from being zero here.
    for (int c = 0; c < 3; ++c)
        d[c] = (color[c] * sa + d[c] * da * (1.0f - sa)) / a;
    d[3] = a;
}

// Works in place and leaves no mark, so it must run once, after the last BlendOver, which expects
// straight alpha.
void SheetImage::Premultiply()
{
    for (SheetColor& p : pixels)
        for (int c = 0; c < 3; ++c)
            p[c] *= p[3];
}

std::array<unsigned char, 4> SheetImage::Bytes(int x, int y) const
{
    const SheetColor& p = At(x, y);
    std::array<unsigned char, 4> bytes;
    for (int c = 0; c < 4; ++c)
        bytes[c] = (unsigned char)std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f);
    return bytes;
}

// The engine's images keep the bottom row first.
bool SaveSheetImagePNG(const SheetImage& image, const std::string& path)
{
    OwnedImage owned(image.width, image.height, kTexFormatRGBA32);
    for (int y = 0; y < image.height; ++y)
    {
        uint8_t* row = owned.GetRowPtr(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x)
        {
            const std::array<unsigned char, 4> bytes = image.Bytes(x, y);
            std::copy(bytes.begin(), bytes.end(), row + 4 * x);
        }
    }
    return SaveImageToPNGFile(owned, path.c_str());
}

bool LoadSheetImagePNG(const std::string& path, SheetImage& image, std::string& error)
{
    std::string bytes;
    if (!ReadFileToString(path, bytes))
    {
        error = "cannot read " + path;
        return false;
    }
    if (!DecodeSheetImagePNG(bytes.data(), bytes.size(), image, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool DecodeSheetImagePNG(const void* bytes, size_t size, SheetImage& image, std::string& error)
{
    OwnedImageDecodeTarget target;
    if (!DecodePNGImage(bytes, size, target, error))
        return false;
    const ImageReference& decoded = target.GetImage();
    OwnedImage rgba(decoded.GetWidth(), decoded.GetHeight(), kTexFormatRGBA32);
    // The blit brings whatever format was decoded to four bytes a pixel, which the loop below
    // relies on.
    rgba.BlitImage(decoded, kBlitCopy);
    image = SheetImage(rgba.GetWidth(), rgba.GetHeight());
    for (int y = 0; y < image.height; ++y)
    {
        const uint8_t* row = rgba.GetRowPtr(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 4; ++c)
                image.At(x, y)[c] = row[4 * x + c] / 255.0f;
    }
    return true;
}
