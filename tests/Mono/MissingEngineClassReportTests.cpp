// Required engine classes a reload did not find: one console line by default, each lookup's own
// error when reporting each.
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/MissingEngineClassReport.h"

#include <gtest/gtest.h>

namespace
{
// One class and one method, so the summary has to count both kinds. The tests below rely on the
// order.
const std::vector<MissingEngineClass> kMissing = {
    {"VornaEngine.Cloth", "Unable to find type [VornaEngine.dll]VornaEngine.Cloth"},
    {"VornaEngine.GUI.CallWindowDelegate",
     "Unable to find method CallWindowDelegate in [VornaEngine.dll]VornaEngine.GUI"},
};

// Sets the process-wide reporting mode for one test and restores it on leaving, also when a failed
// assertion returns early.
struct ReportEachScope
{
    // The old mode is read in the initialiser, before the body overwrites it.
    explicit ReportEachScope(bool each) : previous(GetReportEachMissingEngineClass())
    {
        SetReportEachMissingEngineClass(each);
    }
    ~ReportEachScope() { SetReportEachMissingEngineClass(previous); }
    bool previous;
};
} // namespace

TEST(MissingEngineClassReport, OneConsoleLineNamesThemAllWithoutAnError)
{
    ReportEachScope scope(false);
    LogCapture capture;
    ReportMissingEngineClasses(kMissing, 0);
    // The summary goes to the console only; a log entry here would count as an error.
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(capture.ConsoleText(), "2 engine classes and methods are not built yet: VornaEngine.Cloth, "
                                     "VornaEngine.GUI.CallWindowDelegate\n");
    // A count of one takes the singular wording. The summary itself has no line break; the report
    // adds it.
    EXPECT_EQ(SummarizeMissingEngineClasses({kMissing[0]}),
              "1 engine class or method is not built yet: VornaEngine.Cloth");
}

TEST(MissingEngineClassReport, ReportingEachLogsEveryLookupsErrorAndNoSummary)
{
    ReportEachScope scope(true);
    LogCapture capture;
    ReportMissingEngineClasses(kMissing, 0);
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    // Stops the test here when the count is wrong, since the entries are indexed next.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, kMissing[0].line);
    EXPECT_EQ(entries[1].message, kMissing[1].line);
    EXPECT_EQ(capture.ConsoleText().find("not built yet"), std::string::npos);
}

// Sets no mode, because an empty list has to stay silent in either one.
TEST(MissingEngineClassReport, NothingMissingSaysNothing)
{
    LogCapture capture;
    ReportMissingEngineClasses({}, 0);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(capture.ConsoleText(), "");
}
