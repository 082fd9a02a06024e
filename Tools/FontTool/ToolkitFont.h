#pragma once

// The sprite toolkit's bitmap fonts, baked from an installed font: the glyphs of a set of
// character codes rasterised with FreeType and packed into one atlas (white, coverage in
// alpha), written as <out>/<name>.png and as the bundle text <out>/<name>.json, which
// vorna-bundle builds:
//
//   pathID 2  Texture2D, the atlas             pathID 5  its Transform
//   pathID 3  Material of the atlas, with the  pathID 6  its plkFontData
//             text shader of the externals     pathID 7  that behaviour's MonoScript
//   pathID 4  GameObject named as the font
//
// Glyph metrics are in pixels (one font unit an atlas texel) from the pen at the bottom of the
// line box, y up: corner0 is the upper-left corner, corner1 the lower-right one. The font holds
// a dense glyph array up to the highest code, with code 0 (the face's missing-glyph shape) and
// code 32 always present.
//
// A grid sheet (gridColumns > 0) places the glyphs in the order --chars lists them, row by row
// from the top left, in gridColumns columns of square cells 1/gridCells of the atlas wide, all
// on one baseline, so that glyph i can be shown by moving a one-cell UV rectangle; the missing
// glyph and the space follow the listed ones unless listed.

#include <string>
#include <utility>
#include <vector>

struct ToolkitFontOptions
{
    std::string family;
    int size = 16;
    std::string chars = "32-126";
    std::string out;
    std::string name;
    std::string shaderFile = "Library/vorna default resources";
    int shaderPathID = 21;
    bool kerning = false;
    int gridColumns = 0;
    int gridCells = 16;
};

// "32-126,169,8364": codes and inclusive ranges; false with the reason on a bad list.
bool ParseCharacterRanges(const std::string& text, std::vector<unsigned>& codes, std::string& error);

// The same list in the order it is written, each code once (at its first place).
bool ListCharacterCodes(const std::string& text, std::vector<unsigned>& codes, std::string& error);

// Writes the atlas and the bundle text; 0, or 1 with the reason on standard error.
int RunToolkitFont(const ToolkitFontOptions& options);
