/*
 * Finds the installed font files and answers questions about their faces. GetOSFontFiles resolves
 * the folder list and scans it anew on each call, while GetFontMetadata asks the catalogue first
 * and opens the file with FreeType only when the catalogue does not know its name. Three heap
 * containers hold the shared state; the public functions that use them create them on demand, so
 * they work before CreateSystemFontContainers has been called and again after a destroy. The
 * explicit folder list is a plain static and outlives that cycle.
 */
#include "Runtime/Text/SystemFonts.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/SystemFontCatalogue.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <new>
#include <set>

namespace
{
constexpr const char* kDefaultSystemFontFolders[] = {"/usr/share/fonts/truetype/liberation2",
                                                     "/usr/share/fonts/truetype/dejavu"};
constexpr const char* kSystemFontFoldersSetting = "VORNA_SYSTEM_FONT_FOLDERS";

constexpr const char* kFallbackFontFamilies[] = {"Arial",
                                                 "Arial Unicode MS",
                                                 "Microsoft Sans Serif",
                                                 "Microsoft YaHei",
                                                 "Gulim",
                                                 "MS Gothic",
                                                 "Hiragino Kaku Gothic ProN",
                                                 "Heiti TC",
                                                 "AppleGothic",
                                                 ".LastResort",
                                                 "LastResort"};

// Empty means that no explicit list is set.
std::vector<std::string> s_ExplicitSystemFontFolders;

// The containers, alive between CreateSystemFontContainers and DestroySystemFontContainers.
std::vector<std::string>* s_SystemFontFolderList = nullptr;
SystemFontCatalogue* s_SystemFontCatalogue = nullptr;
FallbackFontNames* s_FallbackFontList = nullptr;

// Placement new on labelled memory, so the storage must go back through DeleteSystemFontContainer
// and not through a plain delete.
template <class T> T* NewSystemFontContainer()
{
    return new (LabelledNew(sizeof(T), MemoryLabel::Font, 16)) T();
}

// Takes the pointer by reference to clear the caller's variable. That makes a second destroy
// harmless and lets EnsureSystemFontContainers see that the containers must be made again.
template <class T> void DeleteSystemFontContainer(T*& container)
{
    if (container == nullptr)
        return;
    container->~T();
    FreeWithLabel(container, MemoryLabel::Font);
    container = nullptr;
}

// The containers exist for callers that run before the class hooks (tools, tests).
void EnsureSystemFontContainers()
{
    // One pointer stands for all three, since they are created and destroyed together.
    if (s_SystemFontFolderList == nullptr)
        CreateSystemFontContainers();
}

// Expects the extension without its dot.
bool IsFontFileExtension(const std::string& extension)
{
    const std::string lower = ToLower(extension);
    return lower == "ttf" || lower == "ttc" || lower == "otf" || lower == "dfont";
}
} // namespace

// The first source that applies wins outright; the lists are not merged. An explicit list comes
// before the environment setting, and that before the defaults.
std::vector<std::string> GetSystemFontFolders()
{
    if (!s_ExplicitSystemFontFolders.empty())
        return s_ExplicitSystemFontFolders;
    std::vector<std::string> folders;
    const char* setting = std::getenv(kSystemFontFoldersSetting);
    if (setting != nullptr && *setting != '\0')
    {
        std::string text = setting;
        size_t start = 0;
        // Empty parts are skipped: "/a::/b" gives "/a" and "/b". The "<=" admits a trailing colon,
        // where start equals the size and substr returns an empty string. A setting of colons only
        // gives no folders, not the defaults.
        while (start <= text.size())
        {
            const size_t colon = text.find(':', start);
            const std::string folder =
                text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!folder.empty())
                folders.push_back(folder);
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
        return folders;
    }
    for (const char* folder : kDefaultSystemFontFolders)
        folders.push_back(folder);
    return folders;
}

void SetSystemFontFolders(const std::vector<std::string>& folders)
{
    s_ExplicitSystemFontFolders = folders;
}

void GetOSFontFiles(std::vector<std::string>& out)
{
    EnsureSystemFontContainers();
    out.clear();
    *s_SystemFontFolderList = GetSystemFontFolders();
    for (const std::string& folder : *s_SystemFontFolderList)
    {
        // A missing folder contributes nothing and logs nothing.
        if (!DirectoryExists(folder))
            continue;
        // The ordered set is what gives the byte order within a folder.
        std::set<std::string> paths;
        if (!ListDirectory(folder, paths))
            continue;
        for (const std::string& path : paths)
            if (IsFontFileExtension(GetPathExtension(path)))
                out.push_back(path);
    }
}

// The reference stays valid until DestroySystemFontContainers; a later call builds and fills a new
// list.
const FallbackFontNames& GetFallbackFontNames()
{
    EnsureSystemFontContainers();
    if (s_FallbackFontList->empty())
        for (const char* family : kFallbackFontFamilies)
            s_FallbackFontList->push_back(family);
    return *s_FallbackFontList;
}

bool LookupSystemFontCatalogue(const std::string& key, int faceIndex, std::string& family, std::string& style,
                               int& styleFlags, int& faceFlags, int& faceCount, bool& found)
{
    EnsureSystemFontContainers();
    BuildSystemFontCatalogue(*s_SystemFontCatalogue, GetPlatformSystemFontBlock());
    auto file = s_SystemFontCatalogue->find(key);
    // On this path none of the outputs is written, found included.
    if (file == s_SystemFontCatalogue->end() || file->second.empty())
        return false;
    // The inner map is ordered, so its last key is the highest face index: faces 0 and 2 would
    // give a count of 3.
    faceCount = file->second.rbegin()->first + 1;
    auto face = file->second.find(faceIndex);
    found = face != file->second.end();
    if (found)
    {
        family = face->second.family;
        style = face->second.style;
        styleFlags = face->second.styleFlags;
        faceFlags = face->second.faceFlags;
    }
    return true;
}

bool GetFontMetadata(const std::string& path, int faceIndex, std::string& family, std::string& style,
                     int& styleFlags, int& faceFlags, int& faceCount)
{
    // The catalogue is asked by bare file name, so the folder plays no part. A file it knows is
    // settled there: a face index it lacks returns false without trying FreeType.
    bool found = false;
    if (LookupSystemFontCatalogue(StripPathExtension(GetPathLastComponent(path)), faceIndex, family, style,
                                  styleFlags, faceFlags, faceCount, found))
        return found;
    FT_Library library = GetFontLibrary();
    FT_Face face = nullptr;
    // The index is tested before the call because FreeType does not treat a negative one as a
    // request for a face.
    if (library == nullptr || faceIndex < 0 || FT_New_Face(library, path.c_str(), faceIndex, &face) != 0)
        return false;
    faceCount = (int)face->num_faces;
    // A face without a family name reports false, though its face count has been written.
    if (face->family_name != nullptr)
    {
        family = face->family_name;
        // A face without a style name reads as a regular one.
        style = face->style_name != nullptr ? face->style_name : "Regular";
        styleFlags = (int)face->style_flags;
        faceFlags = (int)face->face_flags;
        found = true;
    }
    // Reached with or without a family name. The names belong to the face, so they have to be
    // copied into the strings before this.
    FT_Done_Face(face);
    return found;
}

void CreateSystemFontContainers()
{
    // Calling again while the containers exist does nothing, so their contents are kept.
    if (s_SystemFontFolderList != nullptr)
        return;
    s_SystemFontFolderList = NewSystemFontContainer<std::vector<std::string>>();
    s_SystemFontCatalogue = NewSystemFontContainer<SystemFontCatalogue>();
    s_FallbackFontList = NewSystemFontContainer<FallbackFontNames>();
}

void DestroySystemFontContainers()
{
    DeleteSystemFontContainer(s_SystemFontFolderList);
    DeleteSystemFontContainer(s_SystemFontCatalogue);
    DeleteSystemFontContainer(s_FallbackFontList);
}
