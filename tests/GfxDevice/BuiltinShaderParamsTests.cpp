/*
 * Checks the tables that tie the names of built-in shader parameters to indices, in both
 * directions, and the per-object table that records where a program keeps such a parameter. Name
 * lookups run from a list of rows through one helper that picks the table. Several names may lead
 * to one index, while the way back yields a single name. The vertex channel names are tested apart
 * from these, as they ignore case.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <gtest/gtest.h>

namespace
{
// Selects the lookup function for a row, because the same name can be known to one table and
// unknown to another.
enum BuiltinParamMap
{
    kObjectMatrixMap,
    kObjectVectorMap,
    kVectorMap,
    kMatrixMap,
    kTexEnvMap
};

bool LookUpBuiltinParam(BuiltinParamMap map, const char* name, int* index)
{
    switch (map)
    {
    case kObjectMatrixMap:
        return IsBuiltinObjectMatrixParamName(name, index);
    case kObjectVectorMap:
        return IsBuiltinObjectVectorParamName(name, index);
    case kVectorMap:
        return IsBuiltinVectorParamName(name, index);
    case kMatrixMap:
        return IsBuiltinMatrixParamName(name, index);
    case kTexEnvMap:
        return IsBuiltinTexEnvParamName(name, index);
    }
    // Reached only by a value outside the enumerators; it gives every path a result.
    return false;
}
} // namespace

TEST(BuiltinShaderParams, NameLookupsGiveTheTableIndices)
{
    struct Row
    {
        const char* name;
        BuiltinParamMap map;
        bool found;
        int index;
    };
    // The rows pair names that share an entry, such as vorna_World2Shadow0 and _World2Shadow at 5,
    // with near misses: _time differs from _Time in case alone and is not found.
    const Row rows[] = {
        {"glstate_light2_position", kVectorMap, true, 10},
        {"_Time", kVectorMap, true, 63},
        {"_time", kVectorMap, false, -1},
        {"_ProjectionParams", kVectorMap, true, 36},
        {"_glesFogParams", kVectorMap, true, 117},
        {"vorna_LightColor0", kVectorMap, true, 0},
        {"glstate_light3_spotDirection", kVectorMap, true, 19},
        {"vorna_Scale", kVectorMap, false, -1},
        {"vorna_Scale", kObjectVectorMap, true, 0},
        {"vorna_World2Shadow0", kMatrixMap, true, 5},
        {"_World2Shadow", kMatrixMap, true, 5},
        {"vorna_World2Shadow3", kMatrixMap, true, 8},
        {"_LightMatrix0", kMatrixMap, true, 14},
        {"glstate_matrix_mvp", kObjectMatrixMap, true, 0},
        {"_glesNormalMatrix", kObjectMatrixMap, true, 14},
        {"glstate_matrix_mvp", kMatrixMap, false, -1},
        {"white", kTexEnvMap, true, 0},
        {"vorna_RandomRotation16", kTexEnvMap, true, 13},
        {"White", kTexEnvMap, false, -1},
        {"", kVectorMap, false, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Starts at -1 for each row, so an index left over from the row before cannot pass for a
        // result.
        int index = -1;
        EXPECT_EQ(LookUpBuiltinParam(row.map, row.name, &index), row.found);
        EXPECT_EQ(index, row.index);
        // The index pointer is optional: a caller may ask only whether the name is built in.
        EXPECT_EQ(LookUpBuiltinParam(row.map, row.name, nullptr), row.found);
    }
}

TEST(BuiltinShaderParams, IndexToNameStaysInsideTheTables)
{
    EXPECT_STREQ(GetBuiltinVectorParamName(63), "_Time");
    // Index 10 is also what glstate_light2_position gives, so a name does not always survive the
    // round trip.
    EXPECT_STREQ(GetBuiltinVectorParamName(10), "vorna_LightPosition2");
    EXPECT_STREQ(GetBuiltinMatrixParamName(5), "_World2Shadow");
    EXPECT_STREQ(GetBuiltinTexEnvParamName(0), "white");
    EXPECT_STREQ(GetBuiltinObjectMatrixParamName(0), "glstate_matrix_mvp");
    // The counts are one past the last index. They and -1, the value of a failed lookup, give null
    // instead of reading outside the table.
    EXPECT_EQ(GetBuiltinVectorParamName(kShaderVecParamCount), nullptr);
    EXPECT_EQ(GetBuiltinMatrixParamName(kShaderMatParamCount), nullptr);
    EXPECT_EQ(GetBuiltinTexEnvParamName(kShaderTexEnvParamCount), nullptr);
    EXPECT_EQ(GetBuiltinVectorParamName(-1), nullptr);
}

TEST(BuiltinShaderParams, PerObjectParamsFillTheirTableEntry)
{
    BuiltinObjectParam table[kBuiltinObjectParamTableSize];
    EXPECT_TRUE(TryAddBuiltinObjectMatrixParam(table, "_World2Object", 7, 4, 4, 3));
    EXPECT_EQ(table[3].index, 7);
    EXPECT_EQ(table[3].rows, 4);
    EXPECT_EQ(table[3].columns, 4);
    EXPECT_EQ(table[3].constantBufferID, 3);
    EXPECT_TRUE(TryAddBuiltinObjectVectorParam(table, "vorna_Scale", 2, 4, -1));
    // Vectors follow the matrices in the shared table. The last matrix name tested above has index
    // 14, so vector 0 lands in entry 15.
    EXPECT_EQ(table[15].index, 2);
    EXPECT_EQ(table[15].rows, 4); // the column count takes the place of the rows
    EXPECT_FALSE(TryAddBuiltinObjectMatrixParam(table, "_Time", 1, 4, 4, -1));
    EXPECT_FALSE(TryAddBuiltinObjectVectorParam(table, "glstate_matrix_mvp", 1, 4, -1));
    // Entry 0 belongs to glstate_matrix_mvp. It still holds -1, the mark of an unused entry, so
    // the rejected calls wrote nothing there.
    EXPECT_EQ(table[0].index, -1);
}

TEST(BuiltinShaderParams, ChannelNamesCompareInUpperCase)
{
    struct Row
    {
        const char* name;
        int channel;
    };
    // Names match as a whole: a trailing blank or a number beyond texcoord1 gives -1. The channel
    // numbers are also the bit positions in channel masks.
    const Row rows[] = {{"VERTEX", 0},    {"normal", 1},          {"Color", 2},      {"texcoord", 3},
                        {"texcoord1", 4}, {"TANGENT", 5},         {"TexCoord2", -1}, {"", -1},
                        {"COLOR ", -1},   {"t\xc3\xa9xcoord", -1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShaderChannelFromName(row.name), row.channel);
    }
    // Only a to z change. The brace, which follows z in ASCII, and bytes above 127 pass through
    // untouched.
    EXPECT_EQ(ToUpper("ab-z{Z\xc3\xa9"), "AB-Z{Z\xc3\xa9");
}
