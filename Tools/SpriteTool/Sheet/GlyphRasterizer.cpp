/*
 * Renders text to grey coverage bitmaps with FreeType, either one character or a whole line. Both
 * entry points decode the UTF-8 before they open the font, so malformed text fails first. A line
 * is laid out at one pixel size and retried at smaller ones until it fits. Pixels are copied out
 * of FreeType's own bitmap, which the next glyph load overwrites.
 */
#include "Tools/SpriteTool/Sheet/GlyphRasterizer.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// The code point of a UTF-8 text that starts at byte `at`, and its length in bytes (0 with the
// code 0 when it is malformed or at the end).
uint32_t CodePointAt(const std::string& utf8, size_t at, int& length)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8.data()) + at;
    const size_t n = at < utf8.size() ? utf8.size() - at : 0;
    length = 0;
    if (n == 0)
        return 0;
    if (s[0] < 0x80)
    {
        length = 1;
        return s[0];
    }
    int size = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (size == 0 || (size_t)size > n)
        return 0;
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A9 leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = s[0] & (0x7F >> size);
    for (int i = 1; i < size; ++i)
    {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (s[i] & 0x3F);
    }
    // Set only after every continuation byte has passed, so a failure leaves length 0; that is
    // what tells an error from a real code 0.
    length = size;
    return code;
}

// The first code point of a UTF-8 text, or 0 when it is malformed.
uint32_t FirstCodePoint(const std::string& utf8)
{
    int length = 0;
    return CodePointAt(utf8, 0, length);
}

// Library and face go together, whatever way the function leaves.
struct FreeTypeFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first, since closing the library destroys its faces too. The null checks cover
    // an OpenFace that stopped halfway.
    ~FreeTypeFace()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

bool OpenFace(const std::string& fontPath, FreeTypeFace& font, std::string& error)
{
    if (FT_Init_FreeType(&font.library) != 0 ||
        FT_New_Face(font.library, fontPath.c_str(), 0, &font.face) != 0)
    {
        error = "cannot open the font " + fontPath;
        return false;
    }
    return true;
}

// A grey FreeType bitmap, its rows packed without the pitch's padding.
void CopyCoverage(const FT_Bitmap& bitmap, GlyphBitmap& out)
{
    out.width = (int)bitmap.width;
    out.height = (int)bitmap.rows;
    out.coverage.assign((size_t)out.width * out.height, 0);
    for (int y = 0; y < out.height; ++y)
    {
        // Steps by pitch, not width: rows 5 pixels wide may lie 8 bytes apart, and the other 3 are
        // left out.
        const unsigned char* row = bitmap.buffer + (ptrdiff_t)y * bitmap.pitch;
        for (int x = 0; x < out.width; ++x)
            out.coverage[(size_t)y * out.width + x] = row[x];
    }
}
} // namespace

bool RasterizeGlyph(const std::string& fontPath, const std::string& utf8, int pixelSize, GlyphBitmap& glyph,
                    std::string& error)
{
    const uint32_t code = FirstCodePoint(utf8);
    if (code == 0)
    {
        error = "\"" + utf8 + "\" is no character";
        return false;
    }
    FreeTypeFace font;
    if (!OpenFace(fontPath, font, error))
        return false;
    const FT_UInt index = FT_Get_Char_Index(font.face, code);
    // Index 0 is the font's missing-glyph entry, so it counts as a failure. The size has to be set
    // before the load, which renders at the current size.
    if (index == 0 || FT_Set_Pixel_Sizes(font.face, 0, (FT_UInt)pixelSize) != 0 ||
        FT_Load_Glyph(font.face, index, FT_LOAD_RENDER) != 0)
    {
        error = "the font " + fontPath + " has no glyph for \"" + utf8 + "\"";
        return false;
    }
    const FT_Bitmap& bitmap = font.face->glyph->bitmap;
    // CopyCoverage reads one byte a pixel, while a one-bit bitmap packs eight into each.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        error = "the font " + fontPath + " gives no grey bitmap for \"" + utf8 + "\"";
        return false;
    }
    CopyCoverage(bitmap, glyph);
    return true;
}

namespace
{
// Lays the line out at one pixel size: pen advances from the font, every glyph on one baseline.
bool LayOutLine(FT_Face face, const std::vector<uint32_t>& codes, int pixelSize, GlyphBitmap& line,
                std::string& error)
{
    if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixelSize) != 0)
    {
        error = "the font has no size " + std::to_string(pixelSize);
        return false;
    }
    // These metrics are in 64ths of a pixel, and the descender is negative below the baseline:
    // 1536 and -384 give an ascent of 24 and a descent of 6.
    const int ascent = (int)(face->size->metrics.ascender >> 6);
    const int descent = (int)(-face->size->metrics.descender >> 6);
    struct Placed
    {
        int left, top;
        GlyphBitmap bitmap;
    };
    std::vector<Placed> placed;
    int pen = 0, right = 0, lowest = 0;
    for (uint32_t code : codes)
    {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0 ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        {
            error = "the font has no grey glyph for the code point " + std::to_string(code);
            return false;
        }
        // bitmap_top counts up from the baseline: with an ascent of 24 and a bitmap_top of 18 the
        // glyph starts at row 6.
        Placed glyph{pen + face->glyph->bitmap_left, ascent - face->glyph->bitmap_top, {}};
        CopyCoverage(face->glyph->bitmap, glyph.bitmap);
        right = std::max(right, glyph.left + glyph.bitmap.width);
        lowest = std::max(lowest, glyph.top + glyph.bitmap.height);
        pen += (int)(face->glyph->advance.x >> 6);
        placed.push_back(std::move(glyph));
    }
    const int shift = placed.empty() ? 0 : std::min(0, placed.front().left);
    // The pen counts as well as the ink, so a space at the end keeps its width.
    line.width = std::max(right, pen) - shift;
    line.height = std::max(ascent + descent, lowest);
    line.coverage.assign((size_t)line.width * line.height, 0);
    for (const Placed& glyph : placed)
        for (int y = 0; y < glyph.bitmap.height; ++y)
            for (int x = 0; x < glyph.bitmap.width; ++x)
            {
                const int lx = glyph.left - shift + x, ly = glyph.top + y;
                if (lx < 0 || ly < 0 || lx >= line.width || ly >= line.height)
                    continue;
                uint8_t& to = line.coverage[(size_t)ly * line.width + lx];
                // Where neighbours overlap, the stronger coverage stays; plain assignment would
                // let one glyph's empty corner wipe out another's ink.
                to = std::max(to, glyph.bitmap.coverage[(size_t)y * glyph.bitmap.width + x]);
            }
    return true;
}
} // namespace

bool RasterizeTextLine(const std::string& fontPath, const std::string& utf8, int pixelSize, int maxWidth,
                       GlyphBitmap& line, std::string& error)
{
    std::vector<uint32_t> codes;
    for (size_t at = 0; at < utf8.size();)
    {
        int length = 0;
        const uint32_t code = CodePointAt(utf8, at, length);
        if (length == 0)
        {
            error = "\"" + utf8 + "\" is no UTF-8 text";
            return false;
        }
        codes.push_back(code);
        at += (size_t)length;
    }
    if (codes.empty())
    {
        error = "an empty text";
        return false;
    }
    FreeTypeFace font;
    if (!OpenFace(fontPath, font, error))
        return false;
    // Each size is laid out afresh, overwriting line, because advances are cut to whole pixels and
    // do not shrink evenly.
    for (int size = pixelSize; size >= 1; --size)
    {
        if (!LayOutLine(font.face, codes, size, line, error))
        {
            error = fontPath + ": " + error + " in \"" + utf8 + "\"";
            return false;
        }
        if (line.width <= maxWidth)
            return true;
    }
    // Where even size 1 is too wide, line keeps that last layout, so its width can exceed
    // maxWidth.
    return true;
}
