/*
 * Checks the two-way table between key names and key codes: fixed pairs in both directions, then
 * names and codes that have no partner, then a round trip over the whole code range. Code 0 means
 * "no key", so StringToKey returns it for a name it does not know.
 */
#include "Runtime/Services/KeyNames.h"

#include <gtest/gtest.h>

TEST(KeyNames, NamesAndCodesMatchTheTable)
{
    // Numbered names follow a base code: "world 95" is 160 + 95 = 255. Each joystick takes 20
    // codes, so "joystick 11 button 19" is 330 + 11 * 20 + 19 = 569.
    struct Row
    {
        const char* name;
        int code;
    } rows[] = {
        {"backspace", 8},
        {"space", 32},
        {",", 44},
        {"0", 48},
        {"9", 57},
        {"@", 64},
        {"[", 91},
        {"`", 96},
        {"a", 97},
        {"z", 122},
        {"delete", 127},
        {"world 0", 160},
        {"world 95", 255},
        {"[0]", 256},
        {"[+]", 270},
        {"enter", 271},
        {"page down", 281},
        {"f1", 282},
        {"f15", 296},
        {"numlock", 300},
        {"left cmd", 310},
        {"undo", 322},
        {"mouse 0", 323},
        {"mouse 6", 329},
        {"joystick button 0", 330},
        {"joystick button 19", 349},
        {"joystick 1 button 0", 350},
        {"joystick 11 button 19", 569},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StringToKey(row.name), row.code);
        EXPECT_EQ(KeyToString(row.code), row.name);
    }
}

TEST(KeyNames, UnknownNamesAndUnnamedCodes)
{
    EXPECT_EQ(StringToKey("Space"), 0);
    EXPECT_EQ(StringToKey(""), 0);
    EXPECT_EQ(StringToKey("joystick 12 button 0"), 0);
    // Gaps inside the table and codes outside it, 570 and -1, both give an empty name.
    for (int code : {0, 37, 65, 90, 128, 297, 299, 570, -1})
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyToString(code), "");
    }
}

TEST(KeyNames, EveryNamedCodeRoundTrips)
{
    int named = 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
    {
        const std::string& name = KeyToString(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(StringToKey(name), code) << name;
    }
    // A second build changes nothing.
    InitKeyNames();
    EXPECT_EQ(KeyToString(323), "mouse 0");
    // Keeps the test from passing with nothing compared if every name were empty.
    EXPECT_GT(named, 0);
}
