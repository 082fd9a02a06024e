#pragma once

// The start of the dynamic-font code: a font's map of open FreeType faces, the process-wide map
// from font names to font files, and the query of a font file's family and style, answered by
// the system-font catalogue when it knows the file and by FreeType otherwise.

#include "Runtime/Core/Memory/MemoryLabel.h"

#include <map>
#include <string>

typedef struct FT_FaceRec_* FT_Face;

struct FontFaceKey
{
    std::string family;
    unsigned style = 0;

    bool operator<(const FontFaceKey& other) const
    {
        return family != other.family ? family < other.family : style < other.style;
    }
};

// Owns its faces: the destructor closes every one, in key order.
class FontFaceMap
{
  public:
    FontFaceMap() = default;
    ~FontFaceMap();
    FontFaceMap(const FontFaceMap&) = delete;
    FontFaceMap& operator=(const FontFaceMap&) = delete;

    // A face already under the key is closed first.
    void Insert(const FontFaceKey& key, FT_Face face);
    FT_Face Find(const FontFaceKey& key) const;
    size_t GetCount() const { return m_Faces.size(); }

  private:
    std::map<FontFaceKey, FT_Face> m_Faces;
};

struct FontFileEntry
{
    std::string path;
    int faceIndex = 0;
};
typedef std::map<FontFaceKey, FontFileEntry> FontFileMap;

// Null until the font scan creates it (under the font's label); released at exit.
FontFileMap* GetFontFileMap();
FontFileMap& CreateFontFileMap(MemoryLabel label);
void ReleaseFontFileMap();

// What the platform knows about its installed fonts, by base file name (no folder, no
// extension). The null form knows nothing; installing returns the previous one.
class ISystemFontCatalogue
{
  public:
    virtual ~ISystemFontCatalogue() = default;
    // Whether the catalogue knows the file; then the file's highest catalogued face index and,
    // with found, the names and flags of the face asked for.
    virtual bool LookUp(const char* baseName, int faceIndex, std::string& family, std::string& style,
                        unsigned& styleFlags, unsigned& faceFlags, int& faceCount, bool& found) = 0;
};
ISystemFontCatalogue& GetSystemFontCatalogue();
ISystemFontCatalogue* InstallSystemFontCatalogue(ISystemFontCatalogue* catalogue);

// The family and style names and FreeType's style and face flags of one face of a font file,
// and the file's face count. False when the face is unknown or has no family name (the face
// count is still reported for a file that opened); unreadable files leave the outputs as they
// were.
bool GetFontFaceInfo(const char* path, std::string& family, std::string& style, unsigned& styleFlags,
                     unsigned& faceFlags, int faceIndex, int& faceCount);
