/*
 * Holds a constant table of font faces and copies it into a two-level map, from file name to face
 * index to face. The records keep pointers to constant text, so building the map copies only the
 * file names as strings. Choosing a version block is a separate, pure function of the flags.
 */
#include "Runtime/Text/SystemFontCatalogue.h"

namespace
{
// Names are aliases (the Debian families are metric-compatible with the names); the flags are
// what FreeType reports for these files.
constexpr int kLiberationProportionalFlags = 2649; // scalable, sfnt, horizontal, kerning, glyph names, hinter
// The sum 1 + 4 + 8 + 16 + 512 + 2048. Against the proportional value it adds fixed width (4) and
// lacks kerning (64).
constexpr int kLiberationMonospaceFlags =
    2589; // scalable, fixed width, sfnt, horizontal, glyph names, hinter

constexpr SystemFontRecord kPlatformFontRecords[] = {
    {"LiberationSans-Regular", 0, {"Arial", "Regular", 0, kLiberationProportionalFlags}},
    {"LiberationSans-Bold", 0, {"Arial", "Bold", 2, kLiberationProportionalFlags}},
    {"LiberationSans-Italic", 0, {"Arial", "Italic", 1, kLiberationProportionalFlags}},
    {"LiberationSans-BoldItalic", 0, {"Arial", "Bold Italic", 3, kLiberationProportionalFlags}},
    {"LiberationSerif-Regular", 0, {"Times New Roman", "Regular", 0, kLiberationProportionalFlags}},
    {"LiberationSerif-Bold", 0, {"Times New Roman", "Bold", 2, kLiberationProportionalFlags}},
    {"LiberationSerif-Italic", 0, {"Times New Roman", "Italic", 1, kLiberationProportionalFlags}},
    {"LiberationSerif-BoldItalic", 0, {"Times New Roman", "Bold Italic", 3, kLiberationProportionalFlags}},
    {"LiberationMono-Regular", 0, {"Courier New", "Regular", 0, kLiberationMonospaceFlags}},
    {"LiberationMono-Bold", 0, {"Courier New", "Bold", 2, kLiberationMonospaceFlags}},
    {"LiberationMono-Italic", 0, {"Courier New", "Italic", 1, kLiberationMonospaceFlags}},
    {"LiberationMono-BoldItalic", 0, {"Courier New", "Bold Italic", 3, kLiberationMonospaceFlags}},
};

// The count is taken from the array, so a new record needs no other change.
constexpr SystemFontBlock kPlatformFontBlock = {
    "debian", kPlatformFontRecords, (int)(sizeof(kPlatformFontRecords) / sizeof(kPlatformFontRecords[0]))};
} // namespace

// The flags are cumulative, so the newest must be tested first: a 6.0 system also has atLeast50
// and atLeast42 set, and gets 2.
int ChooseSystemFontVersionBlock(const SystemFontVersionFlags& flags)
{
    if (flags.atLeast80)
        return 4;
    if (flags.atLeast70)
        return 3;
    if (flags.atLeast60)
        return 2;
    if (flags.atLeast50)
        return 1;
    if (flags.atLeast42)
        return 0;
    return -1;
}

void BuildSystemFontCatalogue(SystemFontCatalogue& catalogue, const SystemFontBlock& block)
{
    // Makes repeated calls cheap and lets the first block win; a different block passed later is
    // ignored.
    if (!catalogue.empty())
        return;
    for (int i = 0; i < block.count; ++i)
    {
        const SystemFontRecord& record = block.records[i];
        // Were a file and face listed twice, the later record would replace the earlier.
        catalogue[record.file][record.face] = record.value;
    }
}

const SystemFontBlock& GetPlatformSystemFontBlock()
{
    return kPlatformFontBlock;
}
