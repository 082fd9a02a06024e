// The assertions' test levels run in the built player, headless, to their summaries and report.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/SceneTestRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// A run that is not a batch run shows its failures on screen after the last level, drawn over the
// level's camera, until the board's button quits the application.
TEST(AssertionLevels, TheFailureBoardShowsTheFailuresUntilItsButtonQuits)
{
    const std::filesystem::path out = std::filesystem::current_path() / "failure-board";
    std::filesystem::remove_all(out);
    SceneTestOptions options;
    options.graphics = true;
    options.frames = 40;
    options.playerArguments = {"--screen", "480x320", "--frames-out", (out / "shown").string()};
    const SceneTestRun shown = RunSceneTest(VORNA_ASSERTION_TEST_DIR "/FailureBoardLevel.json", options);
    ASSERT_TRUE(shown.built) << shown.run.output;
    EXPECT_EQ(shown.run.status, 0) << shown.run.output;
    ASSERT_EQ(shown.levels.size(), 1u) << shown.run.output;
    EXPECT_EQ(shown.levels[0].passed, 1);
    EXPECT_EQ(shown.levels[0].failed, 2);
    EXPECT_EQ(shown.report, "") << "not a batch run: no report";
    ExpectPlayerFrameMatchesGolden((out / "shown" / "frame-quit.png").string(), VORNA_ASSERTION_GOLDENS,
                                   "failure-board.png");

    // Pressed (the button's middle at 480 x 320, in view points), the button quits long before the
    // frame limit.
    const std::filesystem::path timeline = out / "press.timeline";
    std::ofstream(timeline) << "30 touch-began 0 110 253\n32 touch-ended 0 110 253\n";
    options.frames = 400;
    options.playerArguments = {"--screen",       "480x320", "--frames-out", (out / "pressed").string(),
                               "--frames-every", "100",     "--timeline",   timeline.string()};
    const SceneTestRun pressed = RunSceneTest(VORNA_ASSERTION_TEST_DIR "/FailureBoardLevel.json", options);
    EXPECT_EQ(pressed.run.status, 0) << pressed.run.output;
    EXPECT_TRUE(std::filesystem::exists(out / "pressed" / "frame-quit.png"));
    EXPECT_FALSE(std::filesystem::exists(out / "pressed" / "frame-000100.png"))
        << "still running after the press";
}
