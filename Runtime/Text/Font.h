#pragma once

// Font (class 128): the font asset. A static font answers from the character table made when
// it was imported; a dynamic font (m_ConvertCase -2) renders the characters it is asked for
// with FreeType from its embedded font data, the system fonts or fallback fonts, and packs
// them into its Alpha8 texture, block by block, evicting what the current frame does not use
// and growing the texture (up to min(device maximum, 4096)) when that is not enough.
//
// Lookups: characters 0-255 at the font's own size and style through a 256-entry table; every
// other entry (index above 255, or a size or style override) by binary search in one sorted
// array where the first entry of a key wins. A request for the font's own size is stored and
// looked up with size 0.
//
// Sections of the implementation: Font.cpp (the asset, lookups, loading, serialization),
// FontDynamicTexture.cpp (glyph rendering, packing, the character request).
// Main thread only.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/CharacterInfo.h"
#include "Runtime/Text/FontFaces.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Texture;
class Texture2D;
struct TextFormatChange;
struct GlyphBitmap;
struct FontScratch;

class Font : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(Font, NamedObject, 128)
  public:
    static constexpr int kDynamicConvertCase = -2;
    static constexpr int kConvertToUpperCase = 1;
    static constexpr int kConvertToLowerCase = 2;
    // The texture never grows past this (nor past the device's maximum).
    static constexpr int kMaxDynamicTextureSize = 4096;
    // Glyphs are rendered at most this many pixels high (a larger size could never be packed).
    static constexpr int kMaxGlyphPixelSize = 1024;

    typedef std::pair<uint16_t, uint16_t> KerningPair;
    typedef std::map<KerningPair, float, std::less<KerningPair>,
                     StlLabelledAllocator<std::pair<const KerningPair, float>, MemoryLabel::NewDelete>>
        KerningMap;

    Font(MemoryLabel label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    void FinishLoading(int mode) override;
    void Reset() override;
    VORNA_DECLARE_SERIALIZE(Font)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // ---- Queries (characters are UTF-16 code units; size 0 and style 0 are the font's own) ----
    bool IsDynamic() const { return m_ConvertCase == kDynamicConvertCase; }
    // Zero rectangles and not flipped when missing.
    void GetCharacterRenderInfo(unsigned character, int size, int style, Rectf& vert, Rectf& uv,
                                bool& flipped) const;
    // Stamps the entry found with the current frame.
    bool HasCharacterInTexture(unsigned character, int size, int style);
    bool HasCharacter(unsigned character, int size, int style);
    // The advance times m_Kerning; 0 when missing.
    float GetCharacterWidth(unsigned character, int size, int style) const;
    // Both of the above from one lookup.
    void GetCharacterLayoutInfo(unsigned character, int size, int style, Rectf& vert, Rectf& uv,
                                bool& flipped, float& width) const;
    float GetLineSpacing(int size) const;
    float GetSizeForLineSpacing(float lineSpacing) const;
    int GetCharacterIndex(unsigned character) const
    {
        int code = (int)character;
        if (m_ConvertCase == kConvertToLowerCase || m_ConvertCase == kConvertToUpperCase)
            code = ConvertCharacterCase(character);
        return code - m_AsciiStartOffset;
    }
    // The table slot of a character at the font's own size and style; null past the table (the
    // override set may hold it). Inline: layouts ask for every character.
    const CharacterInfo* FindOwnTableCharacter(unsigned character) const
    {
        const int index = GetCharacterIndex(character);
        return (unsigned)index < (unsigned)m_AsciiTable.size() ? &m_AsciiTable[(size_t)index] : nullptr;
    }
    bool IsOwnSizeAndStyle(int size, int style) const
    {
        return (size == 0 || size == m_FontSize) && style == 0;
    }

    // ---- Character table -----------------------------------------------------------------------
    void CacheRects();
    void AddCharacterInfoEntry(const Rectf& uv, const Rectf& vert, float width, int character, bool flipped,
                               int size, int style);
    const dynamic_array<CharacterInfo>& GetCharacterRects() const { return m_CharacterRects; }
    // Replaces the table (entries get lastUsedFrame 0) and rebuilds the lookup.
    void SetCharacterRects(const dynamic_array<CharacterInfo>& rects);

    // ---- Dynamic fonts (FontDynamicTexture.cpp) --------------------------------------------------
    // Dynamic fonts only ("Font.names can only be set for dynamic fonts."); a changed list
    // rebuilds the texture and tells the layout cache, text meshes and scripts.
    void SetFontNames(const std::vector<std::string>& names);
    // Makes the characters of the text (markup changes give their sizes and styles) available;
    // false when the texture is missing or cannot hold them.
    bool RequestCharacters(const uint16_t* text, int length, int size, int style,
                           const TextFormatChange* changes, int changeCount);
    // Empties the glyph table and clears the texture at the current size; false without a
    // Texture2D or past the size limit.
    bool ResetCachedTexture();
    void LoadFontFromMemory();
    FontFaceMap& GetFaceCache() { return m_FaceCache; }
    // The glyph of one character from the font's faces (style includes m_DefaultStyle).
    bool RenderGlyphBitmap(unsigned character, int size, int style, GlyphBitmap& out);
    unsigned GetTextureWidth() const { return m_TexWidth; }
    unsigned GetTextureHeight() const { return m_TexHeight; }
    unsigned GetBlockSize() const { return m_BlockSize; }
    unsigned GetBlockIndex() const { return m_BlockIndex; }

    // ---- Fields ---------------------------------------------------------------------------------
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    float GetLineSpacingField() const { return m_LineSpacing; }
    void SetLineSpacingField(float spacing) { m_LineSpacing = spacing; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float scale) { m_PixelScale = scale; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int convertCase) { m_ConvertCase = convertCase; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float kerning) { m_Kerning = kerning; }
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int offset) { m_AsciiStartOffset = offset; }
    int GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int spacing) { m_CharacterSpacing = spacing; }
    int GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int padding) { m_CharacterPadding = padding; }
    unsigned GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(unsigned style) { m_DefaultStyle = style; }
    int GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int mode) { m_FontRenderingMode = mode; }
    const KerningMap& GetKerningValues() const { return m_KerningValues; }
    KerningMap& GetKerningValuesForWriting() { return m_KerningValues; }
    int32_t GetDefaultMaterialID() const { return m_DefaultMaterial; }
    void SetDefaultMaterialID(int32_t instanceID) { m_DefaultMaterial = instanceID; }
    const PPtr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(const Texture* texture);
    const FontNameList& GetFontNames() const { return m_FontNames; }
    void SetFontNamesField(const std::vector<std::string>& names)
    {
        m_FontNames.assign(names.begin(), names.end());
    }
    const dynamic_array<char>& GetFontData() const { return m_FontData; }
    dynamic_array<char>& GetFontDataForWriting() { return m_FontData; }
    const dynamic_array<PPtr<Font>>& GetFallbackFonts() const { return m_FallbackFonts; }
    dynamic_array<PPtr<Font>>& GetFallbackFontsForWriting() { return m_FallbackFonts; }

  protected:
    ~Font() override;

  private:
    // Size equal to m_FontSize becomes 0; a static font drops (and reports) the rest.
    void NormaliseOverride(int& size, int& style) const;
    int ConvertCharacterCase(unsigned character) const;
    // The entry of the normalised key: the table slot (maybe empty) or an override entry; null
    // when the override set has no such key.
    const CharacterInfo* FindCharacter(unsigned character, int size, int style) const;
    // With the frame read once for a whole request; inline for the table, as every character of
    // a request asks.
    bool HasCharacterInTexture(unsigned character, int size, int style, int frame)
    {
        const int index = GetCharacterIndex(character);
        if (!IsOwnSizeAndStyle(size, style) || (unsigned)index >= (unsigned)m_AsciiTable.size())
            return HasOverrideCharacterInTexture(character, size, style, frame);
        // An empty table slot (or one with no advance) counts as missing.
        CharacterInfo& entry = m_AsciiTable[(size_t)index];
        if (entry.width == 0.0f)
            return false;
        entry.lastUsedFrame = frame;
        return true;
    }
    bool HasOverrideCharacterInTexture(unsigned character, int size, int style, int frame);
    void AddToLookup(const CharacterInfo& entry);
    void ConvertLegacyPixelScale();

    // Dynamic texture (FontDynamicTexture.cpp).
    Texture2D* GetDynamicTexture() const;
    void ResetPacking();
    bool IsCellFree(int x, int y, int width, int height) const;
    bool AddCharacterToTexture(unsigned character, int size, int style);
    // The text with size and style -1 per character, then every entry this frame has used.
    void CollectCharactersInUse(const uint16_t* text, int length, FontScratch& out) const;
    bool PlaceCell(int cellWidth, int cellHeight, int& outX, int& outY);
    void GrowTexture(int largestSize);
    void WriteGlyphPixels(Texture2D& texture, const uint8_t* pixels, int x, int y, int width, int rows);
    void ClearTexturePixels(Texture2D& texture);
    void NotifyTextureRebuilt();

    KerningMap m_KerningValues;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int m_CharacterSpacing = 1;
    int m_CharacterPadding = 0;
    int m_AsciiStartOffset = 0;
    int m_FontSize = 0;
    int m_ConvertCase = 0;
    int32_t m_DefaultMaterial = 0; // PPtr<Material>, held as its instance ID
    PPtr<Texture> m_Texture;
    float m_PixelScale = 0.1f;
    dynamic_array<CharacterInfo> m_CharacterRects{MemoryLabel::Font};
    dynamic_array<CharacterInfo> m_AsciiTable{MemoryLabel::Font};
    dynamic_array<CharacterInfo> m_OverrideSet{MemoryLabel::NewDelete};
    dynamic_array<char> m_FontData{MemoryLabel::Font};
    FontNameList m_FontNames;
    dynamic_array<PPtr<Font>> m_FallbackFonts{MemoryLabel::Font};
    unsigned m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int m_FontRenderingMode = 0;

    // Packing state of the dynamic texture: square blocks of m_BlockSize pixels filled one at a
    // time; candidate positions inside the block ordered by x + y, then x.
    struct PackPoint
    {
        int x, y;
        bool operator<(const PackPoint& other) const
        {
            const int sum = x + y, otherSum = other.x + other.y;
            return sum != otherSum ? sum < otherSum : x < other.x;
        }
    };
    struct PackCell
    {
        int x, y, width, height;
    };
    typedef std::set<PackPoint, std::less<PackPoint>, StlLabelledAllocator<PackPoint, MemoryLabel::Font>>
        PackCandidates;
    unsigned m_TexWidth = 256;
    unsigned m_TexHeight = 256;
    unsigned m_BlockSize = 1;
    unsigned m_BlockIndex = 0;
    PackCandidates m_Candidates;
    PackCandidates::iterator m_Cursor;
    dynamic_array<PackCell> m_PlacedCells{MemoryLabel::Font};

    FontFaceMap m_FaceCache;
};

VORNA_DECLARE_CLASS_REGISTRAR(Font)

// Rebuilds the mesh of every live text mesh, in registry order.
void RefreshAllTextMeshes();

template <class TransferFunction> void Font::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
    {
        transfer.TransferInstanceID(m_DefaultMaterial, "PPtr<Material>", "m_DefaultMaterial");
        transfer.Transfer(m_Texture, "m_Texture");
        for (PPtr<Font>& fallback : m_FallbackFonts)
            transfer.Transfer(fallback, "data");
        return;
    }
    transfer.SetVersion(4);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.TransferInstanceID(m_DefaultMaterial, "PPtr<Material>", "m_DefaultMaterial");
    // A dynamic font's table is made at run time: written empty, and whatever is stored is
    // dropped (m_ConvertCase was read just before).
    if (IsDynamic())
    {
        dynamic_array<CharacterInfo> stored(MemoryLabel::TempAlloc);
        transfer.Transfer(stored, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_Texture, "m_Texture", 1);
    transfer.Transfer(m_KerningValues, "m_KerningValues", 1);
    transfer.Transfer(m_PixelScale, "m_PixelScale", 1);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", 1);
    transfer.Align();
    float fontSize = (float)m_FontSize;
    transfer.Transfer(fontSize, "m_FontSize", 1);
    if constexpr (TransferFunction::kIsReading)
        m_FontSize = fontSize >= -2147483648.0f && fontSize < 2147483648.0f ? (int)fontSize : 0;
    transfer.Transfer(m_Ascent, "m_Ascent", 1);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", 1);
    transfer.Transfer(m_FontNames, "m_FontNames", 1);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", 1);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}
