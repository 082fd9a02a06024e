/*
 * Checks the mapping from a machine name to a generation code, and an identifier that is created
 * on first use, stored in a file and read back later. The identifier test runs in sequence on one
 * path, each step relying on the file the step before left behind.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/DeviceIdentity.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(DeviceIdentity, GenerationCodesFollowTheModelTable)
{
    struct Row
    {
        const char* machine;
        int code;
    };
    // A model missing from a known family still gets a code for that family, as "iPhone2,2" gives
    // 10001 and "iPad9,1" gives 10002. A name outside the families, or an empty one, gives 0.
    const Row rows[] = {
        {"iPhone2,1", 3},  {"iPhone2,2", 10001}, {"iPhone3,3", 8}, {"iPhone4,1", 11},  {"iPhone6,2", 18},
        {"iPod1,1", 4},    {"iPod4,1", 9},       {"iPod5,1", 14},  {"iPod6,1", 10003}, {"iPad1,1", 7},
        {"iPhone5,2", 13}, {"iPhone5,3", 17},    {"iPad2,4", 10},  {"iPad2,5", 15},    {"iPad3,3", 12},
        {"iPad3,4", 16},   {"iPad4,3", 19},      {"iPad4,4", 20},  {"iPad9,1", 10002}, {"x86_64", 0},
        {"", 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.machine);
        EXPECT_EQ(DeviceGenerationFromMachine(row.machine), row.code);
    }
}

TEST(DeviceIdentity, TheIdentifierIsMadeOnceAndKept)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/Library/DeviceIdentifier";
    const std::string first = LoadOrCreateDeviceIdentifier(path);
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(LoadOrCreateDeviceIdentifier(path), first) << "read back from the file";

    // A damaged file gets a new identifier, which is then kept.
    {
        // The enclosing block closes the stream, so the damaged text is on disk before the next
        // load.
        std::ofstream damaged(path, std::ios::trunc);
        damaged << "not an identifier\n";
    }
    const std::string second = LoadOrCreateDeviceIdentifier(path);
    EXPECT_NE(second, first);
    EXPECT_EQ(LoadOrCreateDeviceIdentifier(path), second);

    // A folder that cannot be made: an identifier for this run, and one warning.
    LogCapture log;
    // The path now names a regular file, so no folder can be created beneath it.
    const std::string unstorable = path + "/below-a-file/DeviceIdentifier";
    const std::string transient = LoadOrCreateDeviceIdentifier(unstorable);
    EXPECT_EQ(transient.size(), 32u);
    EXPECT_TRUE(log.Contains("could not be stored"));
    // Asked again for the same place, it does not warn again.
    log.Clear();
    LoadOrCreateDeviceIdentifier(unstorable);
    EXPECT_FALSE(log.Contains("could not be stored"));
}
