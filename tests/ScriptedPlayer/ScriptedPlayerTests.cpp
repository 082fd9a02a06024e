// The built player on bundles whose level holds one behaviour of the test assembly.
#include "tests/Support/ChildProcess.h"
#include "tests/Support/ProgramTestSupport.h"
#include "tests/Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// A bundle whose first level holds one game object with the named behaviour, and after it the
// further components of that game object (the component list's entries) and further objects;
// playerSettings adds fields to the player settings.
std::string BundleWithBehaviour(const std::string& className, const std::string& testedComponents = "",
                                const std::string& moreObjects = "", const std::string& playerSettings = "")
{
    // The pieces are pasted in as they are, so their commas matter: playerSettings stands before
    // another field and must end with a comma, while testedComponents and moreObjects follow an
    // entry and must begin with one. Path IDs 1 to 7 and 10 to 13 are taken, and further objects
    // need others. In the component list, "first" is the class number of the object that "second"
    // points to: 4 for the Transform at 12, 114 for the MonoBehaviour at 13. That behaviour finds
    // its class through the MonoScript at 10.
    return R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {)" +
           playerSettings + R"("iPhoneBundleIdentifier": "com.vorna.scriptedtest"}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Main.vorna"]}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "TimeManager", "fields": {}},
    {"pathID": 7, "class": "MonoManager", "fields": {
      "m_Scripts": [{"m_FileID": 0, "m_PathID": 10}],
      "m_AssemblyNames": ["VornaEngine.dll", "", "VornaTests.PlayerScripts.dll"]}},
    {"pathID": 10, "class": "MonoScript", "fields": {
      "m_Name": ")" +
           className + R"(", "m_ClassName": ")" + className + R"(",
      "m_AssemblyName": "VornaTests.PlayerScripts.dll"}},
    {"pathID": 11, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 12}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 13}})" +
           testedComponents + R"(],
      "m_Name": "Tested", "m_IsActive": true}},
    {"pathID": 12, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 11}}},
    {"pathID": 13, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 10}}})" +
           moreObjects + R"(
  ]},
  "sharedassets0.assets": {"objects": []}
}})";
}

// Builds the bundle, then puts the engine and test script assemblies beside it in Data/Managed.
// The copies keep their file names, which have to be those that the MonoManager and MonoScript
// entries give.
void BuildScriptedBundle(const TempFolder& folder, const std::string& className,
                         const std::string& testedComponents = "", const std::string& moreObjects = "",
                         const std::string& playerSettings = "")
{
    BuildBundle(folder, BundleWithBehaviour(className, testedComponents, moreObjects, playerSettings));
    const std::filesystem::path managed = folder.Join("Data/Managed");
    std::filesystem::create_directories(managed);
    // Overwriting lets a bundle be built again in the same folder, where copy_file would otherwise
    // fail on an existing file.
    for (const char* assembly : {VORNA_ENGINE_ASSEMBLY, VORNA_TEST_SCRIPTS_ASSEMBLY})
        std::filesystem::copy_file(assembly, managed / std::filesystem::path(assembly).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

// The home folder lies inside the test's own folder, so a test starts without stored data, while
// two runs in one test share it. These arguments choose the null graphics device, and tests that
// look at rendering therefore list their own.
std::vector<std::string> Arguments(const TempFolder& folder, std::vector<std::string> extra)
{
    std::vector<std::string> arguments = {"--bundle", folder.Path(), "--home", folder.Join("Home"),
                                          "--null-gfx"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}
} // namespace

TEST(ScriptedPlayer, PreferencesWrittenByScriptsAreReadByTheNextRun)
{
    TempFolder folder;
    BuildScriptedBundle(folder, "PrefsCounter");
    // Nothing is stored yet, so the script reports its defaults: 0 runs, the name none and volume
    // 0.00.
    ProcessResult first = RunPlayer(Arguments(folder, {"--frames", "10"}));
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("PrefsCounter runs 0 name none volume 0.00\n"), std::string::npos)
        << first.output;
    // The file is named after the iPhoneBundleIdentifier that BundleWithBehaviour writes into the
    // player settings.
    EXPECT_TRUE(
        std::filesystem::exists(folder.Join("Home/Library/Preferences/com.vorna.scriptedtest.prefs")));

    // The same folder means the same home. The script now reads what the first run left there: one
    // run, Ada and 0.25.
    ProcessResult second = RunPlayer(Arguments(folder, {"--frames", "10"}));
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("PrefsCounter runs 1 name Ada volume 0.25\n"), std::string::npos)
        << second.output;
}

// The quit leaves out the scripting runtime's own cleanup, which waited two seconds for a
// collector thread; what the shutdown must do is still done.
TEST(ScriptedPlayer, QuitsAtOnceAfterItsLastFrameWithPreferencesOnDisk)
{
    TempFolder folder;
    BuildScriptedBundle(folder, "PrefsCounter");
    // The empty text and the 0 ask for no signal here, unlike the run that is killed in the next
    // test. The last argument is the text from which the time to the exit is measured.
    ProcessResult run = RunProgram(VORNA_PLAYER_BINARY, Arguments(folder, {"--frames", "1"}), std::string(),
                                   0, "-> applicationWillTerminate()");
    EXPECT_EQ(run.status, 0) << run.output;
    // Both bounds are needed, since a negative time would pass the upper one alone. One second
    // lies below the two seconds that the runtime's cleanup used to wait, so that wait coming back
    // fails the test.
    EXPECT_GE(run.secondsAfterText, 0.0) << run.output;
    EXPECT_LT(run.secondsAfterText, 1.0) << run.output;
    // Looks for the wait's own message as well, which would give it away even if it were short.
    EXPECT_EQ(run.output.find("Waiting on threads to park"), std::string::npos) << run.output;

    // The player has ended by now, so what is read here did reach the disk. The stored key and
    // name are searched for, without relying on the file's layout.
    std::ifstream prefs(folder.Join("Home/Library/Preferences/com.vorna.scriptedtest.prefs"));
    const std::string written((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("runs"), std::string::npos) << written;
    EXPECT_NE(written.find("Ada"), std::string::npos) << written;
}

// Killed after a pause and resume, the run's preferences are on disk all the same.
TEST(ScriptedPlayer, PreferencesAreWrittenWhenThePlayerPauses)
{
    TempFolder folder;
    BuildScriptedBundle(folder, "PrefsCounter");
    // The player is paused at refresh 5 and active again at 7. The script's line about resuming
    // therefore proves that the pause is over.
    folder.WriteFile("timeline.txt", "5 resign\n7 active\n");
    // The frame count is so high that the run does not end by itself first. SIGKILL is sent once
    // the script reports that it resumed, and as a process cannot handle that signal, no shutdown
    // code gets to write the preferences.
    ProcessResult killed =
        RunProgram(VORNA_PLAYER_BINARY,
                   Arguments(folder, {"--timeline", folder.Join("timeline.txt"), "--frames", "100000"}),
                   "PrefsCounter resumed", SIGKILL);
    // A run ended by the signal has no exit code of its own, and its status is expected to be -1.
    EXPECT_EQ(killed.status, -1) << killed.output;
    ExpectInOrder(killed.output, {"PrefsCounter runs 0", "PrefsCounter paused", "PrefsCounter resumed"});

    ProcessResult next = RunPlayer(Arguments(folder, {"--frames", "5"}));
    EXPECT_EQ(next.status, 0) << next.output;
    // A count of 1 instead of 0 shows that the killed run's preferences were stored, which leaves
    // the pause as the time of writing.
    EXPECT_NE(next.output.find("PrefsCounter runs 1 name Ada volume 0.25\n"), std::string::npos)
        << next.output;
}

TEST(ScriptedPlayer, TimelineInputReachesScriptsThroughInput)
{
    TempFolder folder;
    BuildScriptedBundle(folder, "InputReporter");
    // Frames count display refreshes; ten apart, each event lands in a player frame of its own.
    folder.WriteFile("timeline.txt", "10 touch-began 0 10 20\n10 key-down space\n20 touch-moved 0 30 25\n"
                                     "30 key-up space\n40 touch-ended 0 30 25\n60 quit\n");
    // No frame limit is given: the quit at refresh 60 ends the run, after the last input at 40.
    ProcessResult run = RunPlayer(Arguments(folder, {"--timeline", folder.Join("timeline.txt")}));
    EXPECT_EQ(run.status, 0) << run.output;
    // The moved touch reports the distance since its last position: from x 10 to x 30 is dx 20. It
    // ends where it was, so dx is 0 again. The one finger also shows up as mouse button 0, pressed
    // when the touch begins and released when it ends.
    ExpectInOrder(run.output, {"InputReporter touch 0 Began x 10.0 dx 0.0\n", "InputReporter space down\n",
                               "InputReporter mouse 0 down at x 10.0\n",
                               "InputReporter touch 0 Moved x 30.0 dx 20.0\n", "InputReporter space up\n",
                               "InputReporter touch 0 Ended x 30.0 dx 0.0\n", "InputReporter mouse 0 up\n"});
}

TEST(ScriptedPlayer, DeviceServicesAnswerScripts)
{
    TempFolder folder;
    BuildScriptedBundle(folder, "DeviceReporter");
    // The text is typed at refresh 10 and confirmed at 20, so the script must have opened its
    // keyboard before that. The keyboard lines expected below depend on it.
    folder.WriteFile("timeline.txt",
                     "10 keyboard-type hello there\n20 keyboard-done\n30 accelerate 1 0 0\n60 quit\n");
    ProcessResult run = RunPlayer(Arguments(folder, {"--timeline", folder.Join("timeline.txt")}));
    EXPECT_EQ(run.status, 0) << run.output;
    // Each group of lines is checked by itself. The order within a service counts, but the
    // services may answer in any order among themselves.
    ExpectInOrder(run.output, {"DeviceReporter plug-in answer dialog closed\n"});
    // A message to an object that does not exist is logged, and the run still ends with status 0.
    EXPECT_NE(run.output.find("SendMessage: object Nobody not found!"), std::string::npos) << run.output;
    ExpectInOrder(run.output,
                  {"DeviceReporter authenticated True as Player\n", "DeviceReporter score reported True\n"});
    ExpectInOrder(run.output, {"DeviceReporter keyboard text hello there\n",
                               "DeviceReporter keyboard done with hello there\n"});
    // The timeline's "accelerate 1 0 0" arrives as 1.0 and 0.0 in the script.
    EXPECT_NE(run.output.find("DeviceReporter acceleration 1.0 0.0\n"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Join("Home/Library/GameCenter/GameCenter.json")));

    // A device without Game Center answers at once with false.
    ProcessResult without = RunPlayer(Arguments(folder, {"--game-center", "unavailable", "--frames", "10"}));
    EXPECT_EQ(without.status, 0) << without.output;
    EXPECT_NE(without.output.find("Warning, GameCenter is not supported on this device"), std::string::npos)
        << without.output;
    // The home folder still holds the file written by the first run, so this also shows that
    // earlier Game Center data does not sign the player in.
    EXPECT_NE(without.output.find("DeviceReporter authenticated False as"), std::string::npos)
        << without.output;
}

// Touches reach scripts as pointer messages on the collider under them, seen through a camera.
TEST(ScriptedPlayer, TouchesOnAColliderSendItsScriptPointerMessages)
{
    // Two things are added to the usual bundle: a box collider on the tested object, as class 65,
    // and a second game object with the camera, standing at z -10. The bundle has no
    // PhysicsManager by default, so one comes with them, under the free path ID 8.
    TempFolder folder;
    // A wall in front of the camera fills the view; the behaviour moves it away when let go.
    BuildScriptedBundle(folder, "PointerReporter", R"(,
                      {"first": 65, "second": {"m_FileID": 0, "m_PathID": 14}})",
                        R"(,
    {"pathID": 8, "class": "PhysicsManager", "fields": {}},
    {"pathID": 14, "class": "BoxCollider", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": true,
      "m_Size": {"x": 1000, "y": 1000, "z": 1}}},
    {"pathID": 20, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 21}},
                      {"first": 20, "second": {"m_FileID": 0, "m_PathID": 22}}],
      "m_Name": "Camera", "m_IsActive": true}},
    {"pathID": 21, "class": "Transform", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 20}, "m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"pathID": 22, "class": "Camera", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 20}, "m_Enabled": 1, "m_ClearFlags": 2}})");
    // The touch moves from x 30 to x 60 and is lifted there. The wall is 1000 units wide and high,
    // so the pointer stays on it the whole time and the lift counts as a click.
    folder.WriteFile("timeline.txt", "10 touch-began 0 30 40\n20 touch-moved 0 60 40\n"
                                     "30 touch-ended 0 60 40\n50 quit\n");
    ProcessResult run = RunPlayer(Arguments(folder, {"--timeline", folder.Join("timeline.txt")}));
    EXPECT_EQ(run.status, 0) << run.output;
    // The pointer rests over the wall before the first touch.
    ExpectInOrder(run.output, {"PointerReporter enter\n", "PointerReporter down at x 30\n",
                               "PointerReporter drag at x 60\n", "PointerReporter click\n",
                               "PointerReporter up\n", "PointerReporter exit\n"});
    // The search starts at the "up" line, so the enter before the first touch is not found again.
    // With the wall moved away, the pointer must not enter it a second time. Were "up" missing,
    // this check would pass, but the ordered one above would already have failed.
    EXPECT_EQ(run.output.find("PointerReporter enter", run.output.find("PointerReporter up")),
              std::string::npos)
        << run.output;
}

// Scripts with OnRenderImage on a camera's game object filter its frame on the OpenGL ES device:
// the opaque stage first, then the final filters in component order, the last writing the back
// buffer; a filter disabled leaves the chain.
TEST(ScriptedPlayer, ScriptImageFiltersRunOnTheirCamera)
{
    // The tested object's components are, in order, the Transform, OpaqueFilter, FirstFilter, the
    // Camera and SecondFilter. Filters thus stand on both sides of the camera in the list, and the
    // expected chain follows the order of the scripts alone. Each further script needs a
    // MonoScript and a MonoBehaviour that points to it: 30 with 31, and 32 with 33.
    TempFolder folder;
    BuildScriptedBundle(folder, "OpaqueFilter", R"(,
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 31}},
                      {"first": 20, "second": {"m_FileID": 0, "m_PathID": 14}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 33}})",
                        R"(,
    {"pathID": 14, "class": "Camera", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1, "m_ClearFlags": 2,
      "m_BackGroundColor": {"r": 1, "g": 0.5, "b": 0, "a": 1}}},
    {"pathID": 30, "class": "MonoScript", "fields": {
      "m_Name": "FirstFilter", "m_ClassName": "FirstFilter", "m_AssemblyName": "VornaTests.PlayerScripts.dll"}},
    {"pathID": 31, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 30}}},
    {"pathID": 32, "class": "MonoScript", "fields": {
      "m_Name": "SecondFilter", "m_ClassName": "SecondFilter", "m_AssemblyName": "VornaTests.PlayerScripts.dll"}},
    {"pathID": 33, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 32}}})");
    // Arguments() is not used, because it would choose the null graphics device and the filters
    // need a real one.
    ProcessResult run =
        RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "5"});
    EXPECT_EQ(run.status, 0) << run.output;
    // In frame 2 both final filters run: the first writes to a texture and the second reads it and
    // writes the back buffer. By frame 4 the second is disabled, so the first is now the last and
    // writes the back buffer itself.
    ExpectInOrder(run.output,
                  {"OpaqueFilter frame 2 source", "OpaqueFilter frame 2 render object\n",
                   "FirstFilter frame 2 source is opaque destination True destination texture\n",
                   "SecondFilter frame 2 source is first destination True destination back buffer\n",
                   "FirstFilter frame 4 source is opaque destination True destination back buffer\n"});
    // The chain's textures are the camera's size, the whole screen here; the opaque stage sees the
    // camera's clear colour.
    const size_t line = run.output.find("OpaqueFilter frame 2 source ");
    // The scan below starts at this position in the output, so the test has to stop here when the
    // line is missing.
    ASSERT_NE(line, std::string::npos) << run.output;
    int width = 0, height = 0, screenWidth = -1, screenHeight = -1;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    // sscanf returns how many values it read: two sizes of two numbers and three colour parts make
    // 7. It stops at the first text that differs, so a changed line gives a smaller count.
    ASSERT_EQ(std::sscanf(run.output.c_str() + line,
                          "OpaqueFilter frame 2 source %dx%d screen %dx%d centre %f %f %f", &width, &height,
                          &screenWidth, &screenHeight, &red, &green, &blue),
              7)
        << run.output;
    // The comparisons with the screen would also hold if both sizes were 0.
    EXPECT_GT(width, 0);
    EXPECT_EQ(width, screenWidth);
    EXPECT_EQ(height, screenHeight);
    // These are the red, green and blue of m_BackGroundColor in the camera's entry above: 1, 0.5
    // and 0.
    EXPECT_FLOAT_EQ(red, 1.0f);
    EXPECT_FLOAT_EQ(green, 0.5f);
    EXPECT_FLOAT_EQ(blue, 0.0f);
    // A disabled filter must be left out altogether, not called with a result that nobody uses.
    EXPECT_EQ(run.output.find("SecondFilter frame 3"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SecondFilter frame 4"), std::string::npos) << run.output;
}

namespace
{
// The width and height in a PNG file's header; 0 x 0 when it cannot be read.
std::pair<int, int> PngSize(const std::string& path)
{
    // A PNG file starts with an 8-byte signature, then the header chunk's length and type at 4
    // bytes each. The width therefore begins at byte 16 and the height at byte 20, and 24 bytes
    // are enough.
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    // A missing file and one shorter than 24 bytes both fail here, so a caller comparing sizes
    // sees 0 x 0 instead of garbage.
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return {0, 0};
    // PNG numbers have their highest byte first. The bytes 0, 0, 4, 112 give 4 * 256 + 112 = 1136.
    auto word = [&](int at)
    { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {word(16), word(20)};
}
} // namespace

// The screen takes the orientation the player settings ask for (landscape left: the long side
// across) on the default device and on a given screen alike; with automatic rotation limited to
// landscape right it turns there. A size a script asks for later is made, fitted to the
// orientation, and dropped again; a quality level with anti-aliasing rebuilds the surface.
TEST(ScriptedPlayer, TheScreenTakesTheSettingsOrientationAndTheScriptsRequests)
{
    struct Case
    {
        const char* name;
        // Player settings as BundleWithBehaviour takes them, ending in a comma. The numbers here
        // are not those the script reports: a setting of 0 is reported as orientation 1 and a
        // setting of 3 as 3, while 4 stands for automatic rotation and is reported as the
        // orientation it settled on.
        const char* settings;
        std::vector<std::string> options;
        // Lines expected in this order. The script asks for 320x568, which becomes 568x320 in
        // landscape and stays as it is in portrait. Its later request for 0x0 brings back the size
        // the screen had at the start, such as 1136x640.
        std::vector<std::string> reported;
    } cases[] = {
        {"landscape left on the default device",
         R"("defaultScreenOrientation": 3, )",
         {},
         {"ScreenReporter 1136x640 orientation 3", "Requesting Resolution: 320x568",
          "ScreenReporter 568x320 orientation 3", "Requesting Resolution: 0x0",
          "ScreenReporter 1136x640 orientation 3"}},
        {"landscape left on an upright screen",
         R"("defaultScreenOrientation": 3, )",
         {"--screen", "320x480"},
         {"ScreenReporter 480x320 orientation 3", "ScreenReporter 568x320 orientation 3",
          "ScreenReporter 480x320 orientation 3"}},
        {"portrait on a wide screen",
         R"("defaultScreenOrientation": 0, )",
         {"--screen", "480x320"},
         {"ScreenReporter 320x480 orientation 1", "ScreenReporter 320x568 orientation 1",
          "ScreenReporter 320x480 orientation 1"}},
        {"automatic rotation, landscape right only",
         R"("defaultScreenOrientation": 4, "allowedAutorotateToPortrait": false, "allowedAutorotateToPortraitUpsideDown": false, "allowedAutorotateToLandscapeLeft": false, )",
         {},
         {"ScreenReporter 1136x640 orientation 4", "ScreenReporter 568x320 orientation 4"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case gets a folder of its own, so no preferences or frames carry over from the
        // case before.
        TempFolder folder;
        BuildScriptedBundle(folder, "ScreenReporter", "", "", c.settings);
        // Runs on the real graphics device, as the surface has to be made and rebuilt. The 40
        // frames leave the script time for its requests, and writing every fourth one reads the
        // surface back at each size.
        std::vector<std::string> arguments = {"--bundle",       folder.Path(),
                                              "--home",         folder.Join("Home"),
                                              "--frames",       "40",
                                              "--frames-out",   folder.Join("Frames"),
                                              "--frames-every", "4"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ProcessResult run = RunPlayer(arguments);
        // A failed expectation lets the remaining cases run, where an assertion would leave the
        // whole test.
        EXPECT_EQ(run.status, 0) << run.output;
        ExpectInOrder(run.output, c.reported);
        // Rebuilding the surface for a new size or for anti-aliasing must not leave a graphics
        // error in the log.
        EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    }
}

// The frames written follow the rendering size: the landscape screen, then the smaller size the
// script asked for.
TEST(ScriptedPlayer, WrittenFramesFollowTheRenderingSize)
{
    TempFolder folder;
    BuildScriptedBundle(folder, "ScreenReporter", "", "", R"("defaultScreenOrientation": 3, )");
    // 24 frames with every fourth written include frames 4 and 16, which are looked at below.
    ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "24",
                                   "--frames-out", folder.Join("Frames"), "--frames-every", "4"});
    ASSERT_EQ(run.status, 0) << run.output;
    // Frame 4 comes before the script's request and has the full landscape screen. Frame 16 falls
    // while the request holds: 320x568, turned to 568x320. A file that was not written reads as 0
    // x 0 and fails the comparison.
    EXPECT_EQ(PngSize(folder.Join("Frames/frame-000004.png")), std::make_pair(1136, 640));
    EXPECT_EQ(PngSize(folder.Join("Frames/frame-000016.png")), std::make_pair(568, 320));
}

// In a window, on a virtual display of the test's own with real X key events, the keyboard types
// into the on-screen keyboard a script opened (Backspace erases, Return is its done key), keys
// reach Input, and Escape ends the run as leaving the application does.
TEST(ScriptedPlayer, InAWindowTheKeyboardTypesIntoTheOnScreenKeyboardAndReachesInput)
{
    VirtualDisplay display(800, 600);
    // A machine that cannot start a virtual display skips the test, with the reason, and does not
    // fail it.
    if (!display.IsRunning())
        GTEST_SKIP() << display.GetError();
    TempFolder folder;
    // Both reporters sit on the one tested object: DeviceReporter opens the on-screen keyboard,
    // and InputReporter tells which keys reach Input.
    BuildScriptedBundle(folder, "DeviceReporter", R"(,
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 31}})",
                        R"(,
    {"pathID": 30, "class": "MonoScript", "fields": {
      "m_Name": "InputReporter", "m_ClassName": "InputReporter", "m_AssemblyName": "VornaTests.PlayerScripts.dll"}},
    {"pathID": 31, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 30}}})");
    // The player has to keep running while keys are sent to it, so it is started as a child
    // process. It gets no frame limit, and Escape is what ends it. DISPLAY points it at the test's
    // own display, not at one the machine may have.
    ChildProcess player(VORNA_PLAYER_BINARY,
                        {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--window", "--screen",
                         "320x480", "--refresh-rate", "30"},
                        {"DISPLAY=" + display.GetName()});
    const unsigned long window = display.FindWindowOf(player.GetPid(), 120.0);
    ASSERT_NE(window, 0u) << player.GetOutput();
    // The window can exist before the scripts run. This line of the script's output shows that
    // they do, and typing starts after it.
    ASSERT_TRUE(player.WaitForText("DeviceReporter plug-in answer", 60.0)) << player.GetOutput();
    const std::string id = std::to_string(window);
    // From here on, each key is followed by a wait for the line it causes. Sent without waiting,
    // Backspace could arrive before the text and the reported texts would differ.
    display.XDoTool({"type", "--window", id, "hi you"});
    EXPECT_TRUE(player.WaitForText("DeviceReporter keyboard text hi you\n", 30.0)) << player.GetOutput();
    // Erases one character: "hi you" becomes "hi yo", which is also the text the done key then
    // confirms.
    display.XDoTool({"key", "--window", id, "BackSpace"});
    EXPECT_TRUE(player.WaitForText("DeviceReporter keyboard text hi yo\n", 30.0)) << player.GetOutput();
    display.XDoTool({"key", "--window", id, "Return"});
    EXPECT_TRUE(player.WaitForText("DeviceReporter keyboard done with hi yo\n", 30.0)) << player.GetOutput();
    // The space inside "hi you" was text for the on-screen keyboard. That keyboard is done now, so
    // this one has to reach the script through Input.
    display.XDoTool({"key", "--window", id, "space"});
    EXPECT_TRUE(player.WaitForText("InputReporter space up\n", 30.0)) << player.GetOutput();
    // Escape must take the player through its regular shutdown, so the exit status is expected to
    // be 0 and not that of a killed process.
    display.XDoTool({"key", "--window", id, "Escape"});
    EXPECT_EQ(player.WaitForExit(60.0), 0) << player.GetOutput();
    // Checks the whole output once more for order: the space goes down before it comes up, and the
    // application resigns, enters the background and terminates, in that sequence.
    ExpectInOrder(player.GetOutput(),
                  {"InputReporter space down\n", "InputReporter space up\n",
                   "-> applicationWillResignActive()", "-> applicationDidEnterBackground()",
                   "-> applicationWillTerminate()"});
}
