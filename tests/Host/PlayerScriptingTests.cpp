// The built program with its scripting runtime: started on the bundle's Managed folder, the
// assemblies of the scripting manager loaded, the sample level's behaviour run, and broken
// assemblies reported without a crash.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Opens in binary mode so that DLL and PNG bytes arrive unchanged. A missing or unreadable file
// gives an empty string and no error, so a caller that depends on the content has to test the size
// itself, as the mesh and broken-assembly tests do.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Looks for one line holding the prefix, something in between, and " seconds" at its very end. The
// prefix has 23 characters and the suffix 8, so a size above 31 demands at least one character of
// time between them. The size test also has to come before the compare, because line.size() - 8
// would wrap round on a shorter line.
bool HasCompletedReloadLine(const std::string& output)
{
    for (const std::string& line : SplitLines(output))
        if (line.rfind("- Completed reload, in ", 0) == 0 && line.size() > 31 &&
            line.compare(line.size() - 8, 8, " seconds") == 0)
            return true;
    return false;
}

// The minimal bundle with a scripting manager naming the engine assembly and one script assembly.
const char* const kScriptedBundle = R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Main.vorna"]}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "MonoManager",
     "fields": {"m_AssemblyNames": ["VornaEngine.dll", "", "Assembly-CSharp.dll"]}}
  ]},
  "level0": {"objects": []}
}})";
} // namespace

TEST(PlayerScripting, SampleBundleStartsTheRuntimeAndReloadsItsAssemblies)
{
    TempFolder home;
    const std::string bundle = VORNA_SAMPLE_BUNDLE;
    ProcessResult run =
        RunPlayer({"--bundle", bundle, "--home", home.Path(), "--null-gfx", "--frames", "20"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string managed = bundle + "/Data/Managed";
    // The paths are built from the bundle path as passed in, so they match only while
    // VORNA_SAMPLE_BUNDLE is spelled the way the player prints it. The engine assembly is expected
    // before the script assembly, and the reload's end before the shutdown line.
    ExpectInOrder(run.output, {"Mono path[0] = '" + managed + "'\n", "Mono config path = '" + managed + "'\n",
                               "Begin MonoManager ReloadAssembly\n",
                               "Loading " + managed + "/VornaEngine.dll into Vorna Child Domain\n",
                               "Loading " + managed + "/Assembly-CSharp.dll into Vorna Child Domain\n",
                               "- Completed reload, in ", "-> applicationWillTerminate()"});
    // The ordered list above checks just the start of the reload line; this also requires a time
    // and the closing " seconds".
    EXPECT_TRUE(HasCompletedReloadLine(run.output)) << run.output;
    // Every internal call of the engine assembly is registered in the program.
    EXPECT_EQ(run.output.find("has no native registration"), std::string::npos) << run.output;
    // Any "failed!" in the whole output counts, such as the "Loading script assembly ... failed!"
    // message that the broken-assembly test expects.
    EXPECT_EQ(run.output.find("failed!"), std::string::npos) << run.output;
}

TEST(PlayerScripting, SampleLevelBehaviourMovesItsTransformAndRunsItsCoroutine)
{
    TempFolder home;
    // The run needs all 40 frames: the last position expected is that of Update 40, and the
    // coroutine has to be done before it. At 0.1 a step, Update 10 is at x = 1.0 and Update 40 at
    // x = 4.0, while y stays at the 1.5 it started from.
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "40"});
    EXPECT_EQ(run.status, 0) << run.output;
    // Start before the first step, a step of 0.1 per Update, the coroutine's ticks every 15 frames.
    ExpectInOrder(run.output,
                  {"- Completed reload, in ", "SampleMover.Start at (0.0, 1.5, 0.0)\n",
                   "SampleMover.Update 10 at (1.0, 1.5, 0.0)\n", "SampleMover coroutine tick 1 after ",
                   "SampleMover.Update 20 at (2.0, 1.5, 0.0)\n", "SampleMover.Update 30 at (3.0, 1.5, 0.0)\n",
                   "SampleMover coroutine tick 2 after ", "SampleMover coroutine done\n",
                   "SampleMover.Update 40 at (4.0, 1.5, 0.0)\n", "-> applicationWillTerminate()"});
    EXPECT_EQ(run.output.find("script on this Behaviour is missing"), std::string::npos) << run.output;
}

TEST(PlayerScripting, SampleWaverHearsTheEventsOfWaveAndOfTheWaveQueuedAfterHop)
{
    TempFolder home;
    // 60 frames leave room for the second "Wave", which has to wait for the "Hop" begun at frame
    // 30 to end before its own event can fire.
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "60"});
    EXPECT_EQ(run.status, 0) << run.output;
    // "Wave" plays by itself (its event at frame 15), "Hop" from frame 30, then the queued "Wave".
    const std::string line = "SampleWaver: OnStep at 0.5\n";
    // Counts each place the line occurs. Moving on by one character is enough, since the line
    // cannot overlap itself, and the newline in the search text keeps a time such as 0.55 from
    // matching.
    size_t count = 0;
    for (size_t at = run.output.find(line); at != std::string::npos; at = run.output.find(line, at + 1))
        ++count;
    // One event comes from the "Wave" that plays by itself and one from the queued one. A count of
    // 1 means the queued clip or its event was lost; 3 or more means an event fired twice or in
    // the wrong clip.
    EXPECT_EQ(count, 2u) << run.output;
    EXPECT_EQ(run.output.find("could not be played"), std::string::npos) << run.output;
}

// The skinned figure's Animator walks it round a circle by root motion: west, then north, then
// east, a third of a metre every 10 frames, on the ground all along.
TEST(PlayerScripting, SampleWalkerWalksACircleByRootMotion)
{
    TempFolder home;
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "60"});
    EXPECT_EQ(run.status, 0) << run.output;
    // The positions are printed to one decimal, so a change too small to alter the rounding goes
    // unnoticed. The middle value, the height, has to read 0.0 in all six reports, and the sixth
    // needs the full 60 frames of the run.
    ExpectInOrder(run.output, {"SampleWalker: at (0.6, 0.0, 2.7) after 10 frames\n",
                               "SampleWalker: at (0.5, 0.0, 2.5) after 20 frames\n",
                               "SampleWalker: at (0.3, 0.0, 2.3) after 30 frames\n",
                               "SampleWalker: at (0.0, 0.0, 2.4) after 40 frames\n",
                               "SampleWalker: at (-0.2, 0.0, 2.6) after 50 frames\n",
                               "SampleWalker: at (-0.2, 0.0, 2.9) after 60 frames\n"});
    // Its mesh's bones are the avatar's: no mapping or skinning complaint.
    EXPECT_EQ(run.output.find("do not match"), std::string::npos) << run.output;
}

// The sparks collide with their floor's collider in world mode: the behaviour on them hears one
// "OnParticleCollision" per frame with hits (at frame 30 it bursts 40 more).
TEST(PlayerScripting, SampleSparksHearTheirCollisions)
{
    TempFolder home;
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "41"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string prefix = "SampleSparks: ";
    const size_t at = run.output.find(prefix);
    // Has to stop the test here: the lines below use the position as an offset into the output,
    // and npos would point far outside it.
    ASSERT_NE(at, std::string::npos) << run.output;
    // atoi reads the digits after the prefix and stops at the space. Text that is no number gives
    // 0, which the next check catches by building the line again from the number: 12 must give
    // back exactly "SampleSparks: 12 collisions".
    const int heard = std::atoi(run.output.c_str() + at + prefix.size());
    EXPECT_EQ(run.output.substr(at, run.output.find('\n', at) - at),
              prefix + std::to_string(heard) + " collisions");
    // The exact count is left open; the bounds accept 11 to 40. The lower one shows that
    // collisions keep being reported over many frames, and the upper one fails if messages come
    // per particle and not per frame.
    EXPECT_GT(heard, 10) << run.output;
    EXPECT_LE(heard, 40) << "at most one message a frame for the one floor";
}

TEST(PlayerScripting, SamplePanelsWindowIsDraggedAndTakesTheTypedText)
{
    TempFolder home;
    ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx",
                                   "--frames", "40", "--timeline", VORNA_SAMPLE_TIMELINE});
    EXPECT_EQ(run.status, 0) << run.output;
    // The window's place and the text both come from the timeline's input, and the drag has to be
    // reported before the text.
    ExpectInOrder(run.output, {"SamplePanel: window at (304, 600, 240, 330)\n", "SamplePanel: text hello\n"});
    const std::string text = "SamplePanel: text hello\n";
    // Searches again from just behind the first hit, so the text must be reported exactly once. If
    // there were no first hit, npos + 1 would wrap to 0 and this check would pass, so it relies on
    // the ordered check above to notice missing text.
    EXPECT_EQ(run.output.find(text, run.output.find(text) + 1), std::string::npos) << run.output;
    // Without the timeline the window stays where it was and takes no text.
    ProcessResult quiet =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "40"});
    EXPECT_EQ(quiet.output.find("SamplePanel:"), std::string::npos) << quiet.output;
}

TEST(PlayerScripting, SampleLevelBehaviourStartsWithTheFieldsTheBundleGaveIt)
{
    TempFolder home;
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
    // The values of Samples/Bundle, not the script's own defaults; read on the loading thread.
    ExpectInOrder(
        run.output,
        {"SampleFieldReport count 3, speed 2.5, title from the bundle, offset (1.0, 2.0, 3.0)\n",
         "SampleFieldReport steps [5, 10, 20], tags [alpha, beta]\n",
         "SampleFieldReport ramp of 2 keys gives 1 at 0.5\n", "SampleFieldReport target Globe\n",
         "SampleFieldReport style Report: font size 18, padding RectOffset (l:4 r:4 t:2 b:2), word "
         "wrap True\n",
         // The built-in skin from the default resources, its backgrounds resolved.
         "SampleFieldReport built-in skin GameSkin: button drawn with button 12 x 12, border RectOffset "
         "(l:4 r:4 t:4 b:4)\n"});
    // The fields are read by the layout the bundle was written with; this message in the log would
    // mean that the script class and the stored data disagree.
    EXPECT_EQ(run.output.find("different serialization layout"), std::string::npos) << run.output;
}

TEST(PlayerScripting, SampleLevelBehaviourBuildsAMeshAndWritesItsTexture)
{
    TempFolder home;
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--null-gfx", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("SampleMeshBuilder built a mesh of 16 vertices and 6 triangles, wrote "
                              "SampleTexture.png of 16x16\n"),
              std::string::npos)
        << run.output;
    // The script's file is looked for in the Documents folder under the --home folder, so the test
    // leaves nothing in the bundle or the user's own home.
    const std::string png = ReadWholeFile(home.Join("Documents/SampleTexture.png"));
    // Stops the test on a missing file, which reads as an empty string, and on one that holds no
    // more than the signature compared next.
    ASSERT_GT(png.size(), 8u);
    // The first eight bytes of every PNG file. The picture itself is not decoded, so its size and
    // pixels are not covered here.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(PlayerScripting, ScriptsSeeTheBuildSettingsDebugFlag)
{
    const std::string managed = std::string(VORNA_SAMPLE_BUNDLE) + "/Data/Managed/";
    // Two runs that differ in the isDebugBuild value alone, so a difference in the printed line
    // can come from nothing else in the bundle.
    for (bool debugBuild : {false, true})
    {
        SCOPED_TRACE(debugBuild);
        // Made anew for each pass, so that the second run finds neither the bundle nor the home
        // folder of the first.
        TempFolder folder;
        // The JSON is cut in two to put the flag's value in. The object chain is what makes the
        // script run: GameObject 11 lists Transform 12 and MonoBehaviour 13, and 13 points through
        // m_Script to MonoScript 10, which names the class and its assembly. A changed pathID has
        // to be changed at both ends.
        BuildBundle(folder, std::string(R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Main.vorna"], "isDebugBuild": )") +
                                (debugBuild ? "true" : "false") + R"(}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "MonoManager",
     "fields": {"m_AssemblyNames": ["VornaEngine.dll", "", "Assembly-CSharp.dll"]}},
    {"pathID": 10, "class": "MonoScript",
     "fields": {"m_Name": "SampleMover", "m_ClassName": "SampleMover", "m_AssemblyName": "Assembly-CSharp.dll"}},
    {"pathID": 11, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 12}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 13}}],
      "m_Name": "Mover", "m_IsActive": true}},
    {"pathID": 12, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 11}}},
    {"pathID": 13, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 10}}}
  ]}
}})");
        // The game's scripts build on the two first-pass assemblies.
        for (const char* assembly : {"VornaEngine.dll", "Assembly-CSharp-firstpass.dll",
                                     "Assembly-VornaScript-firstpass.dll", "Assembly-CSharp.dll"})
            folder.WriteFile(std::string("Data/Managed/") + assembly, ReadWholeFile(managed + assembly));
        ProcessResult run = RunPlayer(
            {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "3"});
        EXPECT_EQ(run.status, 0) << run.output;
        // The Transform sets no position, hence the origin and not the sample level's (0.0, 1.5,
        // 0.0). The newline directly after the bracket makes the non-debug pass fail if the debug
        // text is printed there too.
        ExpectInOrder(run.output, {std::string("SampleMover.Start at (0.0, 0.0, 0.0)") +
                                   (debugBuild ? " in a debug build\n" : "\n")});
    }
}

TEST(PlayerScripting, BrokenAssembliesAreReportedAndThePlayerRunsOnButFails)
{
    const std::string goodEngine =
        ReadWholeFile(std::string(VORNA_SAMPLE_BUNDLE) + "/Data/Managed/VornaEngine.dll");
    // An empty engine file would turn the "good" row below into another corrupt-engine case, so
    // the test stops before that.
    ASSERT_FALSE(goodEngine.empty());
    // Begins with the two letters that open a real DLL, but nothing after them forms a valid
    // header.
    const std::string garbage = "MZ this is no assembly";
    struct Row
    {
        const char* name;
        // "good" writes the real engine assembly; any other text writes the garbage.
        const char* engine; // null: no such file
        // Null leaves the file out, and any text at all writes the garbage: "good" has no special
        // meaning in this column.
        const char* script;
        std::vector<std::string> messages; // in this order
        // True where the engine assembly loads: a corrupt script assembly is reported, but the
        // reload still reaches its end. Without the engine assembly it does not.
        bool reloadCompletes;
    };
    const Row rows[] = {
        {"engine assembly missing",
         nullptr,
         nullptr,
         {"Begin MonoManager ReloadAssembly", "Loading script assembly \"Managed/VornaEngine.dll\" failed!"},
         false},
        {"engine assembly corrupt",
         "garbage",
         nullptr,
         {"Failed loading assembly Managed/VornaEngine.dll\n",
          "Loading script assembly \"Managed/VornaEngine.dll\" failed!"},
         false},
        {"script assembly corrupt",
         "good",
         "garbage",
         {"VornaEngine.dll into Vorna Child Domain", "Failed loading assembly Managed/Assembly-CSharp.dll\n",
          "Loading script assembly \"Managed/Assembly-CSharp.dll\" failed!", "- Completed reload, in "},
         true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        // Written before the assemblies, which are then added to its Data/Managed folder.
        BuildBundle(folder, kScriptedBundle);
        if (row.engine)
            folder.WriteFile("Data/Managed/VornaEngine.dll",
                             std::string(row.engine) == "good" ? goodEngine : garbage);
        if (row.script)
            folder.WriteFile("Data/Managed/Assembly-CSharp.dll", garbage);
        ProcessResult run = RunPlayer(
            {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "10"});
        // The scripts cannot run, but the player itself goes on to its frame limit; the run
        // does not pass as a success.
        EXPECT_EQ(run.status, 1) << run.output;
        // The row's messages and the closing lines are checked by separate calls, each on the
        // whole output, so a failure tells which of the two groups is incomplete.
        ExpectInOrder(run.output, row.messages);
        ExpectInOrder(run.output,
                      {"-> applicationWillTerminate()", "vorna-player: a required file could not be read: "});
        // Compared both ways: a completed reload in the two engine rows is as much a failure as a
        // missing one in the script row.
        EXPECT_EQ(HasCompletedReloadLine(run.output), row.reloadCompletes) << run.output;
    }
}

TEST(PlayerScripting, RelativeBundlePathIsResolvedAgainstTheWorkingDirectory)
{
    TempFolder folder;
    BuildBundle(folder, kScriptedBundle);
    // Taken from this process's working directory, so it leads to the bundle only if the player is
    // started in that same directory.
    const std::string relative = std::filesystem::relative(folder.Path()).string();
    // Makes sure that the path is not absolute, for otherwise the run would pass without resolving
    // anything.
    ASSERT_NE(relative[0], '/');
    ProcessResult run =
        RunPlayer({"--bundle", relative, "--home", folder.Join("Home"), "--null-gfx", "--frames", "5"});
    // The bundle has no assemblies, so the run fails once it is over.
    EXPECT_EQ(run.status, 1) << run.output;
    // The managers were read from the bundle's mainData: the scripting manager among them.
    const std::string absolute = std::filesystem::weakly_canonical(folder.Path()).string();
    // The player has to print the full path with symbolic links and ".." steps resolved, which is
    // why the expected one is made canonical first; a temporary folder reached through a link
    // would not match otherwise.
    ExpectInOrder(run.output,
                  {"Mono path[0] = '" + absolute + "/Data/Managed'\n", "Begin MonoManager ReloadAssembly",
                   "Loading script assembly \"Managed/VornaEngine.dll\" failed!"});
    EXPECT_EQ(run.output.find("not preload"), std::string::npos) << run.output;
}
