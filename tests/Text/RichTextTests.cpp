/*
 * Feeds short marked-up strings to ParseRichText and checks the change records it returns. A
 * helper widens the text, parses it and hands back the record array, which the tests read by
 * index. A well-formed tag pair gives two records in text order, the opening one first. Unbalanced
 * or unknown tags give no records at all, while a bad value inside a good tag keeps the pair and
 * takes a default.
 */
#include "Runtime/Text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct RichTextExpected
{
    // Positions and lengths count text units, brackets included, so "<b>" is 3 long.
    int start, length, flags;
};

dynamic_array<TextFormatChange> ParseRichTextString(const std::string& text, float scale = 1.0f)
{
    // Widens one char to one unit, so the helper suits ASCII text, where indices in the literal
    // and in the records agree.
    const std::vector<uint16_t> units(text.begin(), text.end());
    dynamic_array<TextFormatChange> out(MemoryLabel::TempAlloc);
    ParseRichText(units.data(), (int)units.size(), scale, out);
    return out;
}
} // namespace

TEST(RichText, TagRecordsAndNesting)
{
    struct Row
    {
        const char* name;
        const char* text;
        std::vector<RichTextExpected> records;
    };
    // A closing record carries 0x8000 on top of the flag it ends: in "<b>x</b>" the opening is at
    // 0 with flag 1 and the closing at 4 with 0x8001. Nested tags close from the inside out, so
    // italic's 0x8002 comes before bold's 0x8001.
    const Row rows[] = {
        {"bold", "<b>x</b>", {{0, 3, 1}, {4, 4, 0x8001}}},
        {"nested", "<b><i>x</i></b>", {{0, 3, 1}, {3, 3, 2}, {7, 4, 0x8002}, {11, 4, 0x8001}}},
        {"upper-case names", "<B>x</B>", {{0, 3, 1}, {4, 4, 0x8001}}},
        {"never closed", "<b>x", {}},
        {"crossed", "<b><i>x</b></i>", {}},
        {"closing without opening", "x</b>", {}},
        {"longer names are not tags", "<bold>x</bold>", {}},
        {"a name with letters after it is not a tag", "<sizex=3>", {}},
        {"a bold tag ends at its equals sign", "<b=1>x</b>", {{0, 3, 1}, {6, 4, 0x8001}}},
        {"a lone < at the end", "x<", {}},
        {"a name running into the end", "<b", {}},
        {"coordinate names as tags unbalance the text", "<x>a</x>", {}},
        {"a quad closes itself", "<quad>", {{0, 6, 32}, {0, 0, 0x8020}}},
        {"plain text", "no tags here", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const dynamic_array<TextFormatChange> changes = ParseRichTextString(row.text);
        // Stops here on a different count, because the loop below indexes both lists together.
        ASSERT_EQ(changes.size(), row.records.size());
        for (size_t i = 0; i < changes.size(); ++i)
        {
            EXPECT_EQ(changes[i].start, row.records[i].start) << i;
            EXPECT_EQ(changes[i].length, row.records[i].length) << i;
            EXPECT_EQ(changes[i].flags, row.records[i].flags) << i;
        }
    }
}

TEST(RichText, ColourValues)
{
    struct Row
    {
        const char* name;
        const char* value;
        ColorRGBA32 expected;
    };
    // Short forms double each digit, so "#f008" becomes ff 00 00 88, and "#ff00" ends with alpha
    // 0. Five digits match no form and give opaque white, as do unknown names and bad digits.
    const Row rows[] = {
        {"short hex", "#f00", {255, 0, 0, 255}},
        {"short hex with alpha", "#f008", {255, 0, 0, 0x88}},
        {"long hex with alpha", "#ff0000ff", {255, 0, 0, 255}},
        {"mixed-case hex", "#12AbCd", {0x12, 0xab, 0xcd, 255}},
        {"a name in any case", "RED", {255, 0, 0, 255}},
        {"the truncated-looking light blue", "lightblue", {173, 216, 230, 255}},
        {"dark blue", "darkblue", {0, 0, 160, 255}},
        {"an unknown name", "reddish", {255, 255, 255, 255}},
        {"four digits double to eight", "#ff00", {255, 255, 0, 0}},
        {"another wrong hex length", "#ff000", {255, 255, 255, 255}},
        {"bad hex digits", "#gg0000", {255, 255, 255, 255}},
        {"apostrophes", "'navy'", {0, 0, 128, 255}},
        {"double quotes", "\"teal\"", {0, 128, 128, 255}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const dynamic_array<TextFormatChange> changes =
            ParseRichTextString(std::string("<color=") + row.value + ">x</color>");
        // Even a value that can't be read leaves both records in place, so the text between the
        // tags still has its colour set, to white.
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].flags, kFormatColor);
        EXPECT_EQ(changes[0].color, row.expected);
    }
}

TEST(RichText, SizesMaterialsAndQuads)
{
    // The scale multiplies the tag's size: 20 x 0.5 = 10.
    dynamic_array<TextFormatChange> changes = ParseRichTextString("<size=20>x</size>", 0.5f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].size, 10);
    EXPECT_EQ(changes[0].length, 9);

    // Sizes out of all reason saturate instead of overflowing.
    changes = ParseRichTextString("<size=99999999999999999999>x</size>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].size, kRichTextMaxValue);
    // A size without digits reads as 0, and the tag still counts.
    changes = ParseRichTextString("<size=abc>x</size>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].size, 0);

    changes = ParseRichTextString("<material=3>x</material>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].material, 3);
    EXPECT_EQ(changes[0].flags, kFormatMaterial);

    // Flags 48 are 32 for the quad plus 16 for the material. The scale of 0.5 leaves the
    // coordinates alone: width stays 0.5 and height 1.
    changes = ParseRichTextString("<quad material=2 x=0.5 y=0 width=0.5 height=1>", 0.5f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].flags, 48);
    EXPECT_EQ(changes[0].material, 2);
    EXPECT_FLOAT_EQ(changes[0].imageX, 0.5f);
    EXPECT_FLOAT_EQ(changes[0].imageY, 0.0f);
    EXPECT_FLOAT_EQ(changes[0].imageWidth, 0.5f);
    EXPECT_FLOAT_EQ(changes[0].imageHeight, 1.0f);
    // A quad has no closing tag in the text, so its second record has length 0 and repeats the
    // flags with 0x8000 added.
    EXPECT_EQ(changes[1].length, 0);
    EXPECT_EQ(changes[1].flags, 0x8030);

    // Unlike the size tag above, a quad's size ignores the scale: 20 stays 20.
    changes = ParseRichTextString("<quad size=20>", 0.5f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].size, 20);
    EXPECT_EQ(changes[0].flags, 32 | 8);
}
