#pragma once

// The FreeType side of dynamic fonts: the process's FreeType library (on the engine allocator),
// a font's cache of open faces, the map from (family, style) to installed font files, and the
// search for the face that has a glyph for a character.
//
// Main thread only; the library, the OS font map and the conversion bitmap are unguarded
// process state created by Font::InitializeClass and destroyed by Font::CleanupClass.

#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <map>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
class Font;
template <class T> class PPtr;
template <class T> class dynamic_array;

// A family and style bits (1 bold, 2 italic); ordered by the name's bytes (shorter first on a
// common prefix), then by style.
struct FontRef
{
    std::string family;
    int style = 0;

    bool operator<(const FontRef& other) const
    {
        const int order = family.compare(other.family);
        return order != 0 ? order < 0 : style < other.style;
    }
    bool operator==(const FontRef& other) const { return style == other.style && family == other.family; }
};

// A font's open faces. It owns them and closes them in its destructor. An entry may hold null:
// a face that failed to open is not tried again.
class FontFaceMap
{
  public:
    FontFaceMap() = default;
    ~FontFaceMap();
    FontFaceMap(const FontFaceMap&) = delete;
    FontFaceMap& operator=(const FontFaceMap&) = delete;

    // A different face already under the key is closed first.
    void Insert(const FontRef& key, FT_Face face);
    // Whether the key has an entry; face receives it (possibly null).
    bool Find(const FontRef& key, FT_Face& face) const;
    size_t GetCount() const { return m_Faces.size(); }
    void Clear();

  private:
    std::map<FontRef, FT_Face, std::less<FontRef>,
             StlLabelledAllocator<std::pair<const FontRef, FT_Face>, MemoryLabel::Font>>
        m_Faces;
};

struct OSFontFile
{
    std::string path;
    int faceIndex = 0;
};
typedef std::map<FontRef, OSFontFile, std::less<FontRef>,
                 StlLabelledAllocator<std::pair<const FontRef, OSFontFile>, MemoryLabel::Font>>
    OSFontMap;

// Starts the library ("FT_Init_FreeType: cannot allocate memory manager" / "Could not
// initialize FreeType" on failure, after which every glyph is missing). Later calls do nothing.
void InitializeFontLibrary();
// Ends the library, the conversion bitmap and the OS font map.
void CleanupFontLibrary();
// Null when the library could not be made (or before it was).
FT_Library GetFontLibrary();

// Every scalable face of the system font files, by (family, style); built on first use.
const OSFontMap& GetOSFontMap();
// Builds a map from the current system font files (the first use's work).
void BuildOSFontMap(OSFontMap& map);
// Forgets the map, so the next use scans again (tests that change the folders).
void ResetOSFontMap();

// The face for the key: the cache's entry, a fallback font's, or the installed file opened into
// a new cache entry; null when none.
FT_Face LookupFace(FontFaceMap& cache, const FontRef& key, const dynamic_array<PPtr<Font>>& fallbacks);
// LookupFace when that face has a glyph for the character; else the same with style 0 (the
// style is then synthesised); else null.
FT_Face LookupFaceWithGlyph(FontFaceMap& cache, const FontRef& key,
                            const dynamic_array<PPtr<Font>>& fallbacks, unsigned character);
// A font's family names, kept under the font memory label.
using FontNameList = std::vector<std::string, StlLabelledAllocator<std::string, MemoryLabel::Font>>;

// Each name as given, then without " Bold" and " Italic" (adding those styles), then the
// fallback families.
FT_Face FindFaceForCharacter(FontFaceMap& cache, const FontNameList& names,
                             const dynamic_array<PPtr<Font>>& fallbacks, int style, unsigned character);

// FreeType load flags of a rendering mode 0-3 (another logs "Unknown font rendering mode.").
int FontRenderingModeToLoadFlags(int mode);

// The coverage of one glyph as 8-bit grey; pixels is null when there is none to store.
struct GlyphBitmap
{
    const uint8_t* pixels = nullptr;
    int width = 0, rows = 0, pitch = 0;
    float vertX = 0, vertY = 0, vertWidth = 0, vertHeight = 0;
    float advance = 0;
};
// Renders with the face at the pixel size (synthetic bold and italic where the face lacks them).
// The pixels stay valid until the next render. False when the face has no such glyph or
// FreeType fails.
bool RenderFaceGlyph(FT_Face face, unsigned character, int pixelSize, int style, int renderingMode,
                     float ascent, GlyphBitmap& out);
