// The player at 64 frames a second on a level holding one probe behaviour of Scripts/, which
// builds a scene of scene components and modules in code and prints what they do; touches, keys,
// axes and acceleration come from the timeline of the same name beside this test. Each trace
// matches Goldens/<probe>.trace (VORNA_UPDATE_GOLDENS=1 rewrites them). Then the modules level
// (bundle text from Level/modules-level.py) played by the timelines of Level/, against golden
// traces and one golden frame.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::string ProbeBundle(const std::string& probe)
{
    return R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {"iPhoneBundleIdentifier": "com.vorna.pooledmodules"}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Main.vorna"]}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "TimeManager", "fields": {}},
    {"pathID": 8, "class": "PhysicsManager", "fields": {}},
    {"pathID": 7, "class": "MonoManager", "fields": {
      "m_Scripts": [{"m_FileID": 0, "m_PathID": 10}],
      "m_AssemblyNames": ["VornaEngine.dll", "", "Assembly-CSharp-firstpass.dll",
                          "Assembly-VornaScript-firstpass.dll", "Assembly-VornaScript.dll",
                          "VornaTests.PooledModules.dll"]}},
    {"pathID": 10, "class": "MonoScript", "fields": {
      "m_Name": ")" +
           probe + R"(", "m_ClassName": ")" + probe + R"(",
      "m_AssemblyName": "VornaTests.PooledModules.dll"}},
    {"pathID": 11, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 12}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 13}}],
      "m_Name": "Probe", "m_IsActive": true}},
    {"pathID": 12, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 11}}},
    {"pathID": 13, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 10}}}
  ]},
  "sharedassets0.assets": {"objects": []}
}})";
}

// The text after the marker of every line that has it.
std::string ProbeTrace(const std::string& output)
{
    const std::string marker = "PooledProbe ";
    std::string trace;
    for (const std::string& line : SplitLines(output))
    {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            trace += line.substr(at + marker.size()) + "\n";
    }
    return trace;
}

// Runs the probe for the given frames, with the timeline of its name when one exists.
void ExpectProbeMatchesGolden(const std::string& probe, int frames)
{
    TempFolder folder;
    BuildBundle(folder, ProbeBundle(probe));
    const std::filesystem::path managed = folder.Join("Data/Managed");
    std::filesystem::create_directories(managed);
    for (const auto& entry : std::filesystem::directory_iterator(VORNA_MANAGED_FOLDER))
        if (entry.path().extension() == ".dll")
            std::filesystem::copy_file(entry.path(), managed / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(VORNA_TEST_SCRIPTS_ASSEMBLY,
                               managed / std::filesystem::path(VORNA_TEST_SCRIPTS_ASSEMBLY).filename(),
                               std::filesystem::copy_options::overwrite_existing);

    std::vector<std::string> arguments = {"--bundle",       folder.Path(),
                                          "--home",         folder.Join("Home"),
                                          "--frames",       std::to_string(frames),
                                          "--refresh-rate", "64",
                                          "--screen",       "600x400"};
    const std::string timeline = std::string(VORNA_POOLED_MODULES_DIR) + "/Timelines/" + probe + ".txt";
    if (std::filesystem::exists(timeline))
    {
        arguments.push_back("--timeline");
        arguments.push_back(timeline);
    }
    ProcessResult run = RunPlayer(arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = ProbeTrace(run.output);
    ASSERT_NE(trace.find("done"), std::string::npos) << run.output;
    ExpectTextMatchesGolden(trace, std::string(VORNA_POOLED_MODULES_DIR) + "/Goldens/" + probe + ".trace");
}

struct LevelRun
{
    const char* timeline; // Level/<timeline>.timeline, and Goldens/level-<timeline>.trace
    int frames;
    bool frameGolden; // the last frame drawn matches Goldens/level-<timeline>.png
};

// What a timeline checks: still: every module after half a second and the level's frame; later:
// the timed modules up to 8 s; sticks: the walkers on the two sticks, jumps, tilt; interactions:
// the rigs' axes, highlights, hits, the flare's click; tap: the tap walker's walk and twist.
const LevelRun kLevelRuns[] = {
    {"still", 36, true},          {"later", 520, false}, {"sticks", 390, false},
    {"interactions", 190, false}, {"tap", 310, false},
};
} // namespace

// Seeded, the random modules' draws repeat from run to run; the probe says whether each draw it
// can see lies in its module's range, and a regenerated trace must keep saying so.
TEST(PooledModules, ModulesLevelPlaysItsTimelines)
{
    const char* const kOutOfRange[] = {"shows cell -1", "between its colours False",
                                       "within its bounds False", "one of its clips False",
                                       "within its area False"};
    for (const LevelRun& level : kLevelRuns)
    {
        SCOPED_TRACE(level.timeline);
        TempFolder folder;
        const std::string dir = VORNA_POOLED_MODULES_DIR;
        const std::string name = std::string("level-") + level.timeline;
        ProcessResult run =
            RunPlayer({"--bundle", VORNA_MODULES_LEVEL_BUNDLE, "--home", folder.Join("Home"), "--frames",
                       std::to_string(level.frames), "--refresh-rate", "64", "--screen", "600x400",
                       "--timeline", dir + "/Level/" + level.timeline + ".timeline", "--frames-out",
                       folder.Join("Frames"), "--random-seed", "42"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
        const std::string trace = ProbeTrace(run.output);
        for (const char* wrong : kOutOfRange)
            EXPECT_EQ(trace.find(wrong), std::string::npos) << wrong << "\n" << trace;
        ExpectTextMatchesGolden(trace, dir + "/Goldens/" + name + ".trace");
        if (level.frameGolden)
            ExpectPlayerFrameMatchesGolden(folder.Join("Frames/frame-quit.png"), dir + "/Goldens",
                                           name + ".png");
    }
}

TEST(PooledModules, StickPadValuesTapsAndFingers)
{
    ExpectProbeMatchesGolden("StickProbe", 150);
}

TEST(PooledModules, ScatterImpostorEmitterAndRelay)
{
    ExpectProbeMatchesGolden("ComponentsProbe", 200);
}

TEST(PooledModules, EnvelopeSpawnersRigsObliqueAndTilt)
{
    ExpectProbeMatchesGolden("ModulesProbe", 300);
}

TEST(PooledModules, TwinStickJumpAndLaneWalk)
{
    ExpectProbeMatchesGolden("WalkerProbe", 320);
}

TEST(PooledModules, DollyJumpsInFrontOfAWall)
{
    ExpectProbeMatchesGolden("DollyProbe", 220);
}

TEST(PooledModules, TapWalkerWalksTwistsAndPinches)
{
    ExpectProbeMatchesGolden("TapWalkerProbe", 320);
}

TEST(PooledModules, EffectModulesPulseShakeStripAndMovers)
{
    ExpectProbeMatchesGolden("EffectModulesProbe", 1320);
}
