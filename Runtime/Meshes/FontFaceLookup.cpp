#include "Runtime/Meshes/FontFaceLookup.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <new>

namespace
{
class NullSystemFontCatalogue final : public ISystemFontCatalogue
{
  public:
    bool LookUp(const char*, int, std::string&, std::string&, unsigned&, unsigned&, int&, bool&) override
    {
        return false;
    }
};

NullSystemFontCatalogue s_NullSystemFontCatalogue;
ISystemFontCatalogue* s_SystemFontCatalogue = &s_NullSystemFontCatalogue;

FontFileMap* s_FontFileMap = nullptr;
MemoryLabel s_FontFileMapLabel = MemoryLabel::Font;

[[maybe_unused]] const bool s_FontFileMapCleanupRegistered =
    (RegisterInitAndCleanup(nullptr, &ReleaseFontFileMap, 0), true);

// One FreeType library for the lookups, made on first use; FreeType calls on it are serialised.
std::mutex s_FontFaceLibraryMutex;
FT_Library s_FontFaceLibrary = nullptr;

FT_Library GetFontFaceLibrary()
{
    if (s_FontFaceLibrary == nullptr && FT_Init_FreeType(&s_FontFaceLibrary) != 0)
        s_FontFaceLibrary = nullptr;
    return s_FontFaceLibrary;
}

// The last path component without its extension.
std::string FontBaseName(const char* path)
{
    std::string name = path;
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}
} // namespace

FontFaceMap::~FontFaceMap()
{
    std::lock_guard<std::mutex> lock(s_FontFaceLibraryMutex);
    for (auto& entry : m_Faces)
        FT_Done_Face(entry.second);
}

void FontFaceMap::Insert(const FontFaceKey& key, FT_Face face)
{
    auto it = m_Faces.find(key);
    if (it != m_Faces.end())
    {
        if (it->second != face)
        {
            std::lock_guard<std::mutex> lock(s_FontFaceLibraryMutex);
            FT_Done_Face(it->second);
        }
        it->second = face;
        return;
    }
    m_Faces.emplace(key, face);
}

FT_Face FontFaceMap::Find(const FontFaceKey& key) const
{
    auto it = m_Faces.find(key);
    return it != m_Faces.end() ? it->second : nullptr;
}

FontFileMap* GetFontFileMap()
{
    return s_FontFileMap;
}

FontFileMap& CreateFontFileMap(MemoryLabel label)
{
    if (s_FontFileMap == nullptr)
    {
        s_FontFileMapLabel = label;
        s_FontFileMap = new (LabelledNew(sizeof(FontFileMap), label, 16)) FontFileMap();
    }
    return *s_FontFileMap;
}

void ReleaseFontFileMap()
{
    if (s_FontFileMap == nullptr)
        return;
    s_FontFileMap->~FontFileMap();
    FreeWithLabel(s_FontFileMap, s_FontFileMapLabel);
    s_FontFileMap = nullptr;
}

ISystemFontCatalogue& GetSystemFontCatalogue()
{
    return *s_SystemFontCatalogue;
}

ISystemFontCatalogue* InstallSystemFontCatalogue(ISystemFontCatalogue* catalogue)
{
    ISystemFontCatalogue* previous = s_SystemFontCatalogue;
    s_SystemFontCatalogue = catalogue != nullptr ? catalogue : &s_NullSystemFontCatalogue;
    return previous;
}

bool GetFontFaceInfo(const char* path, std::string& family, std::string& style, unsigned& styleFlags,
                     unsigned& faceFlags, int faceIndex, int& faceCount)
{
    bool found = false;
    if (GetSystemFontCatalogue().LookUp(FontBaseName(path).c_str(), faceIndex, family, style, styleFlags,
                                        faceFlags, faceCount, found))
        return found;

    std::lock_guard<std::mutex> lock(s_FontFaceLibraryMutex);
    FT_Library library = GetFontFaceLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || faceIndex < 0 || FT_New_Face(library, path, faceIndex, &face) != 0)
        return false;
    faceCount = (int)face->num_faces;
    const bool named = face->family_name != nullptr;
    if (named)
    {
        family = face->family_name;
        style = face->style_name != nullptr ? face->style_name : "";
        styleFlags = (unsigned)face->style_flags;
        faceFlags = (unsigned)face->face_flags;
    }
    FT_Done_Face(face);
    return named;
}
