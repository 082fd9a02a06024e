/*
 * Checks the conversion between UTF-8 and managed strings in both directions, and the UTF-8
 * validator. Most tests loop over a table, convert each row and compare the bytes, with
 * SCOPED_TRACE naming the row that failed. Managed strings come from NewScriptingStringUtf8 or,
 * where they need units that a UTF-8 C string cannot carry, directly from UTF-16 units.
 */
#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

TEST(ScriptingStrings, RoundTripKeepsTheText)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    // The last row has its only non-ASCII character after 300 ASCII ones, so a check that gave up
    // early would miss it.
    const Case cases[] = {
        {"empty", ""},
        {"256 ASCII characters (copied directly)", std::string(256, 'a')},
        {"257 ASCII characters (runtime conversion)", std::string(257, 'b')},
        {"short non-ASCII", "a\xC3\xA9z"},
        {"characters outside the basic plane", "\xF0\x9F\x98\x80 \xE4\xB8\x96"},
        {"long non-ASCII", std::string(300, 'c') + "\xC3\xA9"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Passed as a C string, so a row containing a zero byte would be cut there and fail the
        // comparison.
        MonoString* managed = NewScriptingStringUtf8(row.text.c_str());
        ASSERT_NE(managed, nullptr);
        EXPECT_EQ(ConvertScriptingStringToUtf8(managed), row.text);
    }
}

// Short strings are checked and copied several units at a time: one non-ASCII unit anywhere,
// in a full group or in the remainder, still sends the string to the full conversion.
TEST(ScriptingStrings, ShortStringsWithOneNonAsciiUnitAnywhereKeepIt)
{
    struct Unit
    {
        mono_unichar2 value;
        const char* utf8;
    };
    // 0x7F is the last one-byte character, 0x80 the first that takes two, and 0x4E16 takes three.
    // The low byte of 0x100 is zero, so a check of low bytes alone would take it for ASCII.
    const Unit units[] = {{0x7F, "\x7F"},
                          {0x80, "\xC2\x80"},
                          {0xE9, "\xC3\xA9"},
                          {0x100, "\xC4\x80"},
                          {0x4E16, "\xE4\xB8\x96"}};
    for (int length = 1; length <= 11; ++length)
        for (int at = 0; at < length; ++at)
            for (const Unit& unit : units)
            {
                SCOPED_TRACE(testing::Message() << "length " << length << ", unit " << std::hex << unit.value
                                                << " at " << std::dec << at);
                std::vector<mono_unichar2> text(length, 'q');
                text[at] = unit.value;
                // For length 3 and position 1 this is one q, the UTF-8 bytes of the unit, and one
                // q.
                const std::string expected =
                    std::string(at, 'q') + unit.utf8 + std::string(length - at - 1, 'q');
                EXPECT_EQ(ConvertScriptingStringToUtf8(
                              mono_string_new_utf16(mono_domain_get(), text.data(), length)),
                          expected);
            }
}

TEST(ScriptingStrings, TextTheRuntimeRejectsBecomesTheEmptyString)
{
    // In turn a byte that UTF-8 does not use, an overlong zero, an encoded surrogate and a lead
    // byte without its continuation. The valid "ab" before the first is not kept: the whole text
    // is given up, yet the result is a string and not null.
    for (const char* bytes : {"ab\xFF", "\xC0\x80", "\xED\xA0\x80", "\xC3"})
    {
        SCOPED_TRACE(bytes);
        MonoString* managed = NewScriptingStringUtf8(bytes);
        ASSERT_NE(managed, nullptr);
        EXPECT_EQ(mono_string_length(managed), 0);
    }
    EXPECT_EQ(ConvertScriptingStringToUtf8(nullptr), "");
    EXPECT_EQ(mono_string_length(NewScriptingStringUtf8(nullptr)), 0);
}

TEST(ScriptingStrings, UnpairedSurrogatesAndZeroUnitsKeepTheRest)
{
    // 0xD800 has no low surrogate after it, so it becomes U+FFFD, the bytes EF BF BD. The expected
    // literal is split before the b, which would otherwise be read as another hex digit of the
    // escape.
    const mono_unichar2 lone[] = {'a', 0xD800, 'b'};
    EXPECT_EQ(ConvertScriptingStringToUtf8(mono_string_new_utf16(mono_domain_get(), lone, 3)), "a\xEF\xBF\xBD"
                                                                                               "b");
    // Two bytes for 0xE9 and one each for the zero and the x make four. The length is spelled out
    // because a plain literal would end at the zero.
    const mono_unichar2 withZero[] = {0xE9, 0, 'x'};
    EXPECT_EQ(ConvertScriptingStringToUtf8(mono_string_new_utf16(mono_domain_get(), withZero, 3)),
              std::string("\xC3\xA9\0x", 4));
}

TEST(ScriptingStrings, Utf8Validation)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // E0 80 AF spells a slash in three bytes instead of one, and F4 90 80 80 would be U+110000,
    // the first value past the range. A zero byte counts as valid text, so the length has to come
    // from the string and not from a terminator.
    const Case cases[] = {
        {"ASCII with DEL", "abc\x7F", true},
        {"two, three and four byte forms", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"zero byte", std::string("a\0b", 3), true},
        {"stray 0xFF", "a\xFF", false},
        {"overlong zero", "\xC0\x80", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"truncated", "\xE2\x82", false},
        {"continuation without lead", "\x80", false},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsValidUtf8(row.bytes), row.valid);
    }
}
