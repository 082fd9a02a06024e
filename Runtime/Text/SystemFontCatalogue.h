#pragma once

// What the program knows of the system's font files without opening them: by file name (no
// folder, no extension; exact bytes) and face index, the family, style name and FreeType's style
// and face flags of each face. The catalogue holds one block, chosen once.

#include <map>
#include <string>

struct SystemFontFace
{
    const char* family = nullptr; // constant text of the program
    const char* style = nullptr;
    int styleFlags = 0; // FreeType's: 1 italic, 2 bold
    int faceFlags = 0;  // FreeType's; bit 0 scalable
};

typedef std::map<std::string, std::map<int, SystemFontFace>> SystemFontCatalogue;

struct SystemFontRecord
{
    const char* file;
    int face;
    SystemFontFace value;
};

struct SystemFontBlock
{
    const char* name;
    const SystemFontRecord* records;
    int count;
};

// The version flags of the shell: each true when the system version is at least that one.
struct SystemFontVersionFlags
{
    bool atLeast42 = false, atLeast43 = false, atLeast50 = false, atLeast60 = false, atLeast70 = false,
         atLeast80 = false;
};

// Which of the five version blocks (0 for 4.2 ... 4 for 8.0) the flags choose: the highest flag
// set, 4.3 not consulted; -1 below 4.2.
int ChooseSystemFontVersionBlock(const SystemFontVersionFlags& flags);

// Inserts every record of the block (get-or-create at both levels); nothing when the catalogue
// already holds entries.
void BuildSystemFontCatalogue(SystemFontCatalogue& catalogue, const SystemFontBlock& block);

// The block this platform uses: the Debian fonts the system font folders hold, under the family
// names the engine and its data ask for ("Arial", "Times New Roman", "Courier New").
const SystemFontBlock& GetPlatformSystemFontBlock();
