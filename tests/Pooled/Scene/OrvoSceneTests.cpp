// The player running behaviours that build framework objects in code. OrvoSmoke
// (Scripts/OrvoSmoke.cs): a scene of framework objects, a group and six effect jobs; its printed
// lines (one a frame, then the finish order) and its last frame match Goldens/orvo-smoke.trace and
// Goldens/orvo-smoke.png. OrvoSetupProbe: the set-up of small hierarchies, one line per case,
// matching Goldens/orvo-setup.trace. OrvoDestroyedTargetProbe: effect jobs whose object is
// destroyed while they run, matching Goldens/orvo-destroyed-target.trace.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// A bundle whose level holds one game object with the named behaviour of the test assembly.
std::string OrvoBundle(const std::string& behaviour)
{
    // The behaviour name is pasted unescaped as both the script's name and its class name, so it
    // must be a plain identifier. The objects refer to each other by path ID: game object 11 lists
    // transform 12 and behaviour 13, both point back to 11, and 13 takes its script from 10, which
    // the MonoManager also lists. Changing one ID means changing every reference to it.
    return R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {"iPhoneBundleIdentifier": "com.vorna.orvotest"}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Main.vorna"]}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "TimeManager", "fields": {}},
    {"pathID": 8, "class": "PhysicsManager", "fields": {}},
    {"pathID": 7, "class": "MonoManager", "fields": {
      "m_Scripts": [{"m_FileID": 0, "m_PathID": 10}],
      "m_AssemblyNames": ["VornaEngine.dll", "", "Assembly-CSharp-firstpass.dll",
                          "Assembly-VornaScript-firstpass.dll", "VornaTests.PooledScene.dll"]}},
    {"pathID": 10, "class": "MonoScript", "fields": {
      "m_Name": ")" +
           behaviour + R"(", "m_ClassName": ")" + behaviour + R"(",
      "m_AssemblyName": "VornaTests.PooledScene.dll"}},
    {"pathID": 11, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 12}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 13}}],
      "m_Name": "Smoke", "m_IsActive": true}},
    {"pathID": 12, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 11}}},
    {"pathID": 13, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 10}}}
  ]},
  "sharedassets0.assets": {"objects": []}
}})";
}

// Only the file name of the source is kept, so the copy lands directly in the folder. A failed
// copy throws and so fails the test.
void CopyAssembly(const std::string& from, const std::filesystem::path& folder)
{
    std::filesystem::copy_file(from, folder / std::filesystem::path(from).filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

// The text after the marker of every line that has it.
std::string BehaviourTrace(const std::string& output, const std::string& marker)
{
    // Whatever stands before the marker on a line is dropped along with the marker. With the
    // marker "OrvoSmoke ", a line "log: OrvoSmoke 3 x" adds "3 x" and a newline. Output without
    // the marker gives an empty trace.
    std::string trace;
    for (const std::string& line : SplitLines(output))
    {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            trace += line.substr(at + marker.size()) + "\n";
    }
    return trace;
}

void BuildOrvoBundle(const TempFolder& folder, const std::string& behaviour)
{
    BuildBundle(folder, OrvoBundle(behaviour));
    const std::filesystem::path managed = folder.Join("Data/Managed");
    // Has to come before the copies, as copy_file does not create missing folders.
    std::filesystem::create_directories(managed);
    for (const char* name : {"VornaEngine.dll", "VornaScript.Lang.dll", "TvxRestKit.dll",
                             "Assembly-CSharp-firstpass.dll", "Assembly-VornaScript-firstpass.dll"})
        CopyAssembly(std::string(VORNA_MANAGED_FOLDER) + "/" + name, managed);
    // The assembly with the probe behaviours comes from its own path, not from the managed folder
    // the others share.
    CopyAssembly(VORNA_TEST_SCRIPTS_ASSEMBLY, managed);
}
} // namespace

TEST(OrvoScene, CodeBuiltSceneMatchesItsTraceAndFrame)
{
    TempFolder folder;
    BuildOrvoBundle(folder, "OrvoSmoke");

    // Only this test asks for frames to be written, as it is the only one that compares an image.
    const std::string frames = folder.Join("Frames");
    // The home folder lies inside the temporary folder, so the run does not share saved state with
    // other tests.
    ProcessResult run = RunPlayer(
        {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "72", "--frames-out", frames});
    // The assertions stop the test before the golden comparisons, so a player that failed is
    // reported with its full output and not as a trace mismatch.
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = BehaviourTrace(run.output, "OrvoSmoke ");
    // The finish order is printed after the frame lines, so finding it shows that the jobs ended
    // within the 72 frames and the trace is not cut short.
    ASSERT_NE(trace.find("finish order"), std::string::npos) << run.output;
    ExpectTextMatchesGolden(trace, std::string(VORNA_POOLED_SCENE_GOLDENS) + "/orvo-smoke.trace");
    ExpectPlayerFrameMatchesGolden(frames + "/frame-quit.png", VORNA_POOLED_SCENE_GOLDENS, "orvo-smoke.png");
}

TEST(OrvoScene, SetUpOfCodeBuiltHierarchiesMatchesItsTrace)
{
    TempFolder folder;
    // The bundle differs from the smoke test's only in the behaviour it names.
    BuildOrvoBundle(folder, "OrvoSetupProbe");
    ProcessResult run =
        RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "3"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The marker is the prefix the behaviour prints, which need not be its class name:
    // OrvoSetupProbe prints "OrvoProbe ".
    const std::string trace = BehaviourTrace(run.output, "OrvoProbe ");
    // Guards against an empty or partial trace: the probe must have got as far as its group lists
    // before the text is compared.
    ASSERT_NE(trace.find("group lists"), std::string::npos) << run.output;
    ExpectTextMatchesGolden(trace, std::string(VORNA_POOLED_SCENE_GOLDENS) + "/orvo-setup.trace");
}

TEST(OrvoScene, JobsOnADestroyedObjectRunToTheirEndsWithoutPushingIt)
{
    TempFolder folder;
    BuildOrvoBundle(folder, "OrvoDestroyedTargetProbe");
    ProcessResult run =
        RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "10"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The exit status alone is not relied on: the whole output is searched, because the trace
    // keeps only marked lines and would leave out an exception printed by a job that lost its
    // object.
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string trace = BehaviourTrace(run.output, "OrvoDoomed ");
    // The jobs must still reach their ends after their object is gone, so the finish order has to
    // appear within the 10 frames.
    ASSERT_NE(trace.find("finish order"), std::string::npos) << run.output;
    ExpectTextMatchesGolden(trace, std::string(VORNA_POOLED_SCENE_GOLDENS) + "/orvo-destroyed-target.trace");
}
