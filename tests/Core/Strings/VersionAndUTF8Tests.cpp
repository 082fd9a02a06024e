/*
 * Checks version packing, UTF-8 to UTF-16 conversion and the monotonic clock. The conversion is
 * tested at two levels: the raw call through a helper that supplies the buffer, and the wrapper
 * that sizes a dynamic array itself. Version numbers are compared as packed integers, so the
 * layout must keep their order.
 */
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/Core/Strings/VersionNumber.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
TEST(VersionNumber, ParsesAndPacks)
{
    struct Row
    {
        const char* text;
        uint32_t expected;
    };
    // Decimal digits are stored as hex digits: "12.3.4a567" gives 12, 3, 4, then 4 for "a", then
    // 567. The letters d, a, b and f become 2, 4, 6 and 8, an unknown one 0. Without a letter the
    // version counts as "f" with number 0, and 1234 is cut to its first three digits.
    const Row rows[] = {
        {"4.5.2f1", 0x04528001u},    {"4.5", 0x04508000u},     {"4.5.2b12", 0x04526012u},
        {"1.6.0", 0x01608000u},      {"4.5.4f1", 0x04548001u}, {"12.3.4a567", 0x12344567u},
        {"4.5.2d1234", 0x04522123u}, {"4.5.2x1", 0x04520001u}, {"4.", 0x04008000u},
        {"4.5.", 0x04508000u},       {"4", 0x04008000u},       {"", 0u},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseVersionString(row.text), row.expected);
    }
    EXPECT_EQ(ParseVersionString(nullptr), 0u);
    EXPECT_EQ(PackVersionNumber(4, 5, 2, 'f', 1), 0x04528001u);
    // Packed numbers order like the versions.
    EXPECT_LT(ParseVersionString("4.5.2b12"), ParseVersionString("4.5.2f1"));
    EXPECT_LT(ParseVersionString("4.5.4f1"), ParseVersionString("10.0.0a1"));
}

struct Conversion
{
    bool ok;
    std::vector<uint16_t> units;
};

Conversion Convert(const char* bytes, int length)
{
    // No UTF-8 byte yields more than one unit, so the byte length is enough room; the extra unit
    // keeps the buffer from being empty at length 0.
    std::vector<uint16_t> output(size_t(length) + 1, 0xAAAA);
    // If the conversion left this at -1, the resize below would throw, so a count is required on
    // failure too.
    int produced = -1;
    const bool ok = ConvertUTF8ToUTF16(bytes, length, output.data(), &produced);
    output.resize(size_t(produced));
    return Conversion{ok, output};
}

TEST(UTF8, ConvertsToUTF16)
{
    struct Row
    {
        const char* name;
        const char* bytes;
        int length;
        bool ok;
        std::vector<uint16_t> units;
    };
    // The pair is U+1F600: less 0x10000 it is 0xF600, whose upper ten bits give 0xD83D and lower
    // ten 0xDE00. A sequence cut off by the end is dropped and still succeeds, while a malformed
    // one fails with no units, even after a valid "a".
    const Row rows[] = {
        {"ascii", "Hi", 2, true, {'H', 'i'}},
        {"two-byte", "\xC3\xBC", 2, true, {0x00FC}},
        {"supplementary plane as a pair", "\xF0\x9F\x98\x80", 4, true, {0xD83D, 0xDE00}},
        {"encoded surrogate is illegal", "\xED\xA0\x80", 3, false, {}},
        {"lone lead byte at the end", "ab\xC3", 3, true, {'a', 'b'}},
        {"stray continuation byte", "a\x80", 2, false, {}},
        {"overlong two-byte", "\xC0\xAF", 2, false, {}},
        {"overlong three-byte", "\xE0\x80\xAF", 3, false, {}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4, false, {}},
        {"five-byte form", "\xF8\x88\x80\x80\x80", 5, false, {}},
        {"bad continuation", "\xE2\x28\xA1", 3, false, {}},
        {"empty", "", 0, true, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Conversion result = Convert(row.bytes, row.length);
        EXPECT_EQ(result.ok, row.ok);
        EXPECT_EQ(result.units, row.units);
    }
}

TEST(UTF8, StringToArrayResizesToTheUnits)
{
    dynamic_array<uint16_t> units;
    UTF8ToUTF16("a\xF0\x9F\x98\x80\xC3\xBC", units);
    EXPECT_EQ(std::vector<uint16_t>(units.begin(), units.end()),
              (std::vector<uint16_t>{'a', 0xD83D, 0xDE00, 0xFC}));
    // The array still holds four units from the call above; a failure must clear those as well as
    // the valid "ok".
    UTF8ToUTF16("ok\xED\xA0\x80", units);
    EXPECT_TRUE(units.empty());
}

TEST(AbsoluteTime, MonotonicNanoseconds)
{
    const uint64_t first = GetAbsoluteTime();
    const uint64_t second = GetAbsoluteTime();
    EXPECT_LE(first, second);
    EXPECT_EQ(AbsoluteTimeToNanoseconds(123456789ull), 123456789ull);
}
} // namespace
