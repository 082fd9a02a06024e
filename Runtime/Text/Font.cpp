/*
 * Answers character queries from two lookups filled from one master list, m_CharacterRects: a
 * 256-slot table for the font's own size and style, and a sorted array for the other keys. Both
 * hold copies, so a bulk change to the master list needs CacheRects afterwards, while
 * AddCharacterInfoEntry updates both sides itself. A query turns the character into an index,
 * normalises size and style, and searches with that key. Loading converts old metrics first, then
 * fills the lookups, then opens the embedded face and prepares the texture if the font is dynamic.
 */
#include "Runtime/Text/Font.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>

// Sections: construction and class hooks; lookups; character table; loading.

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Font, kConcreteClass, &Font::InitializeClass, nullptr,
                                            &Font::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(Font)

namespace
{
constexpr int kFontAsciiTableSize = 256;

// Orders by index, then size, then style. Search and insertion must share this order, or the
// binary search misses entries. Indexes compare as unsigned, so negative ones sort after the
// positive ones.
bool FontOverrideKeyLess(const CharacterInfo& a, unsigned index, int size, int style)
{
    if ((unsigned)a.index != index)
        return (unsigned)a.index < index;
    if (a.size != size)
        return a.size < size;
    return a.style < style;
}
} // namespace

// ---- construction and class hooks --------------------------------------------------------------

Font::Font(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    // FindCharacter checks its index against the constant, not the array's length, so all 256
    // slots must exist from the start.
    m_AsciiTable.resize(kFontAsciiTableSize);
    // One candidate at the origin, with the cursor on it, gives PlaceCell a valid starting state
    // even before the first ResetPacking.
    m_Candidates.insert(PackPoint{0, 0});
    m_Cursor = m_Candidates.begin();
}

// A FreeType face opened from m_FontData goes on reading that memory, so the faces are closed
// here, while the member still exists.
Font::~Font()
{
    // The face cache closes its faces; faces borrowed from fallback fonts are not in it.
    m_FaceCache.Clear();
    // Texts measured in this font measure in another now.
    TextLayoutCache::InvalidateMeasures();
}

void Font::InitializeClass()
{
    CreateSystemFontContainers();
    InitializeFontLibrary();
}

void Font::CleanupClass()
{
    // The reverse of the order in InitializeClass.
    CleanupFontLibrary();
    DestroySystemFontContainers();
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    // 0 is neither a case conversion nor the dynamic marker, so a reset font is static and uses
    // character codes unchanged.
    m_ConvertCase = 0;
}

void Font::SetTexture(const Texture* texture)
{
    m_Texture = texture;
}

// ---- lookups -----------------------------------------------------------------------------------

int Font::ConvertCharacterCase(unsigned character) const
{
    int code = (int)character;
    const unsigned low = character & 0xFF;
    // The unsigned subtraction wraps below the range, so one comparison tests both ends: 'A' (65)
    // gives 0 and becomes 97, while '@' (64) wraps to a huge value and is left alone. The final
    // narrowing keeps the sign of the low byte: 0xE9 comes back as -23, not 233.
    if (m_ConvertCase == kConvertToLowerCase && low - 65u <= 25u)
        code |= 0x20;
    else if (m_ConvertCase == kConvertToUpperCase && low - 97u < 26u)
        code &= ~0x20;
    // A case-converting font is an 8-bit font.
    return (int)(int8_t)(uint8_t)code;
}

void Font::NormaliseOverride(int& size, int& style) const
{
    // In a font of size 16, requests for 16 and for 0 must reach the same entry, so both use 0 in
    // the key; the style is kept.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        // The query is not refused: it goes on with the font's own size and style.
        ErrorString("Font size and style overrides are only supported for dynamic fonts.");
        size = 0;
        style = 0;
    }
}

const CharacterInfo* Font::FindCharacter(unsigned character, int size, int style) const
{
    // The font's own size and style need no normalising (the common case of every layout).
    if (IsOwnSizeAndStyle(size, style))
        size = 0;
    else
        NormaliseOverride(size, style);
    const int index = GetCharacterIndex(character);
    // The slot is returned even when it is empty, and the caller then reads zero rectangles and a
    // zero width. The unsigned comparison also sends negative indexes on to the sorted array.
    if ((unsigned)index < (unsigned)kFontAsciiTableSize && size == 0 && style == 0)
        return &m_AsciiTable[index];
    auto found = std::lower_bound(m_OverrideSet.begin(), m_OverrideSet.end(), 0,
                                  [&](const CharacterInfo& entry, int)
                                  { return FontOverrideKeyLess(entry, (unsigned)index, size, style); });
    // lower_bound stops at the first entry not below the key, which can belong to a different key,
    // so all three parts are compared.
    if (found == m_OverrideSet.end() || found->index != index || found->size != size || found->style != style)
        return nullptr;
    // This points into the array, so it must not be kept across an insertion or a CacheRects.
    return found;
}

void Font::GetCharacterRenderInfo(unsigned character, int size, int style, Rectf& vert, Rectf& uv,
                                  bool& flipped) const
{
    if (const CharacterInfo* entry = FindCharacter(character, size, style))
    {
        vert = entry->vert;
        uv = entry->uv;
        flipped = entry->flipped;
        return;
    }
    vert = Rectf();
    uv = Rectf();
    flipped = false;
}

bool Font::HasCharacterInTexture(unsigned character, int size, int style)
{
    return HasCharacterInTexture(character, size, style, GetFontFrameCount());
}

bool Font::HasOverrideCharacterInTexture(unsigned character, int size, int style, int frame)
{
    // The lookup is const, but the entry belongs to this non-const font, so its frame stamp may be
    // written.
    CharacterInfo* entry = const_cast<CharacterInfo*>(FindCharacter(character, size, style));
    if (entry == nullptr)
        return false;
    // An empty table slot (or one with no advance) counts as missing.
    const bool inTable = entry >= m_AsciiTable.begin() && entry < m_AsciiTable.end();
    if (inTable && entry->width == 0.0f)
        return false;
    entry->lastUsedFrame = frame;
    return true;
}

bool Font::HasCharacter(unsigned character, int size, int style)
{
    // A dynamic font says yes to everything from the space upwards, without checking that a face
    // has the glyph or that it is in the texture.
    if (IsDynamic())
        return character >= 32;
    return HasCharacterInTexture(character, size, style);
}

float Font::GetCharacterWidth(unsigned character, int size, int style) const
{
    const CharacterInfo* entry = FindCharacter(character, size, style);
    return entry != nullptr ? m_Kerning * entry->width : 0.0f;
}

void Font::GetCharacterLayoutInfo(unsigned character, int size, int style, Rectf& vert, Rectf& uv,
                                  bool& flipped, float& width) const
{
    // An override on a static font reports itself once a query, so it keeps its two queries.
    if ((size != 0 && size != m_FontSize && !IsDynamic()) || (style != 0 && !IsDynamic()))
    {
        GetCharacterRenderInfo(character, size, style, vert, uv, flipped);
        width = GetCharacterWidth(character, size, style);
        return;
    }
    const CharacterInfo* entry = FindCharacter(character, size, style);
    if (entry == nullptr)
    {
        vert = Rectf();
        uv = Rectf();
        flipped = false;
        width = 0.0f;
        return;
    }
    vert = entry->vert;
    uv = entry->uv;
    flipped = entry->flipped;
    width = m_Kerning * entry->width;
}

float Font::GetLineSpacing(int size) const
{
    // Spacing scales with size: a font of size 16 with spacing 18 gives 36 at size 32. With either
    // size 0 there is no ratio, and the stored spacing is returned.
    if (size != 0 && m_FontSize != 0)
        return (float)size * m_LineSpacing / (float)m_FontSize;
    return m_LineSpacing;
}

float Font::GetSizeForLineSpacing(float lineSpacing) const
{
    // A font without line spacing has no size for one.
    if (m_LineSpacing == 0.0f)
        return (float)m_FontSize;
    // The inverse of GetLineSpacing: with size 16 and spacing 18, a spacing of 36 gives 32.
    return lineSpacing * (float)m_FontSize / m_LineSpacing;
}

// ---- character table ---------------------------------------------------------------------------

void Font::AddToLookup(const CharacterInfo& entry)
{
    // In the table a later entry for the same index replaces the earlier one, unlike in the sorted
    // array below.
    if ((unsigned)entry.index < (unsigned)kFontAsciiTableSize && entry.size == 0 && entry.style == 0)
    {
        m_AsciiTable[entry.index] = entry;
        return;
    }
    auto position = std::lower_bound(
        m_OverrideSet.begin(), m_OverrideSet.end(), 0,
        [&](const CharacterInfo& existing, int)
        { return FontOverrideKeyLess(existing, (unsigned)entry.index, entry.size, entry.style); });
    // The first entry of a key stays.
    if (position != m_OverrideSet.end() && position->index == entry.index && position->size == entry.size &&
        position->style == entry.style)
        return;
    m_OverrideSet.insert(position, entry);
}

void Font::CacheRects()
{
    for (CharacterInfo& slot : m_AsciiTable)
        slot = CharacterInfo();
    m_OverrideSet.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& entry = m_CharacterRects[i];
        // An entry without an index takes its position in the list: the fourth one gets 3. The
        // number is written back to the master list, so later rebuilds keep it.
        if (entry.index == -1)
            entry.index = (int)i;
        AddToLookup(entry);
    }
}

void Font::AddCharacterInfoEntry(const Rectf& uv, const Rectf& vert, float width, int character, bool flipped,
                                 int size, int style)
{
    CharacterInfo entry;
    entry.index = character - m_AsciiStartOffset;
    entry.uv = uv;
    entry.vert = vert;
    entry.width = width;
    // Stored in the same normalised form that the lookups search with.
    entry.size = size == m_FontSize ? 0 : size;
    entry.style = style;
    entry.lastUsedFrame = GetFontFrameCount();
    entry.flipped = flipped;
    m_CharacterRects.push_back(entry);
    AddToLookup(entry);
}

void Font::SetCharacterRects(const dynamic_array<CharacterInfo>& rects)
{
    m_CharacterRects = rects;
    // Stamps are zeroed before CacheRects, because the lookups copy whole entries.
    for (CharacterInfo& entry : m_CharacterRects)
        entry.lastUsedFrame = 0;
    CacheRects();
    TextLayoutCache::InvalidateMeasures();
}

// ---- loading -----------------------------------------------------------------------------------

void Font::ConvertLegacyPixelScale()
{
    Texture* texture = m_Texture.Dereference();
    // The material's main texture is consulted only when the font has no texture of its own.
    if (texture == nullptr)
        if (Material* material = PPtr<Material>(m_DefaultMaterial).Dereference())
        {
            static const int s_MainTex = FastPropertyName::GetID("_MainTex");
            Object* mainTexture = material->GetTexture(s_MainTex);
            if (mainTexture != nullptr && mainTexture->IsDerivedFrom(Texture::kClassID))
                texture = static_cast<Texture*>(mainTexture);
        }
    const float oldScale = m_PixelScale;
    // For example, a stored scale of -1 with a texture 256 wide gives 1/256, so the divisions
    // below multiply by 256. The result is positive, which keeps FinishLoading from converting the
    // same values again.
    const float scale =
        texture != nullptr && texture->GetDataWidth() > 0 ? -oldScale / (float)texture->GetDataWidth() : 1.0f;
    m_PixelScale = scale;
    for (CharacterInfo& entry : m_CharacterRects)
    {
        entry.vert = Rectf(0.0f, 0.0f, 1.0f / scale, -1.0f / scale);
        entry.width = entry.width / scale;
    }
    m_LineSpacing = m_LineSpacing / scale;
}

void Font::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    TextLayoutCache::InvalidateMeasures();
    if (m_PixelScale < 0.0f)
        ConvertLegacyPixelScale();
    // Runs after the conversion, since the lookups would otherwise hold copies of the unconverted
    // metrics.
    CacheRects();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        LoadFontFromMemory();
        ResetCachedTexture();
    }
    if ((mode & kFinishLoadingFromFileBit) == 0)
        RefreshAllTextMeshes();
}

void RefreshAllTextMeshes()
{
    std::vector<Object*> meshes;
    // The pointers are gathered before the first rebuild, so the loop walks a fixed list.
    Object::FindAllDerivedObjectPointers(TextMesh::kClassID, &meshes, false);
    for (Object* mesh : meshes)
        static_cast<TextMesh*>(mesh)->Rebuild();
}
