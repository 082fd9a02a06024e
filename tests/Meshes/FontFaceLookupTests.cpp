/*
 * Looks up font names and face counts by file path, with and without an installed system
 * catalogue, and checks the shared map of font files. Two tests write a small bitmap font to the
 * temporary directory and let FreeType read it. The catalogue test instead installs a stub that
 * answers for one base name, and puts the previous catalogue back before the stub goes out of
 * scope.
 */
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Meshes/FontFaceLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// A one-glyph bitmap font in FreeType's text format, with or without a family name.
std::string MakeTestBDF(bool named)
{
    // The number after STARTPROPERTIES must match the properties that follow: weight, ascent and
    // descent make 3, and a family name makes 4.
    std::string text = "STARTFONT 2.1\n"
                       "FONT -vorna-test-bold-r-normal--8-80-75-75-c-80-iso10646-1\n"
                       "SIZE 8 75 75\n"
                       "FONTBOUNDINGBOX 8 8 0 0\n";
    text += named ? "STARTPROPERTIES 4\nFAMILY_NAME \"Vorna Test\"\n" : "STARTPROPERTIES 3\n";
    text += "WEIGHT_NAME \"Bold\"\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\n"
            "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
            "FF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n";
    return text;
}

// Writes to TMPDIR, or to /tmp when that is unset. The path is returned even if writing failed;
// that failure is recorded and the test goes on.
std::string WriteFontTestFile(const std::string& name, const std::string& text)
{
    const char* temp = std::getenv("TMPDIR");
    const std::string path = std::string(temp != nullptr ? temp : "/tmp") + "/" + name;
    EXPECT_TRUE(WriteBufferToFile(text.data(), text.size(), path));
    return path;
}

// The return value tells whether the file is known, and found whether the face exists in it. An
// unknown face still sets faceCount but leaves the names and flags alone. The name asked for is
// recorded before any answer, so a test can see what was passed in.
class TestFontCatalogue : public ISystemFontCatalogue
{
  public:
    bool LookUp(const char* baseName, int faceIndex, std::string& family, std::string& style,
                unsigned& styleFlags, unsigned& faceFlags, int& faceCount, bool& found) override
    {
        asked = baseName;
        if (asked != "Catalogued")
            return false;
        faceCount = 1;
        found = faceIndex <= 1;
        if (found)
        {
            family = "Helvetica";
            style = faceIndex == 0 ? "Regular" : "Bold";
            // Face 1 gets 2, the bit FreeType uses for bold, to go with its style name.
            styleFlags = (unsigned)faceIndex * 2;
            faceFlags = 1;
        }
        return true;
    }
    std::string asked;
};
} // namespace

TEST(FontFaceLookup, FreeTypeAnswersForFilesTheCatalogueDoesNotKnow)
{
    const std::string path = WriteFontTestFile("VornaFaceTest.bdf", MakeTestBDF(true));
    std::string family = "unchanged", style;
    unsigned styleFlags = 0, faceFlags = 0;
    int faceCount = 0;
    ASSERT_TRUE(GetFontFaceInfo(path.c_str(), family, style, styleFlags, faceFlags, 0, faceCount));
    EXPECT_EQ(family, "Vorna Test");
    EXPECT_EQ(style, "Bold");
    EXPECT_NE(styleFlags & 2u, 0u); // FreeType's bold style flag
    EXPECT_EQ(faceCount, 1);

    // Unreadable: false, outputs untouched.
    family = "unchanged";
    // A count no font can have, so finding it again shows that the output was not written.
    faceCount = -3;
    EXPECT_FALSE(
        GetFontFaceInfo("/nonexistent/Missing.ttf", family, style, styleFlags, faceFlags, 0, faceCount));
    EXPECT_EQ(family, "unchanged");
    EXPECT_EQ(faceCount, -3);
}

TEST(FontFaceLookup, AFaceWithoutAFamilyNameIsNotFoundButCounted)
{
    const std::string path = WriteFontTestFile("VornaNamelessTest.bdf", MakeTestBDF(false));
    std::string family = "unchanged", style;
    unsigned styleFlags = 0, faceFlags = 0;
    int faceCount = 0;
    // Like an unreadable file this returns false, but here the face count is written, which lets a
    // caller tell the two apart.
    EXPECT_FALSE(GetFontFaceInfo(path.c_str(), family, style, styleFlags, faceFlags, 0, faceCount));
    EXPECT_EQ(family, "unchanged");
    EXPECT_EQ(faceCount, 1);
}

TEST(FontFaceLookup, TheCatalogueAnswersFirstByBaseName)
{
    TestFontCatalogue catalogue;
    // The catalogue is a local object, so it must be replaced before this test ends. The checks
    // below are EXPECTs, which do not return early, so the last line is reached even when one
    // fails.
    ISystemFontCatalogue* previous = InstallSystemFontCatalogue(&catalogue);
    std::string family, style;
    unsigned styleFlags = 0, faceFlags = 0;
    int faceCount = 0;
    EXPECT_TRUE(
        GetFontFaceInfo("/System/Fonts/Catalogued.ttc", family, style, styleFlags, faceFlags, 1, faceCount));
    // The catalogue is asked with the directory and the extension removed.
    EXPECT_EQ(catalogue.asked, "Catalogued");
    EXPECT_EQ(style, "Bold");
    EXPECT_EQ(faceCount, 1);
    // Known file, unknown face: false without asking FreeType.
    EXPECT_FALSE(
        GetFontFaceInfo("/System/Fonts/Catalogued.ttc", family, style, styleFlags, faceFlags, 5, faceCount));
    EXPECT_EQ(InstallSystemFontCatalogue(previous), &catalogue);
}

TEST(FontFaceLookup, FileMapsAreMadeOnceAndReleased)
{
    // Holds only while nothing else in the same process has created the map and left it in place.
    EXPECT_EQ(GetFontFileMap(), nullptr);
    FontFileMap& map = CreateFontFileMap(MemoryLabel::Font);
    map[FontFaceKey{"Vorna Test", 1}] = FontFileEntry{"/fonts/a.ttf", 2};
    // A second call returns the existing map with its entry, not a new one.
    EXPECT_EQ(&CreateFontFileMap(MemoryLabel::Font), &map);
    EXPECT_EQ(GetFontFileMap()->at(FontFaceKey{"Vorna Test", 1}).faceIndex, 2);
    // The reference obtained above must not be used after this.
    ReleaseFontFileMap();
    EXPECT_EQ(GetFontFileMap(), nullptr);

    FontFaceMap faces;
    EXPECT_EQ(faces.Find(FontFaceKey{"x", 0}), nullptr);
    EXPECT_EQ(faces.GetCount(), 0u);
}
