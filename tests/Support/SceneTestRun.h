#pragma once
// Scene tests: a test level, written as bundle text, run headless in the built player until its
// test runner quits, and what the runner reported (vorna_scene_test_support).
//
// A test level is a bundle whose levels each hold a VornaTest.TestRunner and test components
// (VornaTest.TestComponent) with the scripts that report their outcome; its build settings set
// "isDebugBuild" and its resource manager lists the batch-marker text asset
// "IntegrationTestsBatchRun", which makes the runner write TestResults.xml and quit after the last
// level. tests/Game/Assertions/AssertionsLevels.json is one. A test then reads:
//
//     SceneTestRun run = RunSceneTest(MY_TEST_DIR "/Levels.json");
//     EXPECT_EQ(run.run.status, 0) << run.run.output;
//     EXPECT_EQ(run.failed, 0) << run.run.output;
//     EXPECT_EQ(run.reportError, "");
//     EXPECT_EQ(run.Find("Probe.Walks")->result, "Success");
#include "tests/Support/ProgramTestSupport.h"

#include <string>
#include <vector>

struct SceneTestOptions
{
    // Folders whose assemblies (and their symbols) make the bundle's Managed folder; the builder
    // writes script fields from them. Empty: the build's own Managed folder.
    std::vector<std::string> managedFolders;
    // Frames after which the player stops if the runner never quits.
    int frames = 3000;
    // With a GL context: for tests that need rendering (visibility messages).
    bool graphics = false;
    std::vector<std::string> playerArguments;
};

// One test case of the XML report.
struct SceneTestCase
{
    std::string name;   // the test's full name: its game object's path, dotted
    std::string result; // "Success", "Failure" (timed out too), "Error", "Ignored", ...
    bool executed = false;
    bool success = false;
    double seconds = 0.0;   // game time the test ran; 0 when not executed
    std::string message;    // the log text gathered while the test ran
    std::string stackTrace; // of a failure, filtered
};

struct SceneTestRun
{
    ProcessResult run; // the player's exit status and output; the bundle tool's on a build failure
    bool built = false;
    // One entry per level run, from each summary's last line "N passed, N failed".
    struct Level
    {
        int passed = 0;
        int failed = 0;
    };
    std::vector<Level> levels;
    int passed = 0; // over every level
    int failed = 0;
    std::string report;      // TestResults.xml as written; empty when none was
    std::string reportError; // what xmllint said of it; empty when it is well-formed
    std::vector<SceneTestCase> cases;

    // The case of that full name, or null.
    const SceneTestCase* Find(const std::string& name) const;
};

// Builds the bundle text into a fresh folder, runs the player on it headless and reads the
// summaries and the report. Failures to build or to read are reported in the result (built,
// reportError), not as test failures, so the caller states what it expects.
SceneTestRun RunSceneTest(const std::string& bundleTextPath, const SceneTestOptions& options = {});
