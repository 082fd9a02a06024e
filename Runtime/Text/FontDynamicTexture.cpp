// The dynamic font's glyph atlas: rendering with FreeType, packing into the texture block by
// block, eviction and growth, and the character request that drives them.
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextFormat.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureQuality.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

// Sections: faces and glyphs; the texture; packing; the character request.

namespace
{
int s_FontRebuildDepth = 0;
// Text meshes refreshed by a rebuild may overflow a font again; past this depth a rebuild only
// clears the layout cache, so a set of texts that never fits cannot recurse without end.
constexpr int kFontRebuildRefreshDepth = 4;

bool FontUpdatesThroughImage()
{
    return GetTextureGraphicsCaps().updatesTexturesThroughImage;
}

// 100 gives 128, and 128 stays 128. The bound on p stops the shift at the top bit; one more would
// turn p into 0 and the loop would not end.
unsigned SmallestPowerOfTwoAtLeast(long long value)
{
    if (value <= 0)
        return 0;
    unsigned p = 1;
    while ((long long)p < value && p < 0x80000000u)
        p <<= 1;
    return p;
}
} // namespace

// Glyph and text buffers of one request, from the temporary allocator.
struct FontScratch
{
    // Three parallel arrays, one element per character. A size of -1 means that size and style
    // come from the request's own formatting.
    dynamic_array<uint16_t> text{MemoryLabel::TempAlloc};
    dynamic_array<int> sizes{MemoryLabel::TempAlloc};
    dynamic_array<int> styles{MemoryLabel::TempAlloc};
};

// ---- faces and glyphs --------------------------------------------------------------------------

void Font::LoadFontFromMemory()
{
    // A font without embedded data relies on its names and fallback fonts, so this is not an
    // error.
    if (m_FontData.empty())
        return;
    FT_Library library = GetFontLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(m_FontData.data()),
                                                 (FT_Long)m_FontData.size(), 0, &face) != 0)
    {
        // The entry names the font through its object.
        ErrorStringObject("Failed to load font from memory", GetInstanceID());
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    // The embedded family is put at the front of the names, unless it is already there, so loading
    // twice does not add it twice.
    if (m_FontNames.empty() || m_FontNames[0] != family)
        m_FontNames.insert(m_FontNames.begin(), family);
    // Bit 1 is bold and bit 2 italic, so a bold italic file is cached under style 3.
    const int style = ((face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0) |
                      ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
    m_FaceCache.Insert(FontRef{family, style}, face);
    if (style != 0)
    {
        // A styled file is also registered under style 0, so that a plain request for the family
        // finds it. It needs a face of its own: the cache closes its faces, and one shared by two
        // entries would be closed twice.
        FT_Face regular = nullptr;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(m_FontData.data()),
                               (FT_Long)m_FontData.size(), 0, &regular) == 0)
            m_FaceCache.Insert(FontRef{family, 0}, regular);
    }
}

bool Font::RenderGlyphBitmap(unsigned character, int size, int style, GlyphBitmap& out)
{
    // Cleared first, so a caller that ignores a false result still sees an empty glyph.
    out = GlyphBitmap();
    if (size == 0)
        size = m_FontSize;
    // The limit is applied after 0 has been replaced, so the font's own size is bounded too.
    size = std::clamp(size, 0, kMaxGlyphPixelSize);
    FT_Face face = FindFaceForCharacter(m_FaceCache, m_FontNames, m_FallbackFonts, style, character);
    if (face == nullptr)
    {
        // The last resort is the built-in font's faces, searched with this font's names. The
        // comparison with this avoids repeating a search that has just failed.
        Font* builtin = GetBuiltinDefaultFont();
        if (builtin != nullptr && builtin != this)
            face = FindFaceForCharacter(builtin->m_FaceCache, m_FontNames, builtin->m_FallbackFonts, style,
                                        character);
    }
    if (face == nullptr)
        return false;
    return RenderFaceGlyph(face, character, size, style, m_FontRenderingMode, m_Ascent, out);
}

// ---- the texture -------------------------------------------------------------------------------

Texture2D* Font::GetDynamicTexture() const
{
    Texture* texture = m_Texture.Dereference();
    if (texture == nullptr || !texture->IsDerivedFrom(Texture2D::kClassID))
        return nullptr;
    return static_cast<Texture2D*>(texture);
}

// Writes zeros over m_TexWidth by m_TexHeight bytes, one per Alpha8 pixel, so the texture must
// already have exactly that size; ResetCachedTexture makes sure of it before calling. Depending on
// the graphics caps, the zeros go through the image in memory or straight to the device.
void Font::ClearTexturePixels(Texture2D& texture)
{
    const int width = (int)m_TexWidth, height = (int)m_TexHeight;
    if (FontUpdatesThroughImage())
    {
        if (uint8_t* pixels = texture.GetRawImageData())
            std::memset(pixels, 0, (size_t)width * (size_t)height);
        texture.UpdateImageDataDontTouchMipmap();
        return;
    }
    GfxDevice* device = GetTextureGfxDevice();
    if (device == nullptr)
        return;
    // Small textures clear from the stack; the rest from the temporary allocator.
    const size_t bytes = (size_t)width * (size_t)height;
    constexpr size_t kStackClearBytes = 124 * 16;
    uint8_t stackZeros[kStackClearBytes] = {};
    dynamic_array<uint8_t> heapZeros(MemoryLabel::TempAlloc);
    const uint8_t* zeros = stackZeros;
    // True above 1984 bytes: 32 by 32 (1024) uses the stack buffer, 64 by 64 (4096) the allocator.
    if ((bytes + 15) / 16 > 124)
    {
        heapZeros.resize(bytes);
        std::memset(heapZeros.data(), 0, bytes);
        zeros = heapZeros.data();
    }
    device->UploadTextureSubData2D(texture.GetTextureID(), zeros, (int)bytes, 0, 0, 0, width, height,
                                   kTexFormatAlpha8, texture.GetActiveTextureColorSpace());
}

bool Font::ResetCachedTexture()
{
    if (!IsDynamic())
        return true;
    // The table is emptied before anything can fail, so after a false result no entry refers to
    // old texture contents.
    m_CharacterRects.clear();
    CacheRects();
    const int deviceMaximum = GetTextureGraphicsCaps().maxTextureSize;
    const unsigned maximum = (unsigned)std::max(1, std::min(deviceMaximum, kMaxDynamicTextureSize));
    bool withinLimit = true;
    // With a limit of 2048, growth to 2048 by 4096 is cut back to 2048 by 2048 and the function
    // returns false. RequestCharacters relies on that result to stop growing.
    if (m_TexWidth > maximum || m_TexHeight > maximum)
    {
        ErrorString(
            "Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
            "single texture. Try using less text or a smaller font size.");
        m_TexWidth = maximum;
        m_TexHeight = maximum;
        // The texture, the packing and the recorded size still agree afterwards, so later
        // requests fill a real texture of that size.
        withinLimit = false;
    }
    Texture2D* texture = GetDynamicTexture();
    if (texture == nullptr)
        return false;
    if (FontUpdatesThroughImage())
        texture->SetIsReadable(true);
    else
        texture->MakeNoLongerReadable();
    // Storage is created again only when the size differs or the texture lacks its upload or its
    // needed pixels; otherwise clearing is enough.
    if (texture->GetDataWidth() != (int)m_TexWidth || texture->GetDataHeight() != (int)m_TexHeight ||
        !texture->IsUploaded() || (FontUpdatesThroughImage() && !texture->HasPixels()))
    {
        if (!texture->InitTexture((int)m_TexWidth, (int)m_TexHeight, kTexFormatAlpha8, 0, 1))
            return false;
        texture->UpdateImageData();
    }
    ClearTexturePixels(*texture);
    ResetPacking();
    m_BlockIndex = 0;
    // Blocks are about eight times the font size: size 10 asks for 80 and gets 128. An earlier,
    // larger block size is kept, but a block is not wider than the texture.
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, SmallestPowerOfTwoAtLeast(8LL * m_FontSize)));
    return withinLimit;
}

// Expects tightly packed rows, each exactly width bytes long; AddCharacterToTexture removes any
// row padding first.
void Font::WriteGlyphPixels(Texture2D& texture, const uint8_t* pixels, int x, int y, int width, int rows)
{
    if (FontUpdatesThroughImage())
    {
        uint8_t* image = texture.GetRawImageData();
        if (image == nullptr)
            return;
        // Clipped to the image, as a blit into a sub-rectangle view.
        for (int row = 0; row < rows; ++row)
        {
            const int targetRow = y + row;
            if (targetRow < 0 || targetRow >= (int)m_TexHeight)
                continue;
            // Cuts off the columns outside the image: at x = -2 the copy starts at source column 2
            // and lands in image column 0.
            const int first = std::max(0, -x), last = std::min(width, (int)m_TexWidth - x);
            if (last > first)
                std::memcpy(image + (size_t)targetRow * m_TexWidth + x + first,
                            pixels + (size_t)row * width + first, (size_t)(last - first));
        }
        return;
    }
    if (GfxDevice* device = GetTextureGfxDevice())
        device->UploadTextureSubData2D(texture.GetTextureID(), pixels, width * rows, 0, x, y, width, rows,
                                       kTexFormatAlpha8, texture.GetActiveTextureColorSpace());
}

// ---- packing -----------------------------------------------------------------------------------

void Font::ResetPacking()
{
    m_Candidates.clear();
    m_PlacedCells.clear();
    // clear() invalidates the old cursor, so it has to be set again on the new origin.
    m_Cursor = m_Candidates.insert(PackPoint{0, 0}).first;
}

bool Font::IsCellFree(int x, int y, int width, int height) const
{
    if (x < 0 || y < 0 || x + width > (int)m_BlockSize || y + height > (int)m_BlockSize)
        return false;
    // Cells that only touch do not overlap: one covering x 0 to 9 leaves x = 10 free.
    for (const PackCell& cell : m_PlacedCells)
        if (x < cell.x + cell.width && y < cell.y + cell.height && cell.x < x + width && cell.y < y + height)
            return false;
    return true;
}

// Takes the first candidate, from the cursor on, where the cell fits in the current block. If none
// fits, it searches once more from the first candidate, then moves to the next block, and fails
// after the last. Blocks already left are not tried again until the packing is reset.
bool Font::PlaceCell(int cellWidth, int cellHeight, int& outX, int& outY)
{
    for (;;)
    {
        // Remembers whether this pass covers all candidates; only then does a miss mean that the
        // block is full for this cell.
        const bool fromFirst = m_Cursor == m_Candidates.begin();
        auto candidate = m_Cursor;
        for (; candidate != m_Candidates.end(); ++candidate)
            if (IsCellFree(candidate->x, candidate->y, cellWidth, cellHeight))
                break;
        if (candidate != m_Candidates.end())
        {
            int x = candidate->x, y = candidate->y;
            // Slides the cell left, then up, to close gaps. Sliding stops at 1, so only a
            // candidate already at 0 touches the block's edge.
            while (x - 1 >= 1 && IsCellFree(x - 1, y, cellWidth, cellHeight))
                --x;
            while (y - 1 >= 1 && IsCellFree(x, y - 1, cellWidth, cellHeight))
                --y;
            m_PlacedCells.push_back(PackCell{x, y, cellWidth, cellHeight});
            // Set iterators survive insertion, so the cursor stays valid while the two new corners
            // are added. After a first cell of 12 by 20 at the origin, the candidates are (12, 0)
            // and (0, 20) and the cursor is at the end; the next call finds nothing there and
            // starts over from the first.
            m_Cursor = m_Candidates.erase(candidate);
            m_Candidates.insert(PackPoint{x + cellWidth, y});
            m_Candidates.insert(PackPoint{x, y + cellHeight});
            outX = x;
            outY = y;
            return true;
        }
        if (!fromFirst)
        {
            m_Cursor = m_Candidates.begin();
            continue;
        }
        // A 256 by 512 texture with blocks of 128 has 2 * 4 = 8 blocks, with indexes 0 to 7.
        const unsigned blocks =
            m_BlockSize == 0 ? 0 : (m_TexWidth / m_BlockSize) * (m_TexHeight / m_BlockSize);
        if (m_BlockIndex + 1 >= blocks)
            return false;
        ++m_BlockIndex;
        ResetPacking();
    }
}

// Renders one glyph, brings its pixels into tightly packed rows, finds a cell, writes the pixels
// and records the entry. False means there is no texture or no free cell, and in both cases no
// entry has been added.
bool Font::AddCharacterToTexture(unsigned character, int size, int style)
{
    Texture2D* texture = GetDynamicTexture();
    if (texture == nullptr)
        return false;
    GlyphBitmap glyph;
    RenderGlyphBitmap(character, size, style | (int)m_DefaultStyle, glyph);
    int width = glyph.width, rows = glyph.rows, pitch = glyph.pitch;
    float advance = glyph.advance;
    // An extent without pixels cannot be drawn, so the glyph is reduced to an empty one without
    // advance. A glyph that is empty by nature, such as a space, keeps its advance.
    if (glyph.pixels == nullptr && width * rows != 0)
        width = rows = pitch = 0, advance = 0.0f;

    dynamic_array<uint8_t> stored(MemoryLabel::TempAlloc);
    const uint8_t* pixels = glyph.pixels;
    bool flipped = false;
    if (width > rows)
    {
        // Stored transposed (reflected about the anti-diagonal), so cells stay taller than wide;
        // a glyph without pixels keeps its exchanged extent.
        if (pixels != nullptr)
        {
            stored.resize((size_t)width * rows);
            // For a glyph 3 wide and 2 high, the result is 2 wide and 3 high, and its first byte
            // comes from source row 1, column 2, the last pixel of the bitmap.
            for (int r = 0; r < width; ++r)
                for (int c = 0; c < rows; ++c)
                    stored[(size_t)r * rows + c] = pixels[(size_t)(rows - 1 - c) * pitch + (width - 1 - r)];
            pixels = stored.data();
        }
        std::swap(width, rows);
        pitch = width;
        flipped = true;
    }
    else if (pixels != nullptr && width < pitch)
    {
        // Drops the unused bytes at the end of each row: with width 5 and pitch 8, five bytes are
        // copied and three skipped.
        stored.resize((size_t)width * rows);
        for (int r = 0; r < rows; ++r)
            std::memcpy(stored.data() + (size_t)r * width, pixels + (size_t)r * pitch, (size_t)width);
        pitch = width;
        pixels = stored.data();
    }
    if (width * rows == 0)
        pixels = nullptr;

    const int p = m_CharacterPadding, s = m_CharacterSpacing;
    // The quad grows by the padding on all sides. The height is negative, so subtracting makes it
    // taller: with padding 1, a top of 12 and height of -10 become 13 and -12.
    const Rectf vert(glyph.vertX - (float)p, glyph.vertY + (float)p, glyph.vertWidth + 2.0f * p,
                     glyph.vertHeight - 2.0f * p);
    // Padding counts on both sides but spacing only once, after the glyph: a width of 10 with
    // padding 1 and spacing 1 needs 13.
    const int cellWidth = width + s + 2 * p, cellHeight = rows + s + 2 * p;
    int x = 0, y = 0;
    if (!PlaceCell(cellWidth, cellHeight, x, y))
        return false;
    // Blocks run from left to right, then row by row. With blocks of 128 in a texture 256 wide,
    // block 5 gives offset 640: 640 % 256 = 128 across, and 640 / 256 = 2 rows of blocks, so 256
    // down.
    const unsigned offset = m_BlockIndex * m_BlockSize;
    const int textureX = x + (int)(offset % m_TexWidth);
    const int textureY = y + (int)m_BlockSize * (int)(offset / m_TexWidth);
    if (pixels != nullptr)
        WriteGlyphPixels(*texture, pixels, textureX + p, textureY + p, pitch, rows);
    const float texWidth = (float)m_TexWidth, texHeight = (float)m_TexHeight;
    // Covers the glyph and its padding but not the spacing, starting at the far edge with a
    // negative height. In a texture 256 high, textureY 128, 14 rows and padding 1 give a start of
    // 144 / 256 = 0.5625 and a height of -0.0625.
    const Rectf uv((float)textureX / texWidth, (float)(textureY + rows + 2 * p) / texHeight,
                   (float)(width + 2 * p) / texWidth, -(float)(rows + 2 * p) / texHeight);
    // Records the requested style without m_DefaultStyle, which affects rendering only; lookups
    // search with the requested style.
    AddCharacterInfoEntry(uv, vert, advance, (int)character, flipped, size, style);
    return true;
}

// Doubles the smaller side, or the height when both are equal: 256 by 256, then 256 by 512, then
// 512 by 512. Only the recorded sizes change here; ResetCachedTexture must follow to apply the
// limit and resize the texture.
void Font::GrowTexture(int largestSize)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    // A block must also suit the largest size in the request: size 50 asks for 200 and gets 256,
    // if the texture is that wide.
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, SmallestPowerOfTwoAtLeast(4LL * largestSize)));
}

// ---- the character request ---------------------------------------------------------------------

void Font::NotifyTextureRebuilt()
{
    ++s_FontRebuildDepth;
    // Cleared before the meshes are rebuilt, so that they cannot pick up layouts with old texture
    // coordinates.
    TextLayoutCache::Clear();
    if (s_FontRebuildDepth <= kFontRebuildRefreshDepth)
        RefreshAllTextMeshes();
    --s_FontRebuildDepth;
    // Nested rebuilds stay silent; one notification goes out when the outermost rebuild is done.
    if (s_FontRebuildDepth == 0)
        NotifyFontTextureRebuilt(*this);
}

// Must run before ResetCachedTexture, which empties the list read here.
void Font::CollectCharactersInUse(const uint16_t* text, int length, FontScratch& out) const
{
    const int frame = GetFontFrameCount();
    out.text.assign(text, text + length);
    out.sizes.resize((size_t)length, -1);
    out.styles.resize((size_t)length, -1);
    for (const CharacterInfo& entry : m_CharacterRects)
        if (entry.lastUsedFrame == frame)
        {
            // Adding the start offset turns the table index back into a character code, the
            // reverse of AddCharacterInfoEntry.
            out.text.push_back((uint16_t)(entry.index + m_AsciiStartOffset));
            out.sizes.push_back(entry.size);
            out.styles.push_back(entry.style);
        }
}

// Walks the text and adds each missing character. When one does not fit, the texture is emptied
// and the walk starts again: the first time at the same size, with the entries stamped this frame
// appended to the text, and after that with a larger texture each time. It ends when everything
// fits or when ResetCachedTexture fails, at the latest at the size limit.
bool Font::RequestCharacters(const uint16_t* text, int length, int size, int style,
                             const TextFormatChange* changes, int changeCount)
{
    if (!IsDynamic())
        return true;
    if (GetDynamicTexture() == nullptr && !ResetCachedTexture())
        return false;
    if (GetDynamicTexture() == nullptr)
        return false;

    const int frame = GetFontFrameCount();
    bool changed = false, rebuilt = false;
    int largestSize = 0;
    FontScratch scratch;
    bool haveExtra = false;
    for (;;)
    {
        // Each pass starts at the first character, so the formatting has to be replayed from the
        // base as well.
        TextFormat base;
        base.style = style;
        base.size = size;
        TextFormatStack formats(base);
        int nextChange = 0;
        bool restart = false;
        for (int c = 0; c < length; ++c)
        {
            // Applies the markup that starts here and jumps over its characters, so tags are not
            // rendered: for "<b>A", a change at 0 of length 3 moves c to 3, the A. The loop
            // handles tags that follow each other directly.
            while (nextChange < changeCount && changes[nextChange].start <= c)
            {
                formats.Apply(changes[nextChange]);
                c += changes[nextChange].length;
                ++nextChange;
            }
            // Markup at the very end of the text moves c past the last character.
            if (c >= length)
                break;
            int characterSize = formats.Top().size, characterStyle = formats.Top().style;
            // Appended characters carry their own size and style; those of the original text hold
            // -1 and follow the markup.
            if (haveExtra && scratch.sizes[c] != -1)
            {
                characterSize = scratch.sizes[c];
                characterStyle = scratch.styles[c];
            }
            if (characterSize == 0)
                characterSize = m_FontSize;
            largestSize = std::max(largestSize, characterSize);
            const unsigned character = text[c];
            if (character < 32 || HasCharacterInTexture(character, characterSize, characterStyle, frame))
                continue;
            changed = true;
            if (AddCharacterToTexture(character, characterSize, characterStyle))
                continue;
            // No room: first keep only what this frame uses, then grow.
            if (!haveExtra)
            {
                CollectCharactersInUse(text, length, scratch);
                // The original text is at the front of the copy, so the positions in changes still
                // match. The scratch buffers live outside the loop because text points into them
                // from now on.
                text = scratch.text.data();
                length = (int)scratch.text.size();
                haveExtra = true;
            }
            else
                GrowTexture(largestSize);
            rebuilt = true;
            if (!ResetCachedTexture())
            {
                // The table is empty now: layouts and meshes made from it must go.
                NotifyTextureRebuilt();
                return false;
            }
            // The reset also removed the characters added earlier in this pass, so all of them
            // have to be requested again.
            restart = true;
            break;
        }
        if (!restart)
            break;
    }
    // On this path new glyphs have only reached the image in memory; one upload at the end covers
    // them all.
    if (changed && FontUpdatesThroughImage())
        if (Texture2D* texture = GetDynamicTexture())
            texture->UpdateImageDataDontTouchMipmap();
    // Comes last, because rebuilding text meshes can request characters again, and by then this
    // request has finished with the table and the texture.
    if (rebuilt)
        NotifyTextureRebuilt();
    return true;
}

void Font::SetFontNames(const std::vector<std::string>& names)
{
    if (!IsDynamic())
    {
        ErrorString("Font.names can only be set for dynamic fonts.");
        return;
    }
    // An identical list returns early, which spares a texture rebuild and a refresh of all text
    // meshes.
    if (std::equal(names.begin(), names.end(), m_FontNames.begin(), m_FontNames.end()))
        return;
    m_FontNames.assign(names.begin(), names.end());
    ResetCachedTexture();
    // Layouts and meshes point into the cleared texture.
    NotifyTextureRebuilt();
}
