/*
 * Pins the exact results of the string helpers: formatting, comparing, lowering case and
 * converting numbers and bytes. Most tests walk a table of rows and name the row in a trace, so a
 * failure says which input broke. Two families of comparison are covered apart from each other:
 * the C-string one, which can fold ASCII capitals, and the engine-string one, which knows its
 * lengths. The tests share no state and may run in any order.
 */
#include "Runtime/Core/Strings/EngineStringCompare.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Core/Strings/StringConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
TEST(FormatString, FormatsAndCutsAtTheBuffer)
{
    EXPECT_EQ(FormatString("%s=%d (%.2f)", "x", -3, 0.5), "x=-3 (0.50)");
    // 10239 characters is the longest result that comes back whole. A longer one is cut without an
    // error: of 20000 characters the first 10239 remain.
    const std::string fits(10239, 'a');
    EXPECT_EQ(FormatString("%s", fits.c_str()), fits);
    const std::string longer(20000, 'b');
    const std::string cut = FormatString("%s", longer.c_str());
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(cut, longer.substr(0, 10239));
}

TEST(StringCompare, FoldsOnlyAsciiCapitals)
{
    struct Row
    {
        const char* name;
        const char* a;
        const char* b;
        int sign; // of CompareStringNoCase
    };
    const Row rows[] = {
        {"equal", "batchmode", "batchmode", 0},
        {"ascii capitals fold", "BatchMode", "batchmode", 0},
        {"accented capital and small differ", "\xC3\x9C", "\xC3\xBC", -1}, // U+00DC vs U+00FC
        {"prefix is smaller", "batch", "batchmode", -1},
        {"brackets are not letters", "[", "{", -1}, // 0x5B vs 0x7B: no folding outside A-Z
        {"at sign is not a letter", "@", "`", -1},  // 0x40 vs 0x60
        {"later byte decides", "abD", "abc", 1},
        {"high bytes compare unsigned", "\xFF", "a", 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const int result = CompareStringNoCase(row.a, row.b);
        // Reduces the result to -1, 0 or 1, since the table promises only a sign: a result of 5
        // gives 1 - 0 = 1.
        EXPECT_EQ((result > 0) - (result < 0), row.sign);
    }
    // Here the value itself counts: the difference of the folded bytes, 97 - 98 = -1. Without
    // folding it would be 65 - 98 = -33.
    EXPECT_EQ(CompareStringNoCase("A", "b"), 'a' - 'b');
    EXPECT_NE(CompareString("A", "a"), 0);
    EXPECT_EQ(CompareString("same", "same"), 0);
    EXPECT_TRUE(BeginsWith("level12", "level"));
    // A text shorter than the prefix is no match, even though all its bytes agree.
    EXPECT_FALSE(BeginsWith("lev", "level"));
}

TEST(StringCompare, ToLowerChangesOnlyAsciiCapitals)
{
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, the
    // "c" of "code" would join \xAF.
    const std::string original = "Data/\xC3\x9Cn\xC3\xAF"
                                 "code.TXT";
    EXPECT_EQ(ToLower(original), "data/\xC3\x9Cn\xC3\xAF"
                                 "code.txt");
    EXPECT_EQ(original, "Data/\xC3\x9Cn\xC3\xAF"
                        "code.TXT");
    // These four characters sit directly outside the ranges A-Z and a-z, so a range check off by
    // one would change one of them.
    EXPECT_EQ(ToLower("@[`{AZ"), "@[`{az");
}

TEST(StringConversion, NumbersAndHex)
{
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(StringToInt("42abc"), 42);
    EXPECT_EQ(StringToInt("  -7"), -7);
    EXPECT_EQ(StringToInt("none"), 0);
    EXPECT_EQ(StringToInt(nullptr), 0);
    // A value past the int range is held at its end, not wrapped.
    EXPECT_EQ(StringToInt("99999999999"), 2147483647);
    EXPECT_EQ(StringToInt("-99999999999"), -2147483647 - 1);

    struct Row
    {
        const char* text;
        float value;
        int length;
    };
    // The length is the count of characters used. "1e5" stops at the "e" and gives 1 with length
    // 1, so exponents are not read; a sign counts, as in "+3" with length 2.
    const Row rows[] = {{"12.5", 12.5f, 4}, {"-0.25x", -0.25f, 5}, {"+3", 3.0f, 2},
                        {"1e5", 1.0f, 1},   {".5", 0.5f, 2},       {"abc", 0.0f, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // Starts at a value no row expects, so the length must be written even when nothing was
        // parsed, as for "abc".
        int length = -1;
        EXPECT_FLOAT_EQ(StringToFloat(row.text, &length), row.value);
        EXPECT_EQ(length, row.length);
    }

    const unsigned char bytes[] = {0x00, 0x7f, 0xa5, 0xff};
    EXPECT_EQ(BytesToHexString(bytes, 4), "007fa5ff");
    unsigned char back[4] = {};
    EXPECT_TRUE(HexStringToBytes("007fa5ff", 4, back));
    EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
    unsigned char partial[2] = {0x11, 0x22};
    // Pairs are stored as they are read: "ff" reaches the first byte before "XY" fails, and the
    // second byte keeps its old 0x22. A caller must not expect an untouched buffer after a
    // failure.
    EXPECT_FALSE(HexStringToBytes("ffXY", 2, partial));
    EXPECT_EQ(partial[0], 0xff);
    EXPECT_EQ(partial[1], 0x22);
    EXPECT_FALSE(HexStringToBytes("f", 1, partial)); // stops at the terminator

    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
    EXPECT_EQ(AppendCString("ab", ""), "ab");
}
} // namespace

TEST(EngineStringCompare, ComparesBytesThenLength)
{
    struct Row
    {
        const char* name;
        std::string a, b;
        int sign;
        bool equal;
    };
    // The last row is why sign and equality are separate columns. Both strings are four bytes long
    // and share "ab" and a zero; ordering reads on and finds x below y, while equality ends at the
    // zero and answers true. An ordering of 0 is therefore not the same test as equality.
    const Row rows[] = {
        {"a prefix is less", "ab", "abc", -1, false},
        {"a longer string is greater", "abc", "ab", 1, false},
        {"the first differing byte decides", "abd", "abc", 1, false},
        {"equal", "abc", "abc", 0, true},
        {"empty strings", "", "", 0, true},
        {"bytes above 127 are greater", std::string("a\xF0"), "ab", 1, false},
        {"bytes after a shared zero do not count for equality", std::string("ab\0x", 4),
         std::string("ab\0y", 4), -1, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const int result = CompareEngineStrings(row.a, row.b);
        EXPECT_EQ((result > 0) - (result < 0), row.sign);
        EXPECT_EQ(EngineStringsEqual(row.a, row.b), row.equal);
    }
    EXPECT_EQ(CompareEngineStrings("ab", "abc"), -1);
    EXPECT_EQ(CompareEngineStrings("abc", "ab"), 1);
    EXPECT_TRUE(EngineStringLess()("ab", "abc"));
}
