/*
 * Checks the language, version and machine queries and the engine clock, mostly by comparing
 * literal inputs with expected results. The settings object and the clock source are shared by the
 * whole process, so a test that changes one puts it back before it ends.
 */
#include "Runtime/Services/SystemInfo.h"

#include <gtest/gtest.h>

TEST(SystemInfo, LanguageCodesMapToLanguageNumbers)
{
    struct Row
    {
        const char* language;
        int number;
    } rows[] = {
        {"pt-BR", 28}, {"zh-Hans", 6}, {"iw", 17}, {"he", 17}, {"hr", 31}, {"sr", 31}, {"en_US.UTF-8", 10},
        {"nb-NO", 26}, {"in", 20},     {"vi", 39}, {"xx", 40}, {"e", 40},  {"", 40},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.language);
        EXPECT_EQ(LanguageNumberFromCode(row.language), row.number);
    }
}

TEST(SystemInfo, MachineNamesAndVersionRanges)
{
    EXPECT_TRUE(IsIPhoneMachineName("iPhone6,1"));
    EXPECT_FALSE(IsIPhoneMachineName("iPad4,1"));
    EXPECT_FALSE(IsIPhoneMachineName("x86_64"));

    // The lower end belongs to the range and the upper end does not: "6.0" passes, "7.0" fails.
    // Parts compare as numbers, so "10.0" lies above the range although as text it would sort
    // below "6.0".
    struct Row
    {
        const char* version;
        bool inRange;
    } rows[] = {{"6.1.3", true}, {"6.0", true},  {"7.0", false},
                {"5.1", false},  {"6.10", true}, {"10.0", false}};
    SystemInfoSettings& settings = GetSystemInfoSettings();
    const std::string saved = settings.systemVersion;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.version);
        settings.systemVersion = row.version;
        EXPECT_EQ(IsSystemVersionInRange("6.0", "7.0"), row.inRange);
    }
    settings.systemVersion = saved;
    EXPECT_LT(CompareVersionNumbers("6.9", "6.10"), 0);
    EXPECT_EQ(CompareVersionNumbers("6.01", "6.1"), 0);
}

TEST(SystemInfo, MachineQueriesAnswer)
{
    EXPECT_GE(GetProcessorCount(), 1);
    EXPECT_GT(GetPhysicalMemoryMB(), 0);
    EXPECT_FALSE(GetProcessorTypeName().empty());
    EXPECT_EQ(GetOperatingSystemName(),
              GetSystemInfoSettings().systemName + " " + GetSystemInfoSettings().systemVersion);
}

namespace
{
double FixedClock(void* userData)
{
    return *static_cast<double*>(userData);
}
} // namespace

TEST(SystemInfo, EngineClockGrowsAndCanBeReplaced)
{
    const double a = GetTimeSinceStartup();
    const double b = GetTimeSinceStartup();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);

    double now = 12.5;
    // The source reads the local now through this pointer, so it has to be removed before the test
    // returns.
    SetEngineClockSource(&FixedClock, &now);
    EXPECT_EQ(GetTimeSinceStartup(), 12.5);
    now = 13.0;
    EXPECT_EQ(GetTimeSinceStartup(), 13.0);
    SetEngineClockSource(nullptr, nullptr);
    // Without a source the engine's own clock answers again, and it has not restarted: it is still
    // at or past b.
    EXPECT_GE(GetTimeSinceStartup(), b);
}
