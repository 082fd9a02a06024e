// The assertions' test levels run in the built player, headless, to their summaries and report.
#include "tests/Support/SceneTestRun.h"

#include <gtest/gtest.h>

namespace
{
struct ExpectedCase
{
    const char* name;
    const char* result;
    bool success;
    const char* messagePart; // found in the case's message
};
} // namespace

TEST(AssertionLevels, EveryVerdictIsReportedAndTheRunQuitsAfterTheLastLevel)
{
    const SceneTestRun run = RunSceneTest(VORNA_ASSERTION_TEST_DIR "/AssertionsLevels.json");
    ASSERT_TRUE(run.built) << run.run.output;
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    ASSERT_EQ(run.levels.size(), 2u) << run.run.output;
    EXPECT_EQ(run.levels[0].passed, 3);
    EXPECT_EQ(run.levels[0].failed, 3);
    EXPECT_EQ(run.levels[1].passed, 3);
    EXPECT_EQ(run.levels[1].failed, 0);
    // A group's tests run before the next top-level test; an ignored test is not run.
    ExpectInOrder(run.run.output, {"3 passed, 3 failed\n", "Test started: First\n", "Test started: Second\n",
                                   "Test started: AfterTheGroup\n", "Test ignored: Skipped\n", "1 ignored\n",
                                   "3 passed, 0 failed\n"});
    EXPECT_EQ(run.run.output.find("IntegrationTest Fail: Skipped"), std::string::npos);

    EXPECT_EQ(run.reportError, "") << run.report;
    const ExpectedCase expected[] = {
        {"PassesAtStart", "Success", true, "IntegrationTest Pass: PassesAtStart"},
        {"FailsWithFail", "Failure", false, "IntegrationTest Fail: FailsWithFail"},
        {"PassesAfterThreeFrames", "Success", true, "Test passed: PassesAfterThreeFrames"},
        {"NeverReports", "Failure", false, "Test timed out: NeverReports"},
        {"PassesOnAssertions", "Success", true, "IntegrationTest Pass: PassesOnAssertions"},
        {"NotesAnExpectedException", "Failure", false, "BadMemberPathError was expected\nTest timed out"},
        {"Group.First", "Success", true, "Test passed: First"},
        {"Group.Second", "Success", true, "Test passed: Second"},
        {"AfterTheGroup", "Success", true, "Test passed: AfterTheGroup"},
        {"Skipped", "Ignored", false, "Test ignored: Skipped"},
    };
    EXPECT_EQ(run.cases.size(), std::size(expected)) << run.report;
    for (const ExpectedCase& row : expected)
    {
        SCOPED_TRACE(row.name);
        const SceneTestCase* found = run.Find(row.name);
        ASSERT_NE(found, nullptr) << run.report;
        EXPECT_EQ(found->result, row.result);
        EXPECT_TRUE(found->executed);
        EXPECT_EQ(found->success, row.success);
        EXPECT_NE(found->message.find(row.messagePart), std::string::npos) << found->message;
    }
    // Timed out after the half-second timeout of the game's clock (the report rounds to milliseconds).
    EXPECT_GE(run.Find("NeverReports")->seconds, 0.5);
}
