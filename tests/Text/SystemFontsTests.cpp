/*
 * Checks how font files on disk become faces for drawing. The tests follow the path in order:
 * listing the font folders, reading a file's names and flags from a built-in catalogue or through
 * FreeType, joining both into a map keyed by family and style, and searching that map for a face
 * that has a given character. The catalogue lists the Liberation files under other family names,
 * such as Arial, so a family asked for and the family inside the opened face can differ. Several
 * tests depend on the Liberation and DejaVu files in the test folders.
 */
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/SystemFontCatalogue.h"
#include "Runtime/Text/SystemFonts.h"
#include "tests/Support/TempFolder.h"
#include "tests/Text/TextTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A one-glyph bitmap font in FreeType's text format, with or without a family name.
std::string MakeSystemFontTestBDF(bool named)
{
    // FreeType reads this format as plain text, so the font can be built here instead of being
    // kept as a binary file. Its single glyph has encoding 65, the letter A.
    std::string text = "STARTFONT 2.1\n"
                       "FONT -vorna-test-bold-r-normal--8-80-75-75-c-80-iso10646-1\n"
                       "SIZE 8 75 75\n"
                       "FONTBOUNDINGBOX 8 8 0 0\n";
    // The number after STARTPROPERTIES counts the property lines that follow: weight, ascent and
    // descent make 3, and the family name makes 4.
    text += named ? "STARTPROPERTIES 4\nFAMILY_NAME \"Vorna Test\"\n" : "STARTPROPERTIES 3\n";
    text += "WEIGHT_NAME \"Bold\"\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\n"
            "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
            "FF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n";
    return text;
}

} // namespace

TEST(SystemFonts, FoldersFilesAndFallbacks)
{
    TextTestScope scope;
    TempFolder folder;
    const std::string path = folder.Path();
    // The files hold one byte that is no font, so the listing has to go by name alone. The
    // extension matches in either case, as "b.TTF" shows; "e.pfb", the file without an extension
    // and the hidden one are left out.
    for (const char* name : {"b.TTF", "a.otf", "c.ttc", "d.dfont", "e.pfb", "readme.txt", "f", ".hidden.ttf"})
        ASSERT_TRUE(WriteBufferToFile("x", 1, path + "/" + name));
    // Subfolders are not searched.
    ASSERT_TRUE(CreateDirectoryAtPath(path + "/inner"));
    ASSERT_TRUE(WriteBufferToFile("x", 1, path + "/inner/g.ttf"));
    // The second folder does not exist. It adds nothing to the list and does not stop the first
    // from being searched.
    SetSystemFontFolders({path, path + "/missing"});
    std::vector<std::string> files;
    GetOSFontFiles(files);
    // Files were created with b before a, so this exact comparison also checks that the result is
    // sorted by name.
    EXPECT_EQ(files, std::vector<std::string>(
                         {path + "/a.otf", path + "/b.TTF", path + "/c.ttc", path + "/d.dfont"}));
    // Order matters in this comparison, since the names are compared as a sequence.
    const std::vector<std::string> expected = {"Arial",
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
    const FallbackFontNames& names = GetFallbackFontNames();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), expected);
    // Filled once: a second call gives the same eleven.
    EXPECT_EQ(GetFallbackFontNames().size(), 11u);
    // An empty list brings back the two default folders instead of leaving none to search.
    SetSystemFontFolders({});
    EXPECT_EQ(GetSystemFontFolders(), std::vector<std::string>({kTestLiberationFolder, kTestDejaVuFolder}));
}

TEST(SystemFonts, MetadataFromTheCatalogueAndFromFreeType)
{
    TextTestScope scope;
    TempFolder folder;
    std::string family, style;
    // Starting at -1, a value no successful call gives, shows whether an output was really
    // written.
    int styleFlags = -1, faceFlags = -1, faceCount = -1;
    {
        SCOPED_TRACE("a catalogued file answers without being opened");
        // The folder does not exist, so the answer can come from the catalogue alone, matched by
        // file name. That is also why the family is "Arial" and not the name stored in the font.
        ASSERT_TRUE(GetFontMetadata("/nowhere/LiberationSans-Bold.ttf", 0, family, style, styleFlags,
                                    faceFlags, faceCount));
        EXPECT_EQ(family, "Arial");
        EXPECT_EQ(style, "Bold");
        EXPECT_EQ(styleFlags, FT_STYLE_FLAG_BOLD);
        EXPECT_EQ(faceCount, 1);
        // The catalogue holds one face for this file, so index 3 fails rather than falling back to
        // face 0.
        EXPECT_FALSE(GetFontMetadata("/nowhere/LiberationSans-Bold.ttf", 3, family, style, styleFlags,
                                     faceFlags, faceCount));
    }
    {
        SCOPED_TRACE("other files are read");
        // This file has no catalogue entry, so its real path is needed and FreeType supplies the
        // names and flags.
        ASSERT_TRUE(GetFontMetadata(std::string(kTestDejaVuFolder) + "/DejaVuSans-Bold.ttf", 0, family, style,
                                    styleFlags, faceFlags, faceCount));
        EXPECT_EQ(family, "DejaVu Sans");
        EXPECT_EQ(style, "Bold");
        EXPECT_NE(faceFlags & FT_FACE_FLAG_SCALABLE, 0);
    }
    {
        SCOPED_TRACE("a face without a family name is counted but not found");
        const std::string path = folder.Path() + "/Unnamed.bdf";
        const std::string text = MakeSystemFontTestBDF(false);
        ASSERT_TRUE(WriteBufferToFile(text.data(), text.size(), path));
        // Set back to -1 because earlier blocks left a count behind; the 1 below must come from
        // this call. The count is written even though the call returns false.
        faceCount = -1;
        EXPECT_FALSE(GetFontMetadata(path, 0, family, style, styleFlags, faceFlags, faceCount));
        EXPECT_EQ(faceCount, 1);
    }
    {
        SCOPED_TRACE("unreadable files");
        EXPECT_FALSE(
            GetFontMetadata("/nonexistent/Missing.ttf", 0, family, style, styleFlags, faceFlags, faceCount));
        // The file exists and opens, so it is the negative index that fails. FreeType takes a
        // negative index as a question about the file, not as a face to load.
        EXPECT_FALSE(GetFontMetadata(std::string(kTestDejaVuFolder) + "/DejaVuSans.ttf", -1, family, style,
                                     styleFlags, faceFlags, faceCount));
    }
}

// Opens the file behind each catalogue record and compares flags and style name. The family is
// left out on purpose, since the catalogue gives another name, such as Arial for LiberationSans.
TEST(SystemFonts, TheCatalogueAgreesWithFreeTypeButForTheNames)
{
    TextTestScope scope;
    const SystemFontBlock& block = GetPlatformSystemFontBlock();
    FT_Library library = GetFontLibrary();
    ASSERT_NE(library, nullptr);
    for (int i = 0; i < block.count; ++i)
    {
        const SystemFontRecord& record = block.records[i];
        SCOPED_TRACE(record.file);
        const std::string path = std::string(kTestLiberationFolder) + "/" + record.file + ".ttf";
        FT_Face face = nullptr;
        // An assertion is fine here because no face is open yet. The checks below are
        // expectations, so a mismatch still reaches FT_Done_Face.
        ASSERT_EQ(FT_New_Face(library, path.c_str(), record.face, &face), 0);
        EXPECT_EQ(record.value.styleFlags, (int)face->style_flags);
        EXPECT_EQ(record.value.faceFlags, (int)face->face_flags);
        EXPECT_STREQ(record.value.style, face->style_name);
        // Must come after the comparisons: style_name belongs to the face and is gone once it is
        // released.
        FT_Done_Face(face);
    }
}

TEST(SystemFonts, CatalogueBlocksAndTheirChoice)
{
    struct Row
    {
        const char* name;
        SystemFontVersionFlags flags;
        int block;
    };
    SystemFontVersionFlags none, v42, v43only, v60, v80;
    v42.atLeast42 = true;
    v43only.atLeast43 = true;
    // A real version sets the flags of the versions before it too, so 6.0 sets four. The v43only
    // case breaks that pattern to show that the 4.3 flag alone selects nothing and gives -1.
    v60.atLeast42 = v60.atLeast43 = v60.atLeast50 = v60.atLeast60 = true;
    v80.atLeast42 = v80.atLeast43 = v80.atLeast50 = v80.atLeast60 = v80.atLeast70 = v80.atLeast80 = true;
    const Row rows[] = {{"below 4.2", none, -1},
                        {"4.2", v42, 0},
                        {"4.3 alone is not consulted", v43only, -1},
                        {"6.0", v60, 2},
                        {"8.0", v80, 4}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChooseSystemFontVersionBlock(row.flags), row.block);
    }
    // Three records for one file, two of them for face 2. The catalogue groups by file and then by
    // face, so one file with two faces remains, and the later record for face 2 replaces the
    // earlier: "Other", not "Family".
    const SystemFontRecord records[] = {{"Two", 0, {"Family", "Regular", 0, 1}},
                                        {"Two", 2, {"Family", "Bold", 2, 1}},
                                        {"Two", 2, {"Other", "Bold", 2, 1}}};
    SystemFontCatalogue catalogue;
    BuildSystemFontCatalogue(catalogue, SystemFontBlock{"test", records, 3});
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue["Two"].size(), 2u);
    EXPECT_STREQ(catalogue["Two"][2].family, "Other");
    // A built catalogue is not built again.
    const SystemFontRecord more[] = {{"Three", 0, {"F", "Regular", 0, 1}}};
    // The catalogue already has entries, so this call leaves it as it is and "Three" is not added.
    BuildSystemFontCatalogue(catalogue, SystemFontBlock{"more", more, 1});
    EXPECT_EQ(catalogue.count("Three"), 0u);
}

TEST(SystemFonts, TheFontMapHoldsAliasesAndRealFamilies)
{
    TextTestScope scope;
    const OSFontMap& map = GetOSFontMap();
    struct Row
    {
        const char* family;
        int style;
        const char* file;
    };
    // Style is a pair of bits: 1 is bold, 2 is italic and 3 is both. The Arial and Times New Roman
    // rows come from the catalogue's names, the DejaVu rows from the files themselves.
    const Row rows[] = {
        {"Arial", 0, "LiberationSans-Regular.ttf"},
        {"Arial", 1, "LiberationSans-Bold.ttf"},
        {"Arial", 3, "LiberationSans-BoldItalic.ttf"},
        {"Times New Roman", 2, "LiberationSerif-Italic.ttf"},
        // DejaVu's regular face is named "Book", not "Regular": the first file in byte order stays.
        {"DejaVu Sans", 0, "DejaVuSans-ExtraLight.ttf"},
        {"DejaVu Sans Mono", 0, "DejaVuSansMono.ttf"},
        {"DejaVu Sans", 1, "DejaVuSans-Bold.ttf"},
        // Two files give (DejaVu Sans, 2): the one with the canonical style name wins, else the first.
        {"DejaVu Sans", 2, "DejaVuSans-Oblique.ttf"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.family) + " " + std::to_string(row.style));
        auto found = map.find(FontRef{row.family, row.style});
        ASSERT_NE(found, map.end());
        // Compares the file name alone, so the row does not depend on where the fonts are
        // installed.
        EXPECT_EQ(GetPathLastComponent(found->second.path), row.file);
    }
    // The catalogue answers for its files, so their own family is not in the map.
    EXPECT_EQ(map.count(FontRef{"Liberation Sans", 0}), 0u);
}

TEST(SystemFonts, FaceSearchStripsStyleWordsAndFallsBack)
{
    TextTestScope scope;
    // Empty, so a face can come only from the row's names or the built-in fallback names, not from
    // other Font objects.
    const dynamic_array<PPtr<Font>> noFallbacks(MemoryLabel::TempAlloc);
    struct Row
    {
        const char* name;
        FontNameList names;
        int style;
        unsigned character;
        const char* family;
        bool bold;
    };
    // The expected family is the one stored in the opened file. Asking for an unknown family ends
    // at Arial, which the map sends to a Liberation file, so the row expects "Liberation Sans". In
    // the next row the unknown first name does not trigger that fallback, because a later name in
    // the list has the glyph.
    const Row rows[] = {
        {"a family as given", {"DejaVu Serif"}, 0, 'a', "DejaVu Serif", false},
        {"a bold style", {"DejaVu Serif"}, 1, 'a', "DejaVu Serif", true},
        {"' Bold' in the name", {"DejaVu Serif Bold"}, 0, 'a', "DejaVu Serif", true},
        {"an unknown family falls back to Arial", {"No Such Family"}, 0, 'a', "Liberation Sans", false},
        {"the first name that has the glyph",
         {"No Such Family", "DejaVu Sans Mono"},
         0,
         'a',
         "DejaVu Sans Mono",
         false},
        {"a glyph only another family has", {"Arial"}, 0, 0x0950, nullptr, false},
        {"Cyrillic in the family", {"DejaVu Serif"}, 0, 0x0416, "DejaVu Serif", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new map for each row, so a face found for one row can't answer for the next.
        FontFaceMap faces;
        FT_Face face = FindFaceForCharacter(faces, row.names, noFallbacks, row.style, row.character);
        // A row without a family expects no face: neither the names nor the fallbacks have the
        // character.
        if (row.family == nullptr)
        {
            EXPECT_EQ(face, nullptr);
            continue;
        }
        ASSERT_NE(face, nullptr);
        EXPECT_STREQ(face->family_name, row.family);
        // Boldness is read from the opened face, not from the request. The row with " Bold" in the
        // name asks for style 0 and must still get a bold face.
        EXPECT_EQ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0, row.bold);
    }
}
