#pragma once

// One character of a font file as 8-bit coverage, through FreeType.

#include <cstdint>
#include <string>
#include <vector>

struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage; // top row first
};

// The first character of utf8 at a pixel size; false with the reason when the font cannot be
// opened or has no such glyph.
bool RasterizeGlyph(const std::string& fontPath, const std::string& utf8, int pixelSize, GlyphBitmap& glyph,
                    std::string& error);

// A line of utf8 at a pixel size, shrunk (down to 1) until it is at most maxWidth pixels wide;
// false with the reason when the font cannot be opened, has no glyph for one of its characters or
// the text is empty or malformed.
bool RasterizeTextLine(const std::string& fontPath, const std::string& utf8, int pixelSize, int maxWidth,
                       GlyphBitmap& line, std::string& error);
