#include "Runtime/Shaders/FastPropertyName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <zlib.h>

TEST(FastPropertyName, BuiltInNamesCarryTheirTags)
{
    struct Row
    {
        const char* name;
        uint32_t id;
        const char* printed; // what GetName gives back
    };
    const Row rows[] = {
        {"_Time", 0x4000003Fu, "_Time"},
        {"glstate_light2_position", 0x4000000Au, "vorna_LightPosition2"},
        {"_ProjectionParams", 0x40000024u, "_ProjectionParams"},
        {"vorna_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"glstate_matrix_projection", 0x80000001u, "glstate_matrix_projection"},
        {"white", 0xC0000000u, "white"},
        {"vorna_RandomRotation16", 0xC000000Du, "vorna_RandomRotation16"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(FastPropertyName::GetName((int)row.id), row.printed); // before any Init of the name
        FastPropertyName name(row.name);
        EXPECT_EQ((uint32_t)name.index, row.id);
        EXPECT_TRUE(name.IsBuiltin());
        EXPECT_EQ(FastPropertyName(row.name), name);
    }
}

TEST(FastPropertyName, OtherNamesAreCountedAndNeverReused)
{
    const int first = FastPropertyName::GetID("_FirstPlainName");
    const int second = FastPropertyName::GetID("_SecondPlainName");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(FastPropertyName::GetID("_FirstPlainName"), first);
    EXPECT_STREQ(FastPropertyName::GetName(second), "_SecondPlainName");
    EXPECT_FALSE(FastPropertyName(("_FirstPlainName")).IsBuiltin());
    // Case matters: "_time" is not the built-in "_Time".
    EXPECT_EQ(((uint32_t)FastPropertyName::GetID("_time") & 0xC0000000u), 0u);
}

// IDs from scripts or data can be any integer: none reads outside the name tables.
TEST(FastPropertyName, BadIDsPrintAsUninitialised)
{
    const int bad[] = {-1,
                       123456789,
                       (int)(0x40000000u | 118),
                       (int)(0x40000000u | 0x3FFFFFFF),
                       (int)(0x80000000u | 15),
                       (int)(0xC0000000u | 14),
                       (int)0xFFFFFFFE};
    for (int id : bad)
    {
        SCOPED_TRACE(id);
        EXPECT_STREQ(FastPropertyName::GetName(id), "<noninit>");
    }
}

TEST(FastPropertyName, NameHashesAreTheLow28BitsOfCrc32)
{
    EXPECT_EQ(ComputePropertyNameHash(""), 0u);
    for (const char* name : {"_MainTex", "_Color", "a", "vorna_LightColor0"})
    {
        SCOPED_TRACE(name);
        const uint32_t crc = (uint32_t)crc32(0L, (const Bytef*)name, (uInt)std::strlen(name));
        EXPECT_EQ(ComputePropertyNameHash(name), crc & 0x0FFFFFFFu);
    }

    // Two names whose 28-bit hashes collide: the later one in name order wins.
    const std::string a = "_Hashb2f9ed192";
    const std::string b = "_Hashf6fc7998a3";
    ASSERT_EQ(ComputePropertyNameHash(a.c_str()), ComputePropertyNameHash(b.c_str()));
    const int idA = FastPropertyName::GetID(a.c_str());
    const int idB = FastPropertyName::GetID(b.c_str());
    EXPECT_EQ(FastPropertyName::FindByNameHash(ComputePropertyNameHash(a.c_str())), a < b ? idB : idA);
}
