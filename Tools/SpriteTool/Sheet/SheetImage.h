#pragma once

// A painted sprite or atlas image: straight-alpha colours in 0..1, top row first (as sheets and
// atlas regions count y), read from and written to PNG files through the engine's codec.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

using SheetColor = std::array<float, 4>;

struct SheetImage
{
    int width = 0;
    int height = 0;
    std::vector<SheetColor> pixels; // width x height, top row first

    SheetImage() = default;
    SheetImage(int w, int h) : width(w), height(h), pixels((size_t)w * h, SheetColor{0.0f, 0.0f, 0.0f, 0.0f})
    {
    }

    SheetColor& At(int x, int y) { return pixels[(size_t)y * width + x]; }
    const SheetColor& At(int x, int y) const { return pixels[(size_t)y * width + x]; }

    // Source-over of a colour covering the pixel by a share in 0..1.
    void BlendOver(int x, int y, const SheetColor& color, float coverage);
    // Every pixel's colour times its alpha.
    void Premultiply();
    // The pixel as 8-bit channels, rounded.
    std::array<unsigned char, 4> Bytes(int x, int y) const;
};

bool SaveSheetImagePNG(const SheetImage& image, const std::string& path);
// False with the reason when the file cannot be read or decoded.
bool LoadSheetImagePNG(const std::string& path, SheetImage& image, std::string& error);
bool DecodeSheetImagePNG(const void* bytes, size_t size, SheetImage& image, std::string& error);
