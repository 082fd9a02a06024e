/*
 * Compares two MurmurHash functions with fixed results and checks GUID text and generation. The
 * expected hashes pin exact output, so a change in mixing, seeding or tail handling shows up as a
 * mismatch. Text order is checked against a known GUID, generated ones only by their fixed bits,
 * their format and being different.
 */
#include "Runtime/Core/Strings/GUID.h"
#include "Runtime/Core/Strings/MurmurHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Vectors computed with a direct transcription of the published algorithms.
TEST(MurmurHash, Hash2AKnownVectors)
{
    struct Row
    {
        const char* text;
        uint32_t seed;
        uint32_t expected;
    };
    const Row rows[] = {
        {"", 0, 0x0},
        {"", 0x9747b28c, 0xe37c4f59},
        {"a", 0, 0x0803888b},
        {"ab", 0x9747b28c, 0x2c0e0366},
        {"abc", 1, 0x2ba6d08e},
        {"abcd", 0, 0x5c193c47},
        {"Hello, world!", 0x9747b28c, 0x182ff3e5},
        {"The quick brown fox jumps over the lazy dog", 0, 0x53e1b5e5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ComputeMurmurHash2(row.text, std::strlen(row.text), row.seed), row.expected);
    }
}

TEST(MurmurHash, Hash64AKnownVectors)
{
    struct Row
    {
        const char* name;
        // A std::string with an explicit length, because the cell coordinates contain zero bytes;
        // strlen would stop after the first byte.
        std::string bytes;
        uint64_t seed;
        uint64_t expected;
    };
    // Lengths of 0, 1, 7, 8, 12, 13 and 43 bytes cover input with and without full 8-byte blocks
    // and with and without a tail.
    const Row rows[] = {
        {"empty", "", 0, 0x0},
        {"one byte", "a", 0, 0x071717d2d36b6b11ull},
        {"seven bytes", "abcdefg", 0xdeadbeef186726feull, 0x5e2502b839e939deull},
        {"one block", "abcdefgh", 0, 0xafdb0257ff41aa98ull},
        {"block and tail", "Hello, world!", 0x1234, 0x651e6d7edb16925dull},
        {"three cell coordinates", std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0", 12), 0xdeadbeef186726feull,
         0xe8b38735b0b6f9ecull},
        {"long", "The quick brown fox jumps over the lazy dog", 0, 0x5589ca33042a861bull},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComputeMurmurHash64A(row.bytes.data(), row.bytes.size(), row.seed), row.expected);
    }
}

TEST(MurmurHash, ReadsUnalignedInput)
{
    // The aligned buffer makes buffer + 1 misaligned for certain; the x is only filler.
    alignas(8) char buffer[32] = "xThe quick brown fox";
    EXPECT_EQ(ComputeMurmurHash2(buffer + 1, 4, 0), ComputeMurmurHash2("The ", 4, 0));
    EXPECT_EQ(ComputeMurmurHash64A(buffer + 1, 9, 0), ComputeMurmurHash64A("The quick", 9, 0));
}

TEST(GUID, TextHasLowestNibbleFirst)
{
    // The last word, 0xf, becomes f0000000: its lowest digit is written first and the zeros
    // follow.
    const GUID guid{{0x12345678u, 0x0u, 0xfedcba98u, 0x0000000fu}};
    EXPECT_EQ(GUIDToString(guid), "87654321"
                                  "00000000"
                                  "89abcdef"
                                  "f0000000");
}

TEST(GUID, GeneratedGUIDsAreRandomVersion4)
{
    unsigned char first[16];
    unsigned char second[16];
    ASSERT_TRUE(GenerateGUID(first));
    ASSERT_TRUE(GenerateGUID(second));
    EXPECT_NE(std::memcmp(first, second, 16), 0);
    // Byte 6 carries version 4 in its high nibble; byte 8 starts with the bits 10, the standard
    // UUID variant.
    EXPECT_EQ(first[6] >> 4, 4);
    EXPECT_EQ(first[8] & 0xC0, 0x80);
    const std::string text = GUIDToString(GenerateGUID());
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
}
} // namespace
