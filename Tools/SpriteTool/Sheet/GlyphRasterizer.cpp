#include "Tools/SpriteTool/Sheet/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// The first code point of a UTF-8 text, or 0 when it is malformed.
uint32_t FirstCodePoint(const std::string& utf8)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    if (n == 0)
        return 0;
    if (s[0] < 0x80)
        return s[0];
    int length = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || (size_t)length > n)
        return 0;
    uint32_t code = s[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i)
    {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (s[i] & 0x3F);
    }
    return code;
}

// Library and face go together, whatever way the function leaves.
struct FreeTypeFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};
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
    if (FT_Init_FreeType(&font.library) != 0 ||
        FT_New_Face(font.library, fontPath.c_str(), 0, &font.face) != 0)
    {
        error = "cannot open the font " + fontPath;
        return false;
    }
    const FT_UInt index = FT_Get_Char_Index(font.face, code);
    if (index == 0 || FT_Set_Pixel_Sizes(font.face, 0, (FT_UInt)pixelSize) != 0 ||
        FT_Load_Glyph(font.face, index, FT_LOAD_RENDER) != 0)
    {
        error = "the font " + fontPath + " has no glyph for \"" + utf8 + "\"";
        return false;
    }
    const FT_Bitmap& bitmap = font.face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        error = "the font " + fontPath + " gives no grey bitmap for \"" + utf8 + "\"";
        return false;
    }
    glyph.width = (int)bitmap.width;
    glyph.height = (int)bitmap.rows;
    glyph.coverage.assign((size_t)glyph.width * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y)
    {
        const unsigned char* row = bitmap.buffer + (ptrdiff_t)y * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[(size_t)y * glyph.width + x] = row[x];
    }
    return true;
}
