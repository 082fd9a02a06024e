/*
 * Finds an open FreeType face for a family, style and character, and turns one of its glyphs into
 * 8-bit grey pixels with placement. FindFaceForCharacter walks candidate names; each goes through
 * LookupFaceWithGlyph to LookupFace, which tries the caller's cache, the fallback fonts' caches
 * and then the OS font map, opening a file if needed. RenderFaceGlyph draws from the face so
 * found. The library and the conversion bitmap are shared by all fonts, so every FontFaceMap must
 * be emptied before CleanupFontLibrary, because ending the library also destroys the faces still
 * open in it.
 */
#include "Runtime/Text/FontFaces.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/SystemFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_MODULE_H

#include <cmath>
#include <new>

// Sections: the library; face maps; the OS font map; face search; glyph rendering.

namespace
{
FT_Library s_FontLibrary = nullptr;
FT_Memory s_FontLibraryMemory = nullptr;
// Records that setup was attempted, not that it worked: after a failure it is true while
// s_FontLibrary stays null.
bool s_FontLibrarySetUp = false;
FT_Bitmap s_FontConversionBitmap;
bool s_FontConversionBitmapMade = false;
OSFontMap* s_OSFontMap = nullptr;

// FreeType's allocations under the font label. They may fail: FreeType reports an out-of-memory
// error instead of the engine stopping (a huge glyph size must not end the player).
void* FreeTypeAlloc(FT_Memory, long size)
{
    return AllocateWithLabel((size_t)size, 16, MemoryLabel::Font, kAllocateOptionMayFail);
}

void FreeTypeFree(FT_Memory, void* block)
{
    FreeWithLabel(block, MemoryLabel::Font);
}

void* FreeTypeRealloc(FT_Memory, long, long newSize, void* block)
{
    return ReallocateWithLabel(block, (size_t)newSize, 16, MemoryLabel::Font, kAllocateOptionMayFail);
}

// Uses FT_New_Library rather than FT_Init_FreeType so that the allocator callbacks above can be
// supplied. Returns 0 or a FreeType error; on an error both globals are null again.
int CreateFontLibrary()
{
    s_FontLibraryMemory = static_cast<FT_Memory>(
        AllocateWithLabel(sizeof(*s_FontLibraryMemory), 16, MemoryLabel::Font, kAllocateOptionMayFail));
    if (s_FontLibraryMemory == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Out_Of_Memory;
    }
    s_FontLibraryMemory->user = nullptr;
    s_FontLibraryMemory->alloc = &FreeTypeAlloc;
    s_FontLibraryMemory->free = &FreeTypeFree;
    s_FontLibraryMemory->realloc = &FreeTypeRealloc;
    // The library keeps this memory record and allocates through it, so the record has to outlive
    // the library.
    const FT_Error error = FT_New_Library(s_FontLibraryMemory, &s_FontLibrary);
    if (error != 0)
    {
        FreeWithLabel(s_FontLibraryMemory, MemoryLabel::Font);
        s_FontLibraryMemory = nullptr;
        s_FontLibrary = nullptr;
        return error;
    }
    // FT_New_Library registers no modules; without this call there would be no font drivers to
    // open a face and no rasterisers.
    FT_Add_Default_Modules(s_FontLibrary);
    return 0;
}

void CloseFontFace(FT_Face face)
{
    if (face != nullptr)
        FT_Done_Face(face);
}

// The canonical style name of engine style bits.
const char* CanonicalFontStyleName(int style)
{
    static const char* const kNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    return kNames[style & 3];
}

// FreeType's bits are the other way round (italic 1, bold 2), so they are translated one by one,
// not copied.
int EngineStyleFromFreeTypeFlags(int styleFlags)
{
    return ((styleFlags & FT_STYLE_FLAG_BOLD) ? 1 : 0) | ((styleFlags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
}

void RemoveFirstOccurrence(std::string& name, const char* word, int bit, int& style)
{
    const size_t at = name.find(word);
    if (at != std::string::npos)
    {
        name.erase(at, std::char_traits<char>::length(word));
        style |= bit;
    }
}
} // namespace

// ---- the library -------------------------------------------------------------------------------

void InitializeFontLibrary()
{
    if (s_FontLibrarySetUp)
        return;
    if (CreateFontLibrary() != 0)
        ErrorString("Could not initialize FreeType");
    // Set after a failure too, so GetFontLibrary returns null from then on instead of trying and
    // logging at each call.
    s_FontLibrarySetUp = true;
}

void CleanupFontLibrary()
{
    // The bitmap's buffer belongs to the library's allocator, so it is released while the library
    // still exists.
    if (s_FontConversionBitmapMade)
    {
        FT_Bitmap_Done(s_FontLibrary, &s_FontConversionBitmap);
        s_FontConversionBitmapMade = false;
    }
    ResetOSFontMap();
    if (s_FontLibrarySetUp)
    {
        if (s_FontLibrary != nullptr)
            FT_Done_Library(s_FontLibrary);
        if (s_FontLibraryMemory != nullptr)
            FreeWithLabel(s_FontLibraryMemory, MemoryLabel::Font);
        s_FontLibrary = nullptr;
        s_FontLibraryMemory = nullptr;
        s_FontLibrarySetUp = false;
    }
}

FT_Library GetFontLibrary()
{
    // Tools and tests may render before the class hooks ran.
    if (!s_FontLibrarySetUp)
        InitializeFontLibrary();
    return s_FontLibrary;
}

// ---- face maps ---------------------------------------------------------------------------------

FontFaceMap::~FontFaceMap()
{
    Clear();
}

void FontFaceMap::Insert(const FontRef& key, FT_Face face)
{
    auto it = m_Faces.find(key);
    if (it == m_Faces.end())
    {
        m_Faces.emplace(key, face);
        return;
    }
    // Inserting the same face again must not close it, or the entry would keep a dead handle.
    if (it->second != face)
        CloseFontFace(it->second);
    it->second = face;
}

// True means the key was seen before, even if its face is null; without an entry, face is left as
// it was.
bool FontFaceMap::Find(const FontRef& key, FT_Face& face) const
{
    auto it = m_Faces.find(key);
    if (it == m_Faces.end())
        return false;
    face = it->second;
    return true;
}

void FontFaceMap::Clear()
{
    for (auto& entry : m_Faces)
        CloseFontFace(entry.second);
    m_Faces.clear();
}

// ---- the OS font map ---------------------------------------------------------------------------

void BuildOSFontMap(OSFontMap& map)
{
    std::vector<std::string> files;
    GetOSFontFiles(files);
    for (const std::string& path : files)
    {
        // Starts at 1 so that face 0 is probed; the loop tests faceCount again after each
        // GetFontMetadata call, which lets a font collection extend it.
        int faceCount = 1;
        for (int face = 0; face < faceCount; ++face)
        {
            std::string family, style;
            int styleFlags = 0, faceFlags = 0;
            if (!GetFontMetadata(path, face, family, style, styleFlags, faceFlags, faceCount) ||
                (faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
                continue;
            const FontRef key{family, EngineStyleFromFreeTypeFlags(styleFlags)};
            // Several faces can share a key, since only bold and italic count. The first one takes
            // it, and a later one replaces it only if its style name is the canonical one: "Light"
            // and "Regular" both give style 0, and "Regular" wins in either order.
            auto existing = map.find(key);
            if (existing == map.end())
                map.emplace(key, OSFontFile{path, face});
            else if ((existing->second.path != path || existing->second.faceIndex != face) &&
                     style == CanonicalFontStyleName(key.style))
                existing->second = OSFontFile{path, face};
        }
    }
}

const OSFontMap& GetOSFontMap()
{
    if (s_OSFontMap == nullptr)
    {
        // Placement new on labelled memory, which is why ResetOSFontMap runs the destructor by
        // hand and frees under the same label. References returned earlier dangle after that
        // reset.
        s_OSFontMap = new (LabelledNew(sizeof(OSFontMap), MemoryLabel::Font, 16)) OSFontMap();
        BuildOSFontMap(*s_OSFontMap);
    }
    return *s_OSFontMap;
}

void ResetOSFontMap()
{
    if (s_OSFontMap == nullptr)
        return;
    s_OSFontMap->~OSFontMap();
    FreeWithLabel(s_OSFontMap, MemoryLabel::Font);
    s_OSFontMap = nullptr;
}

// ---- face search -------------------------------------------------------------------------------

FT_Face LookupFace(FontFaceMap& cache, const FontRef& key, const dynamic_array<PPtr<Font>>& fallbacks)
{
    FT_Face face = nullptr;
    // A cached null ends the search here, without asking the fallbacks or the disk.
    if (cache.Find(key, face))
        return face;
    // Only faces that a fallback font already holds are found here; nothing is opened on its
    // behalf. Such a face stays owned by that font, so callers must not close it.
    for (const PPtr<Font>& fallback : fallbacks)
        if (Font* font = fallback.Dereference())
            if (font->GetFaceCache().Find(key, face))
                return face;
    const OSFontMap& files = GetOSFontMap();
    auto file = files.find(key);
    if (file == files.end() || file->second.path.empty())
        return nullptr;
    face = nullptr;
    FT_Library library = GetFontLibrary();
    if (library == nullptr ||
        FT_New_Face(library, file->second.path.c_str(), file->second.faceIndex, &face) != 0)
        face = nullptr;
    // A failed open is stored as null. A key absent from the OS map returned earlier and leaves no
    // entry.
    cache.Insert(key, face);
    return face;
}

FT_Face LookupFaceWithGlyph(FontFaceMap& cache, const FontRef& key,
                            const dynamic_array<PPtr<Font>>& fallbacks, unsigned character)
{
    FT_Face face = LookupFace(cache, key, fallbacks);
    // Glyph index 0 is FreeType's "missing glyph", so a face without the character counts as no
    // match.
    if (face != nullptr && FT_Get_Char_Index(face, character) != 0)
        return face;
    if (key.style == 0)
        return nullptr;
    face = LookupFace(cache, FontRef{key.family, 0}, fallbacks);
    if (face != nullptr && FT_Get_Char_Index(face, character) != 0)
        return face;
    return nullptr;
}

FT_Face FindFaceForCharacter(FontFaceMap& cache, const FontNameList& names,
                             const dynamic_array<PPtr<Font>>& fallbacks, int style, unsigned character)
{
    for (const std::string& name : names)
    {
        if (FT_Face face = LookupFaceWithGlyph(cache, FontRef{name, style}, fallbacks, character))
            return face;
        // For example, "Foo Bold Italic" with style 0 is first looked up as it stands, then as
        // family "Foo" with style 3. A name without these words is simply looked up twice.
        std::string reduced = name;
        int reducedStyle = style;
        RemoveFirstOccurrence(reduced, " Bold", 1, reducedStyle);
        RemoveFirstOccurrence(reduced, " Italic", 2, reducedStyle);
        if (FT_Face face = LookupFaceWithGlyph(cache, FontRef{reduced, reducedStyle}, fallbacks, character))
            return face;
    }
    for (const std::string& family : GetFallbackFontNames())
        if (FT_Face face = LookupFaceWithGlyph(cache, FontRef{family, style}, fallbacks, character))
            return face;
    return nullptr;
}

// ---- glyph rendering ---------------------------------------------------------------------------

int FontRenderingModeToLoadFlags(int mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        // This target also holds the monochrome render mode in bits 16 to 19, where
        // RenderFaceGlyph reads it; the other flags leave those bits 0, which is normal grey
        // rendering.
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorString("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

bool RenderFaceGlyph(FT_Face face, unsigned character, int pixelSize, int style, int renderingMode,
                     float ascent, GlyphBitmap& out)
{
    out = GlyphBitmap();
    if (face == nullptr)
        return false;
    FT_Matrix transform;
    // A 16.16 matrix giving x' = xx * x + xy * y. Style 3 on a plain face moves the point (4, 8)
    // to x = 5 + 2 = 7. The face's own flags are checked so that a real bold or italic is not
    // widened or slanted twice.
    transform.xx = (style & 1) && !(face->style_flags & FT_STYLE_FLAG_BOLD) ? 0x14000 : 0x10000; // 1.25
    transform.xy = (style & 2) && !(face->style_flags & FT_STYLE_FLAG_ITALIC) ? 0x4000 : 0;      // 0.25
    transform.yx = 0;
    transform.yy = 0x10000;
    // The transform stays on the face and is applied by FT_Load_Glyph, so it is set on every call,
    // before loading, even when it is the identity.
    FT_Set_Transform(face, &transform, nullptr);
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 20 pixels become 1280. Width 0
    // means the same as the height.
    if (FT_Set_Char_Size(face, 0, (FT_F26Dot6)pixelSize * 64, 72, 72) != 0)
        return false;
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    if (glyph == 0)
        return false;
    const int loadFlags = FontRenderingModeToLoadFlags(renderingMode);
    if (FT_Load_Glyph(face, glyph, loadFlags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // A face may supply a ready bitmap for the glyph, which needs no rasterising.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, (FT_Render_Mode)((loadFlags >> 16) & 15)) != 0)
        return false;
    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        // Initialised once and then reused; initialising again would lose the buffer kept from the
        // previous conversion.
        if (!s_FontConversionBitmapMade)
        {
            FT_Bitmap_Init(&s_FontConversionBitmap);
            s_FontConversionBitmapMade = true;
        }
        if (FT_Bitmap_Convert(GetFontLibrary(), bitmap, &s_FontConversionBitmap, 4) != 0)
            return false;
        const int grays = s_FontConversionBitmap.num_grays;
        // Conversion leaves values from 0 to grays - 1. Monochrome has 2 grays, so scale is 255
        // and a set pixel goes from 1 to 255. The grays > 1 test avoids dividing by zero.
        if (grays != 256 && grays > 1)
        {
            const float scale = 1.0f / (float)(grays - 1) * 255.0f;
            const size_t bytes =
                (size_t)s_FontConversionBitmap.rows * (size_t)std::abs(s_FontConversionBitmap.pitch);
            // The row padding past the glyph is not cleared by the conversion: saturate it.
            for (size_t i = 0; i < bytes; ++i)
            {
                const float value = scale * (float)s_FontConversionBitmap.buffer[i];
                s_FontConversionBitmap.buffer[i] = value >= 255.0f ? 255 : (uint8_t)value;
            }
        }
        bitmap = &s_FontConversionBitmap;
    }
    out.width = (int)bitmap->width;
    out.rows = (int)bitmap->rows;
    out.pitch = std::abs(bitmap->pitch);
    out.vertX = (float)slot->bitmap_left;
    // Moves the origin from the baseline to the ascent line, with y upwards: top 15 and ascent 18
    // give -3, and 15 rows then reach down to -18.
    out.vertY = (float)slot->bitmap_top - ascent;
    out.vertWidth = (float)out.width;
    out.vertHeight = -(float)out.rows;
    // From 1/64 pixel to the nearest whole pixel, halves going up: 672 is 10.5 and becomes 11.
    out.advance = std::floor((float)slot->advance.x / 64.0f + 0.5f);
    // A blank glyph such as a space still succeeds and keeps its advance; only its pixels stay
    // null.
    if (out.width * out.rows != 0)
        out.pixels = bitmap->buffer;
    return true;
}
