/*
 * Checks which units a UTF16String holds and whether it owns their storage, after converting
 * UTF-8, borrowing and copying. Contents are compared as vectors, apart from the pointers that
 * show ownership.
 */
#include "Runtime/IMGUI/UTF16String.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint16_t> Units(const UTF16String& text)
{
    return std::vector<uint16_t>(text.GetText(), text.GetText() + text.GetLength());
}
} // namespace

TEST(UTF16String, FromUTF8)
{
    // The bytes f0 9f 98 80 encode U+1F600. Less 0x10000 that is 0xf600, whose upper ten bits 0x3d
    // give 0xd83d and lower ten 0x200 give 0xde00.
    struct Row
    {
        const char* name;
        const char* utf8;
        std::vector<uint16_t> units;
    } rows[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two-byte", "\xc3\xa9", {0xe9}},
        {"outside the basic plane", "\xf0\x9f\x98\x80", {0xd83d, 0xde00}},
        {"empty", "", {}},
        {"null", nullptr, {}},
        {"illegal", "\xff\xfe", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const UTF16String text(row.utf8);
        EXPECT_EQ(Units(text), row.units);
        // An empty text holds no storage.
        EXPECT_EQ(text.OwnsText(), !row.units.empty());
        EXPECT_EQ(text.GetText() == nullptr, row.units.empty());
    }
}

TEST(UTF16String, CopiesOwnAndBorrowsDoNot)
{
    const uint16_t managed[] = {'h', 'i'};
    UTF16String borrowed;
    borrowed.Borrow(managed, 2);
    EXPECT_FALSE(borrowed.OwnsText());
    EXPECT_EQ(borrowed.GetText(), managed);

    UTF16String copy(borrowed);
    EXPECT_TRUE(copy.OwnsText());
    EXPECT_NE(copy.GetText(), managed);
    EXPECT_TRUE(copy.Equals(borrowed));

    // Starts with text of its own, so each assignment has to replace what is already held.
    UTF16String assigned("other");
    assigned = borrowed;
    EXPECT_EQ(Units(assigned), (std::vector<uint16_t>{'h', 'i'}));
    assigned = UTF16String();
    EXPECT_EQ(assigned.GetText(), nullptr);
    EXPECT_FALSE(assigned.OwnsText());

    // Copying a borrowed string onto itself keeps the text as an own copy.
    borrowed.CopyFrom(borrowed);
    EXPECT_TRUE(borrowed.OwnsText());
    EXPECT_EQ(Units(borrowed), (std::vector<uint16_t>{'h', 'i'}));
    // A null pointer outweighs the length of 3, and the text owned until now is dropped.
    borrowed.Borrow(nullptr, 3);
    EXPECT_TRUE(borrowed.IsEmpty());
}
