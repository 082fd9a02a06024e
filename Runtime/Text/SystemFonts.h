#pragma once

// The system fonts a dynamic font may draw with: the font files of the system font folders,
// the names and flags of their faces (from the catalogue when it knows the file, else from
// FreeType), and the family names tried when a font's own names are not installed.
//
// The folders come from the setting VORNA_SYSTEM_FONT_FOLDERS (folders separated by ':'),
// by default Debian's Liberation and DejaVu folders. Main thread; no locks.

#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <string>
#include <vector>

// The folders scanned, in order; an explicit list replaces the setting (empty: the setting).
std::vector<std::string> GetSystemFontFolders();
void SetSystemFontFolders(const std::vector<std::string>& folders);

// Full paths of the .ttf, .ttc, .otf and .dfont files (extension in any case) directly inside
// each folder; within a folder in byte order. Folders that cannot be opened give nothing.
void GetOSFontFiles(std::vector<std::string>& out);

// The eleven fallback families, filled once; the list's storage counts under the font label.
typedef std::vector<std::string, StlLabelledAllocator<std::string, MemoryLabel::Font>> FallbackFontNames;
const FallbackFontNames& GetFallbackFontNames();

// One face of a font file: true when the family, style and both flag words were written. The
// face count is written whenever the catalogue knows the file or FreeType opens it (a catalogued
// file gives its highest face index plus one).
bool GetFontMetadata(const std::string& path, int faceIndex, std::string& family, std::string& style,
                     int& styleFlags, int& faceFlags, int& faceCount);

// The catalogue's answer for a file name (no folder, no extension): true when it knows the file;
// found tells whether it knows the face.
bool LookupSystemFontCatalogue(const std::string& key, int faceIndex, std::string& family, std::string& style,
                               int& styleFlags, int& faceFlags, int& faceCount, bool& found);

// The three containers (folder list, catalogue, fallback list), made and destroyed together.
void CreateSystemFontContainers();
void DestroySystemFontContainers();
