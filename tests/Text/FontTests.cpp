/*
 * Tests fonts along two routes: static fonts answer from a character table set beforehand, while
 * dynamic fonts render requested characters into an atlas texture and add to their table as they
 * go. Every test starts with a TextTestScope, which makes the fonts and holds the recording device
 * whose images and upload counts the atlas checks read. The frame number set through the scope
 * matters as well, because a full atlas drops characters that the current frame has not used
 * before it grows. Other tests cover saving and loading, and the layouts, text meshes and scripts
 * that must follow when a table is rebuilt.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/IFontScripts.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextMesh.h"
#include "tests/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

namespace
{
// Widens each char to one 16-bit unit without decoding, so it suits plain ASCII text. A multi-byte
// character would come out as several unrelated units.
std::vector<uint16_t> FontTestText(const std::string& text)
{
    return std::vector<uint16_t>(text.begin(), text.end());
}

// Size 0 stands for the font's own size, so the defaults ask for plain characters in that size.
// The result is the font's own answer: false when the characters could not all be placed.
bool RequestFontTestText(Font& font, const std::string& text, int size = 0, int style = 0)
{
    const std::vector<uint16_t> units = FontTestText(text);
    return font.RequestCharacters(units.data(), (int)units.size(), size, style, nullptr, 0);
}

// Finds the device's image by the ID of the texture the font has now. It returns a reference
// rather than a copy, and the font must already have a texture because the pointer is used
// unchecked.
const RecordingFontDevice::Image& FontTestAtlas(TextTestScope& scope, Font& font)
{
    return scope.device->images[font.GetTexture().Dereference()->GetTextureID()];
}

// Gives 62 characters in a fixed order that other tests cut by position: the first 20 are A to T,
// the next 20 are U to Z and a to n. Changing the order would break their checks on 'A' and 'n'.
std::string FontTestAlphabet()
{
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c)
        text += c;
    for (char c = 'a'; c <= 'z'; ++c)
        text += c;
    for (char c = '0'; c <= '9'; ++c)
        text += c;
    return text;
}
} // namespace

TEST(Font, CharacterIndexAndLookupRules)
{
    TextTestScope scope;
    struct Row
    {
        const char* name;
        int convertCase;
        int asciiStartOffset;
        unsigned character;
        int expectedIndex;
    };
    // An offset is subtracted from the code: 65 - 32 = 33. With a case conversion the code is
    // first cut to a signed byte, so 0xC1 (193) becomes 193 - 256 = -63, whereas 0x4E00 passes
    // whole through a font that converts nothing.
    const Row rows[] = {
        {"no conversion", 0, 0, 'A', 65},
        {"to lower case", Font::kConvertToLowerCase, 0, 'A', 97},
        {"to upper case", Font::kConvertToUpperCase, 0, 'a', 65},
        {"upper case leaves digits", Font::kConvertToUpperCase, 0, '7', 55},
        {"an offset", 0, 32, 'A', 33},
        {"a converting font reduces to a signed byte", Font::kConvertToLowerCase, 0, 0xC1, -63},
        {"wide characters without conversion stay", 0, 0, 0x4E00, 0x4E00},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Font& font = scope.MakeStaticFont(row.convertCase);
        font.SetAsciiStartOffset(row.asciiStartOffset);
        EXPECT_EQ(font.GetCharacterIndex(row.character), row.expectedIndex);
    }
}

TEST(Font, StaticFontsAnswerFromTheirTableAndRefuseOverrides)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    font.SetFontSize(12);
    font.SetKerning(1.5f);
    EXPECT_TRUE(font.HasCharacterInTexture('A', 0, 0));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('A', 0, 0), 15.0f);
    // The font's own size is stored and found as size 0.
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('A', 12, 0), 15.0f);
    EXPECT_FALSE(font.HasCharacterInTexture(0x100, 0, 0));
    {
        // An override that a static font cannot honour is reported, but the width of the plain
        // entry still comes back, so text keeps its advance instead of collapsing to zero.
        LogCapture log;
        EXPECT_FLOAT_EQ(font.GetCharacterWidth('A', 20, 1), 15.0f);
        EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    }
    // A table slot with no advance reads as missing.
    dynamic_array<CharacterInfo> rects = font.GetCharacterRects();
    // The table of this font starts at character 32, so 'B' (66) sits in slot 34. The edit is made
    // on a copy and takes effect when the table is set again.
    rects[('B' - 32)].width = 0.0f;
    font.SetCharacterRects(rects);
    EXPECT_FALSE(font.HasCharacterInTexture('B', 0, 0));
    // Line spacing scales with the size asked for.
    font.SetLineSpacingField(10.0f);
    // Size 0 returns the field unchanged. Size 24 is twice the font's 12, so 10 becomes 10 * 24 /
    // 12 = 20.
    EXPECT_FLOAT_EQ(font.GetLineSpacing(0), 10.0f);
    EXPECT_FLOAT_EQ(font.GetLineSpacing(24), 20.0f);
    LogCapture log;
    font.SetFontNames({"Other"});
    EXPECT_TRUE(log.Contains("Font.names can only be set for dynamic fonts."));
}

// Entries are told apart by character, size and style together. The second 'x' repeats all three,
// so its 9 is dropped and 7 stays; asking for style 0 at size 24 matches nothing and yields 0. The
// entry for 0x4E00 is stored under size 0 and is found through 16 because that is the font's own
// size.
TEST(Font, OverrideEntriesKeepTheFirstOfAKey)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont(Font::kDynamicConvertCase);
    font.SetFontSize(16);
    font.AddCharacterInfoEntry(Rectf(), Rectf(0, 0, 4, -4), 7.0f, 'x', false, 24, 1);
    font.AddCharacterInfoEntry(Rectf(), Rectf(0, 0, 4, -4), 9.0f, 'x', false, 24, 1);
    font.AddCharacterInfoEntry(Rectf(), Rectf(0, 0, 4, -4), 3.0f, 0x4E00, false, 0, 0);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('x', 24, 1), 7.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('x', 24, 0), 0.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(0x4E00, 16, 0), 3.0f);
}

TEST(Font, TableEdgesOfStaticFonts)
{
    TextTestScope scope;
    // Makes an entry whose quad has a real area, leaving index and width as the values that tell
    // the cases apart.
    auto entry = [](int index, float width)
    {
        CharacterInfo info;
        info.index = index;
        info.vert = Rectf(0.0f, 0.0f, 4.0f, -4.0f);
        info.width = width;
        return info;
    };
    {
        SCOPED_TRACE("a lower-casing font is an 8-bit font");
        Font& font = scope.MakeStaticFont(Font::kConvertToLowerCase);
        dynamic_array<CharacterInfo> rects(MemoryLabel::TempAlloc);
        rects.push_back(entry('a', 6.0f));
        font.SetCharacterRects(rects);
        // All three lookups end at the entry for 'a': 'A' is lower-cased, and 0x141 loses its high
        // byte to become 0x41, which is 'A' again. 0x1E9 is cut to 0xE9, a negative signed byte,
        // so it gets a negative index and must read as missing rather than reach in front of the
        // table.
        EXPECT_FLOAT_EQ(font.GetCharacterWidth('A', 0, 0), 6.0f);
        EXPECT_FLOAT_EQ(font.GetCharacterWidth('a', 0, 0), 6.0f);
        EXPECT_FLOAT_EQ(font.GetCharacterWidth(0x141, 0, 0), 6.0f);
        EXPECT_LT(font.GetCharacterIndex(0x1E9), 0);
        EXPECT_FALSE(font.HasCharacterInTexture(0x1E9, 0, 0));
    }
    {
        SCOPED_TRACE("the later of two table entries wins; index -1 takes its position");
        Font& font = scope.MakeStaticFont();
        font.SetAsciiStartOffset(32);
        dynamic_array<CharacterInfo> rects(MemoryLabel::TempAlloc);
        rects.push_back(entry('A' - 32, 3.0f));
        rects.push_back(entry('A' - 32, 5.0f));
        // These five fillers bring the next entry to position 7. Their indices, 102 to 106, stay
        // clear of the slots being tested.
        for (int i = 2; i < 7; ++i)
            rects.push_back(entry(100 + i, 1.0f));
        rects.push_back(entry(-1, 9.0f));
        font.SetCharacterRects(rects);
        // Both entries claim slot 33 and the later one wins, the reverse of the rule for override
        // entries. The entry given as -1 has been rewritten to its position, 7, so with the offset
        // of 32 it answers for character 39.
        EXPECT_FLOAT_EQ(font.GetCharacterWidth('A', 0, 0), 5.0f);
        EXPECT_EQ(font.GetCharacterRects()[7].index, 7);
        EXPECT_FLOAT_EQ(font.GetCharacterWidth(7 + 32, 0, 0), 9.0f);
    }
    {
        SCOPED_TRACE("the font's own size is no override");
        Font& font = scope.MakeStaticFont();
        FillTestStaticFont(font);
        font.SetFontSize(12);
        LogCapture log;
        EXPECT_TRUE(font.HasCharacterInTexture('A', 12, 0));
        EXPECT_TRUE(log.Entries().empty());
        // With a font size of 0 there is no ratio to scale by, so the line spacing comes back
        // unscaled instead of being divided by zero.
        font.SetFontSize(0);
        EXPECT_FLOAT_EQ(font.GetLineSpacing(24), font.GetLineSpacingField());
    }
}

// Old fonts stored a negative scale; loading turns their quads into pixels of the texture.
TEST(Font, LegacyPixelScaleConvertsFromTheTextureWidth)
{
    TextTestScope scope;
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    // The texture is deliberately not square. Only its width gives the expected scale, 2 / 256 = 1
    // / 128; using the height of 16 would give 1 / 8.
    texture->Reset();
    texture->InitTexture(256, 16, kTexFormatAlpha8, 0, 1);
    scope.Adopt(texture);
    Material* material = CreateObjectFromCode<Material>();
    material->Reset();
    scope.Adopt(material);
    // As loaded: the material's saved main texture.
    material->GetSavedProperties().m_TexEnvs[FastPropertyName("_MainTex")].m_Texture.SetInstanceID(
        texture->GetInstanceID());
    struct Row
    {
        const char* name;
        bool onTheFont, onTheMaterial;
        float vertSide;
    };
    const Row rows[] = {
        {"the font's texture", true, false, 128.0f},
        {"the material's main texture", false, true, 128.0f},
        {"no texture at all", false, false, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Font& font = scope.MakeStaticFont();
        FillTestStaticFont(font, 4.0f);
        font.SetPixelScale(-2.0f);
        font.SetLineSpacingField(1.0f);
        if (row.onTheFont)
            font.SetTexture(texture);
        if (row.onTheMaterial)
            font.SetDefaultMaterialID(material->GetInstanceID());
        // The conversion happens here, so the negative scale and the texture reference have to be
        // in place first. The font's own texture and the material's main texture must lead to the
        // same result.
        font.FinishLoading(kFinishLoadingFromCode);
        // Quads, advances and line spacing are all divided by the new scale. At 1 / 128 a quad
        // side of 1 becomes 128, the advance 4 becomes 512 and the line spacing 1 becomes 128;
        // without a texture the scale is 1 and the values stay as they were.
        const float scale = 1.0f / row.vertSide;
        EXPECT_FLOAT_EQ(font.GetPixelScale(), scale);
        Rectf vert, uv;
        bool flipped = false;
        font.GetCharacterRenderInfo('A', 0, 0, vert, uv, flipped);
        EXPECT_FLOAT_EQ(vert.width, row.vertSide);
        EXPECT_FLOAT_EQ(vert.height, -row.vertSide);
        EXPECT_FLOAT_EQ(font.GetCharacterWidth('A', 0, 0), 4.0f / scale);
        EXPECT_FLOAT_EQ(font.GetLineSpacingField(), 1.0f / scale);
    }
}

TEST(Font, SerializedFormRoundTripsByteForByte)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    font.SetName("Pixel");
    FillTestStaticFont(font, 9.0f);
    font.SetFontSize(13);
    font.SetAsciiStartOffset(0);
    font.GetKerningValuesForWriting()[Font::KerningPair('A', 'V')] = -1.5f;
    font.SetFontNamesField({"Pixel", "Fallback"});
    const std::string data = "abc";
    font.GetFontDataForWriting().assign(data.begin(), data.end());

    TypeTree tree;
    BuildObjectTypeTree(font, tree, 0);
    std::vector<std::string> names, types;
    // These point into the children of the tree, so the tree must outlive them and its child list
    // must not change while they are in use.
    std::vector<const TypeTree*> fields;
    for (const TypeTree& child : tree.m_Children)
    {
        names.push_back(child.m_Name);
        types.push_back(child.m_Type);
        fields.push_back(&child);
    }
    const std::vector<std::string> expectedNames = {"m_Name",
                                                    "m_AsciiStartOffset",
                                                    "m_Kerning",
                                                    "m_LineSpacing",
                                                    "m_CharacterSpacing",
                                                    "m_CharacterPadding",
                                                    "m_ConvertCase",
                                                    "m_DefaultMaterial",
                                                    "m_CharacterRects",
                                                    "m_Texture",
                                                    "m_KerningValues",
                                                    "m_PixelScale",
                                                    "m_FontData",
                                                    "m_FontSize",
                                                    "m_Ascent",
                                                    "m_DefaultStyle",
                                                    "m_FontNames",
                                                    "m_FallbackFonts",
                                                    "m_FontRenderingMode"};
    EXPECT_EQ(names, expectedNames);
    // The size travels as a float; fields from the texture on carry meta flag 1 (but the last).
    const std::vector<std::string> expectedTypes = {
        "string",         "int",          "float",         "float",  "int",   "int",    "int",
        "PPtr<Material>", "vector",       "PPtr<Texture>", "map",    "float", "vector", "float",
        "float",          "unsigned int", "vector",        "vector", "int"};
    EXPECT_EQ(types, expectedTypes);
    for (size_t i = 1; i < fields.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        // Index 9 is m_Texture and 17 is m_FallbackFonts; m_FontRenderingMode at 18 is the
        // unflagged last one. The loop starts at 1, so the flag of m_Name is not checked.
        const bool flagged = i >= 9 && i <= 17;
        EXPECT_EQ((fields[i]->m_MetaFlag & 1u) != 0, flagged);
    }
    // The string elements' own arrays inherit the flag: vector > Array > data (string) > Array.
    ASSERT_EQ(fields.size(), expectedNames.size());
    const TypeTree& nameArray = fields[16]->m_Children.front();
    const TypeTree& nameElement = nameArray.m_Children.back();
    EXPECT_EQ(nameElement.m_Type, "string");
    ASSERT_FALSE(nameElement.m_Children.empty());
    EXPECT_NE(nameElement.m_Children.front().m_MetaFlag & 1u, 0u);
    EXPECT_EQ(tree.m_Type, "Font");
    EXPECT_EQ(tree.m_Version, 4);

    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(font, bytes, 0);
    Font& copy = scope.MakeStaticFont();
    {
        LogCapture log;
        ReadObjectFromMemory(copy, bytes, 0);
        EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_EQ(copy.GetFontSize(), 13);
    // A size stored as a float reads back truncated.
    {
        const float stored = 13.0f, fraction = 12.9f;
        dynamic_array<uint8_t> edited = bytes;
        const uint8_t* storedBytes = reinterpret_cast<const uint8_t*>(&stored);
        // Finds the stored size by its byte pattern and takes the first match. No field written
        // before it may contain the bytes of 13.0f, so giving the test font another value of 13
        // could make this patch the wrong place.
        auto at = std::search(edited.begin(), edited.end(), storedBytes, storedBytes + sizeof(float));
        ASSERT_NE(at, edited.end());
        std::memcpy(&*at, &fraction, sizeof(float));
        Font& sized = scope.MakeStaticFont();
        ReadObjectFromMemory(sized, edited, 0);
        EXPECT_EQ(sized.GetFontSize(), 12);
    }
    EXPECT_EQ(copy.GetCharacterRects().size(), font.GetCharacterRects().size());
    EXPECT_EQ(copy.GetFontNames(), font.GetFontNames());
    EXPECT_FLOAT_EQ(copy.GetKerningValues().at(Font::KerningPair('A', 'V')), -1.5f);
    // Writing the copy again and comparing all the bytes also covers the fields that have no check
    // of their own above.
    dynamic_array<uint8_t> again(MemoryLabel::TempAlloc);
    WriteObjectToMemory(copy, again, 0);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()),
              std::vector<uint8_t>(bytes.begin(), bytes.end()));

    // Each stored character takes 44 bytes.
    dynamic_array<CharacterInfo> fewer = font.GetCharacterRects();
    // The same font is written again with one entry fewer and nothing else changed, so the whole
    // difference in length belongs to that entry.
    fewer.resize(fewer.size() - 1);
    font.SetCharacterRects(fewer);
    dynamic_array<uint8_t> shorter(MemoryLabel::TempAlloc);
    WriteObjectToMemory(font, shorter, 0);
    EXPECT_EQ(bytes.size() - shorter.size(), 44u);
}

// The table of a dynamic font is made at run time: saved empty, loaded empty.
TEST(Font, DynamicFontsSaveNoCharacterTable)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    ASSERT_TRUE(RequestFontTestText(font, "abc"));
    ASSERT_FALSE(font.GetCharacterRects().empty());
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(font, bytes, 0);

    Texture2D* texture = nullptr;
    // The second font is built with a texture of its own and then read over, so that the two fonts
    // do not draw into one atlas.
    Font& copy = CreateTestDynamicFont({"Liberation Sans"}, 16, texture);
    scope.Adopt(texture);
    scope.Adopt(&copy);
    ReadObjectFromMemory(copy, bytes, 0);
    // The texture is among the stored fields, so the read replaces the copy's reference. Its own
    // texture has to be set again before loading finishes.
    copy.SetTexture(texture);
    copy.FinishLoading(kFinishLoadingFromCode);
    EXPECT_TRUE(copy.IsDynamic());
    EXPECT_TRUE(copy.GetCharacterRects().empty());
    EXPECT_FALSE(copy.HasCharacterInTexture('a', 0, 0));
    // An empty table must go with a blank atlas, since leftover pixels would belong to no entry.
    // The request below then shows that the loaded font can still render.
    const RecordingFontDevice::Image& atlas = FontTestAtlas(scope, copy);
    EXPECT_TRUE(std::all_of(atlas.pixels.begin(), atlas.pixels.end(), [](uint8_t v) { return v == 0; }));
    ASSERT_TRUE(RequestFontTestText(copy, "a"));
    EXPECT_TRUE(copy.HasCharacterInTexture('a', 0, 0));
}

TEST(Font, DynamicFontsRenderRequestedCharactersIntoTheirAtlas)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    EXPECT_EQ(font.GetTextureWidth(), 256u);
    EXPECT_EQ(font.GetTextureHeight(), 256u);
    // Blocks are the power of two at least eight times the size.
    EXPECT_EQ(font.GetBlockSize(), 128u);
    // The text repeats 'l' and holds a space; 'l' comes first, which is why its cell is expected
    // at the corner below.
    ASSERT_TRUE(RequestFontTestText(font, "lo l"));
    ASSERT_TRUE(font.HasCharacterInTexture('l', 0, 0));
    ASSERT_TRUE(font.HasCharacterInTexture('o', 0, 0));
    EXPECT_FALSE(font.HasCharacterInTexture('x', 0, 0));
    EXPECT_GT(font.GetCharacterWidth('o', 0, 0), 0.0f);
    // Requested again, a present character is not rendered again.
    const int uploads = scope.device->subUploads;
    ASSERT_TRUE(RequestFontTestText(font, "ol"));
    EXPECT_EQ(scope.device->subUploads, uploads);

    // The first cell is at the corner; the next starts one spacing past its width.
    Rectf vertL, uvL, vertO, uvO;
    bool flippedL = true, flippedO = true;
    font.GetCharacterRenderInfo('l', 0, 0, vertL, uvL, flippedL);
    font.GetCharacterRenderInfo('o', 0, 0, vertO, uvO, flippedO);
    EXPECT_FALSE(flippedL);
    EXPECT_FALSE(flippedO);
    const float size = 256.0f;
    // Heights in uv, like those in vert, are negative here, so y + height is the edge nearest row
    // 0. Multiplying by the atlas size of 256 turns uv values into pixels.
    EXPECT_FLOAT_EQ(uvL.x * size, 0.0f);
    EXPECT_FLOAT_EQ((uvL.y + uvL.height) * size, 0.0f);
    EXPECT_FLOAT_EQ(uvL.height * size, vertL.height);
    EXPECT_FLOAT_EQ(uvO.x * size, uvL.width * size + 1.0f);
    EXPECT_FLOAT_EQ((uvO.y + uvO.height) * size, 0.0f);

    // The atlas holds the glyph as FreeType draws it.
    const RecordingFontDevice::Image& atlas = FontTestAtlas(scope, font);
    ASSERT_EQ(atlas.width, 256);
    // The same glyph is rendered again outside the font, with a separate face map but the same
    // size, style, mode and ascent, and must match the atlas byte for byte. Atlas rows are 256
    // bytes apart, while the glyph's own rows are pitch bytes apart, which need not equal its
    // width.
    FontFaceMap faces;
    FT_Face face = FindFaceForCharacter(faces, {"Liberation Sans"},
                                        dynamic_array<PPtr<Font>>(MemoryLabel::TempAlloc), 0, 'o');
    ASSERT_NE(face, nullptr);
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderFaceGlyph(face, 'o', 16, 0, 0, font.GetAscent(), glyph));
    const int x0 = (int)(uvO.x * size);
    for (int row = 0; row < glyph.rows; ++row)
        for (int column = 0; column < glyph.width; ++column)
            ASSERT_EQ(atlas.pixels[(size_t)row * 256 + x0 + column],
                      glyph.pixels[row * glyph.pitch + column]);
    EXPECT_EQ(scope.device->outsideWrites, 0);
}

TEST(Font, SyntheticStylesAndRenderingModes)
{
    TextTestScope scope;
    const dynamic_array<PPtr<Font>> none(MemoryLabel::TempAlloc);
    FontFaceMap faces;
    FT_Face regular = FindFaceForCharacter(faces, {"Liberation Sans"}, none, 0, 'H');
    FT_Face bold = FindFaceForCharacter(faces, {"Liberation Sans"}, none, 1, 'H');
    ASSERT_NE(regular, nullptr);
    // The comparisons below mean something only if a separate bold face was found, so the test
    // stops here when both lookups give the same face.
    ASSERT_NE(bold, regular);
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot be used in a
    // lambda that returns an int.
    auto inkWidth = [](FT_Face face, int style, int mode)
    {
        GlyphBitmap glyph;
        EXPECT_TRUE(RenderFaceGlyph(face, 'H', 32, style, mode, 0.0f, glyph));
        return glyph.width;
    };
    // A face without bold is stretched for it; a bold face is drawn as it is.
    EXPECT_GT(inkWidth(regular, 1, 0), inkWidth(regular, 0, 0));
    EXPECT_EQ(inkWidth(bold, 1, 0), inkWidth(bold, 0, 0));
    // Italic shears: the ink leans over a wider box.
    EXPECT_GT(inkWidth(regular, 2, 0), inkWidth(regular, 0, 0));

    // Mode 2 must give pure black and white. A round letter is a good probe, since its curved
    // edges would show grey levels if they were smoothed.
    GlyphBitmap mono;
    ASSERT_TRUE(RenderFaceGlyph(regular, 'O', 24, 0, 2, 0.0f, mono));
    ASSERT_NE(mono.pixels, nullptr);
    bool onlyFullOrEmpty = true;
    for (int row = 0; row < mono.rows; ++row)
        for (int column = 0; column < mono.width; ++column)
        {
            const uint8_t v = mono.pixels[row * mono.pitch + column];
            onlyFullOrEmpty = onlyFullOrEmpty && (v == 0 || v == 255);
        }
    EXPECT_TRUE(onlyFullOrEmpty);

    LogCapture log;
    // A mode outside the known range must fall back to the flags of mode 0 and leave a message,
    // not fail.
    EXPECT_EQ(FontRenderingModeToLoadFlags(7), FontRenderingModeToLoadFlags(0));
    EXPECT_TRUE(log.Contains("Unknown font rendering mode."));
}

TEST(Font, ControlCharactersNeedNoGlyph)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    const std::vector<uint16_t> controls = {'\n', '\t', 1, 31};
    // The count is taken after the font has been made, so uploads from creating the atlas do not
    // matter. Codes below 32 must succeed while adding neither an upload nor a table entry.
    const int uploads = scope.device->subUploads;
    EXPECT_TRUE(font.RequestCharacters(controls.data(), (int)controls.size(), 0, 0, nullptr, 0));
    EXPECT_EQ(scope.device->subUploads, uploads);
    EXPECT_TRUE(font.GetCharacterRects().empty());
}

// A character that no face has still takes a cell; at the font's own size its table slot has no
// advance, so it counts as missing and is entered again by every request.
TEST(Font, CharactersNoFaceHasTakeACell)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    const std::vector<uint16_t> missing = {0x80};
    for (int request = 1; request <= 2; ++request)
    {
        ASSERT_TRUE(font.RequestCharacters(missing.data(), 1, 0, 0, nullptr, 0));
        EXPECT_EQ(font.GetCharacterRects().size(), (size_t)request);
    }
    // This refers to an element inside the table, so it is read before the requests below, which
    // add an entry and may move the storage.
    const CharacterInfo& entry = font.GetCharacterRects().back();
    EXPECT_FLOAT_EQ(entry.width, 0.0f);
    EXPECT_FLOAT_EQ(entry.vert.width, 0.0f);
    EXPECT_FLOAT_EQ(entry.vert.height, 0.0f);
    // With an override it is found in the override set and entered once.
    for (int request = 0; request < 2; ++request)
        ASSERT_TRUE(font.RequestCharacters(missing.data(), 1, 20, 0, nullptr, 0));
    // Two entries come from the loop at the font's own size and one from size 20, although that
    // size was requested twice as well.
    EXPECT_EQ(font.GetCharacterRects().size(), 3u);
}

namespace
{
// Installed for the life of the object.
struct CountingFontScripts : IFontScripts
{
    // Keeps the scripts that were installed before, so that the destructor can put them back.
    // Objects of this type must therefore be destroyed in the reverse order of their creation, as
    // locals are.
    CountingFontScripts() : previous(SetFontScripts(this)) {}
    ~CountingFontScripts() override { SetFontScripts(previous); }
    void FontTextureRebuilt(Font&) override { ++rebuilds; }
    IFontScripts* previous;
    int rebuilds = 0;
};
} // namespace

// A text mesh refreshed by a rebuild overflows the font again: the scripts hear of it once, after
// the outer rebuild.
TEST(Font, ARebuildInsideARebuildCallsTheScriptsOnce)
{
    TextTestScope scope;
    CountingFontScripts scripts;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 64);
    const std::string alphabet = FontTestAlphabet().substr(0, 40);
    TextMesh* mesh = CreateObjectFromCode<TextMesh>();
    mesh->Reset();
    scope.Adopt(mesh);
    mesh->SetFont(&font);
    // The mesh takes U to Z and a to n. These fit into the empty atlas, so no rebuild has been
    // reported when the next frame begins.
    mesh->SetText(alphabet.substr(20));
    ASSERT_EQ(scripts.rebuilds, 0);
    // The next frame's text evicts the mesh's characters; the refreshed mesh then needs them
    // beside those of this frame, so the font grows in a second, nested rebuild.
    TextTestScope::SetFrame(2);
    ASSERT_TRUE(RequestFontTestText(font, alphabet.substr(0, 20)));
    // The doubled height shows that the nested rebuild took place, and 'A' and 'n' show that both
    // halves of the text survived it. The count of 1 then shows that the inner rebuild was not
    // reported separately.
    EXPECT_EQ(font.GetTextureHeight(), 512u);
    EXPECT_TRUE(font.HasCharacterInTexture('A', 0, 0));
    EXPECT_TRUE(font.HasCharacterInTexture('n', 0, 0));
    EXPECT_EQ(scripts.rebuilds, 1);
}

// An underscore is much wider than it is high, so its cell is stored turned on its side and marked
// as flipped. The test checks the swapped sides first and then every pixel against a freshly
// rendered glyph.
TEST(Font, WideGlyphsAreStoredTransposed)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 24);
    ASSERT_TRUE(RequestFontTestText(font, "_"));
    Rectf vert, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo('_', 0, 0, vert, uv, flipped);
    ASSERT_TRUE(flipped);
    // The quad keeps the glyph's shape; the cell is turned.
    EXPECT_GT(vert.width, -vert.height);
    // The cell is as many pixels wide as the glyph has rows, and as many high as the glyph has
    // columns.
    EXPECT_FLOAT_EQ(uv.width * 256.0f, -vert.height);
    EXPECT_FLOAT_EQ(-uv.height * 256.0f, vert.width);

    FontFaceMap faces;
    FT_Face face = FindFaceForCharacter(faces, {"Liberation Sans"},
                                        dynamic_array<PPtr<Font>>(MemoryLabel::TempAlloc), 0, '_');
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderFaceGlyph(face, '_', 24, 0, 0, font.GetAscent(), glyph));
    const RecordingFontDevice::Image& atlas = FontTestAtlas(scope, font);
    // As an example of the mapping below, a glyph of one row and three columns fills three atlas
    // rows of one pixel: atlas row 0 takes the glyph's column 2, row 1 takes column 1 and row 2
    // takes column 0.
    const int x0 = (int)(uv.x * 256.0f), y0 = (int)((uv.y + uv.height) * 256.0f);
    // new(r, c) = old(rows - 1 - c, width - 1 - r)
    for (int r = 0; r < glyph.width; ++r)
        for (int c = 0; c < glyph.rows; ++c)
            ASSERT_EQ(atlas.pixels[(size_t)(y0 + r) * 256 + x0 + c],
                      glyph.pixels[(glyph.rows - 1 - c) * glyph.pitch + (glyph.width - 1 - r)]);
}

TEST(Font, AFullAtlasEvictsWhatTheFrameDoesNotUseBeforeGrowing)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 64);
    const std::string alphabet = FontTestAlphabet().substr(0, 40);
    // Frame 1 fills most of the atlas.
    ASSERT_TRUE(RequestFontTestText(font, alphabet.substr(0, 20)));
    ASSERT_EQ(font.GetTextureHeight(), 256u);
    // Frame 2 uses other characters that do not fit beside them: the old ones go, the size stays.
    TextTestScope::SetFrame(2);
    // The frame number has to change before this request: it is what turns A to T into characters
    // that the current frame does not use, and so lets them be evicted.
    ASSERT_TRUE(RequestFontTestText(font, alphabet.substr(20)));
    EXPECT_EQ(font.GetTextureWidth(), 256u);
    EXPECT_EQ(font.GetTextureHeight(), 256u);
    EXPECT_FALSE(font.HasCharacterInTexture('A', 0, 0));
    EXPECT_TRUE(font.HasCharacterInTexture('n', 0, 0));
    // Frame 3 needs everything at once: eviction is not enough, the atlas grows.
    TextTestScope::SetFrame(3);
    // All 40 characters now count as used in one frame, so none can be dropped. The height doubles
    // to 512 while the width stays at 256.
    ASSERT_TRUE(RequestFontTestText(font, alphabet));
    EXPECT_EQ(font.GetTextureWidth(), 256u);
    EXPECT_EQ(font.GetTextureHeight(), 512u);
    for (char c : alphabet)
        EXPECT_TRUE(font.HasCharacterInTexture((unsigned)c, 0, 0)) << c;
    EXPECT_EQ(scope.device->outsideWrites, 0);
}

TEST(Font, AtlasSizeLimitFailsWithItsErrorAndStaysUsable)
{
    // The atlas starts at 256 by 256, which is also the limit given here, so it has no room to
    // grow and eviction is all that remains.
    TextTestScope scope(256);
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 64);
    CachedTextLayout* entry = nullptr;
    {
        const std::vector<uint16_t> text = FontTestText("ab");
        TextLayoutKey key;
        key.text = text.data();
        key.length = (int)text.size();
        key.font = &font;
        // The key points into the local text, which must stay alive during the call. The returned
        // entry is checked for null and nothing more; it must not be used after the failing
        // request below, which empties the cache.
        entry = TextLayoutCache::Get(key);
    }
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(TextLayoutCache::GetCount(), 1);
    {
        LogCapture log;
        // All 62 characters are needed in the same frame at size 64, so evicting older ones cannot
        // help and the request has to report failure.
        EXPECT_FALSE(RequestFontTestText(font, FontTestAlphabet()));
        EXPECT_TRUE(
            log.Contains("Failed to generate dynamic font texture, because all the needed characters do not "
                         "fit onto a single texture. Try using less text or a smaller font size."));
    }
    // Layouts made from the emptied table are gone.
    EXPECT_EQ(TextLayoutCache::GetCount(), 0);
    EXPECT_EQ(font.GetTextureWidth(), 256u);
    EXPECT_EQ(font.GetTextureHeight(), 256u);
    // What fits is drawn again into a texture of the recorded size.
    TextTestScope::SetFrame(2);
    EXPECT_TRUE(RequestFontTestText(font, "Hi"));
    EXPECT_TRUE(font.HasCharacterInTexture('H', 0, 0));
    Texture2D* texture = static_cast<Texture2D*>(font.GetTexture().Dereference());
    EXPECT_EQ(texture->GetDataWidth(), 256);
    EXPECT_EQ(scope.device->outsideWrites, 0);
}

TEST(Font, ThroughImageModeWritesPixelsAndUploadsWhole)
{
    // The second argument selects the mode in which glyphs are written into the texture's own
    // pixels and the whole texture is uploaded, instead of a part for each glyph.
    TextTestScope scope(4096, true);
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    const int wholeBefore = scope.device->wholeUploads;
    ASSERT_TRUE(RequestFontTestText(font, "W"));
    EXPECT_EQ(scope.device->subUploads, 0);
    EXPECT_GT(scope.device->wholeUploads, wholeBefore);
    Texture2D* texture = static_cast<Texture2D*>(font.GetTexture().Dereference());
    ASSERT_TRUE(texture->HasPixels());
    // Counting the inked bytes keeps the final comparison meaningful, since two blank images would
    // also be equal.
    int inked = 0;
    for (int i = 0; i < 256 * 256; ++i)
        inked += texture->GetRawImageData()[i] != 0;
    EXPECT_GT(inked, 20);
    EXPECT_EQ(FontTestAtlas(scope, font).pixels,
              std::vector<uint8_t>(texture->GetRawImageData(), texture->GetRawImageData() + 256 * 256));
}

TEST(Font, ChangedNamesRebuildAndDropCachedLayouts)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    const std::vector<uint16_t> text = FontTestText("abc");
    TextLayoutKey key;
    key.text = text.data();
    key.length = 3;
    key.font = &font;
    // Building the layout also makes the font render the characters, so 'a' is present below
    // without a direct request.
    TextLayoutCache::Get(key);
    ASSERT_EQ(TextLayoutCache::GetCount(), 1);
    ASSERT_TRUE(font.HasCharacterInTexture('a', 0, 0));
    // New names can lead to other faces, so the glyphs drawn so far and the layouts measured from
    // them must both go.
    font.SetFontNames({"DejaVu Sans"});
    EXPECT_EQ(TextLayoutCache::GetCount(), 0);
    EXPECT_FALSE(font.HasCharacterInTexture('a', 0, 0));
}

TEST(Font, EmbeddedFontDataIsFoundUnderItsFamily)
{
    TextTestScope scope;
    // The folders are replaced before the font map is reset and before any font is made, so no
    // installed font can satisfy the request and the face has to come from the embedded file.
    SetSystemFontFolders({"/nonexistent-folder"});
    ResetOSFontMap();
    Font& font = scope.MakeDynamicFont({"Nothing Installed"}, 16,
                                       std::string(kTestLiberationFolder) + "/LiberationSans-Bold.ttf");
    // The family name read from the file now comes first, ahead of the requested name that nothing
    // provides.
    EXPECT_EQ(font.GetFontNames().front(), "Liberation Sans");
    // The bold face also serves regular requests, synthesising nothing.
    ASSERT_TRUE(RequestFontTestText(font, "Q"));
    EXPECT_TRUE(font.HasCharacterInTexture('Q', 0, 0));
    LogCapture log;
    // The dynamic convert-case value makes loading treat the stored bytes as a font file. These
    // ten bytes are not one, so FinishLoading must report that and carry on.
    Font& broken = scope.MakeStaticFont(Font::kDynamicConvertCase);
    const std::string notAFont = "not a font";
    broken.SetName("Broken");
    broken.GetFontDataForWriting().assign(notAFont.begin(), notAFont.end());
    broken.FinishLoading(kFinishLoadingFromCode);
    // Stops the test if the message is absent; otherwise the loop below could find no matching
    // entry and pass without checking anything.
    ASSERT_TRUE(log.Contains("Failed to load font from memory"));
    // The entry names the font through its object.
    for (const LogCapture::Entry& entry : log.Entries())
    {
        if (entry.message == "Failed to load font from memory")
        {
            EXPECT_EQ(entry.instanceID, broken.GetInstanceID());
        }
    }
    EXPECT_TRUE(log.Contains("Font does not contain font names!"));
}
