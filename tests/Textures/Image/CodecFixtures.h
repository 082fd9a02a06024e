#pragma once

// PNG and JPEG files written in the test with libpng and libjpeg themselves, so no binary
// fixture is kept. Rows are given top first, as the files store them.

#include <cstdint>
#include <vector>

struct PNGFixture
{
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = 2; // PNG_COLOR_TYPE_*
    bool interlaced = false;
    // Each row's bytes as libpng takes them (16-bit samples big-endian).
    std::vector<std::vector<uint8_t>> rows;
    std::vector<uint8_t> palette; // RGB triples
    std::vector<uint8_t> transparency;
    double gamma = 0.0; // a gAMA chunk when not 0
};
std::vector<uint8_t> WritePNGFixture(const PNGFixture& fixture);

// components 1 (grey), 3 (RGB) or 4 (CMYK); pixels top row first.
std::vector<uint8_t> WriteJPEGFixture(int width, int height, int components,
                                      const std::vector<uint8_t>& pixels, int quality);
