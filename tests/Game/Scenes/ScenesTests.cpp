// The player at 64 frames a second on a level holding one probe behaviour of Scripts/. ScenesProbe
// stands beside a main light along +z and five lights forced per-vertex; it adds the light manager
// and a main camera at the origin and prints what the manager writes, the frame-rate meter's
// table and the effect sound pool's voices. DecorProbe runs the decorative components. Each trace
// matches its golden in Goldens/ (VORNA_UPDATE_GOLDENS=1 rewrites them).
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// From pathID 100 on, the lights: the main light at the origin, then
// Vertex1 to Vertex5 on the z axis at 2, 3, 4, 5 and 3.5 (Vertex1 at intensity 10).
const char* const kLights = R"(,
    {"pathID": 100, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 101}},
                      {"first": 108, "second": {"m_FileID": 0, "m_PathID": 102}}],
      "m_Name": "MainLight", "m_IsActive": true}},
    {"pathID": 101, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 100},
      "m_LocalPosition": {"x": 0, "y": 0, "z": 0}}},
    {"pathID": 102, "class": "Light", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 100}, "m_Enabled": 1,
      "m_Type": 1, "m_RenderMode": 0, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1,
      "m_Range": 6}},
    {"pathID": 110, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 111}},
                      {"first": 108, "second": {"m_FileID": 0, "m_PathID": 112}}],
      "m_Name": "Vertex1", "m_IsActive": true}},
    {"pathID": 111, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 110},
      "m_LocalPosition": {"x": 0, "y": 0, "z": 2}}},
    {"pathID": 112, "class": "Light", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 110}, "m_Enabled": 1,
      "m_Type": 2, "m_RenderMode": 2, "m_Color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "m_Intensity": 10,
      "m_Range": 6}},
    {"pathID": 120, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 121}},
                      {"first": 108, "second": {"m_FileID": 0, "m_PathID": 122}}],
      "m_Name": "Vertex2", "m_IsActive": true}},
    {"pathID": 121, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 120},
      "m_LocalPosition": {"x": 0, "y": 0, "z": 3}}},
    {"pathID": 122, "class": "Light", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 120}, "m_Enabled": 1,
      "m_Type": 2, "m_RenderMode": 2, "m_Color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "m_Intensity": 1,
      "m_Range": 6}},
    {"pathID": 130, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 131}},
                      {"first": 108, "second": {"m_FileID": 0, "m_PathID": 132}}],
      "m_Name": "Vertex3", "m_IsActive": true}},
    {"pathID": 131, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 130},
      "m_LocalPosition": {"x": 0, "y": 0, "z": 4}}},
    {"pathID": 132, "class": "Light", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 130}, "m_Enabled": 1,
      "m_Type": 2, "m_RenderMode": 2, "m_Color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "m_Intensity": 1,
      "m_Range": 6}},
    {"pathID": 140, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 141}},
                      {"first": 108, "second": {"m_FileID": 0, "m_PathID": 142}}],
      "m_Name": "Vertex4", "m_IsActive": true}},
    {"pathID": 141, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 140},
      "m_LocalPosition": {"x": 0, "y": 0, "z": 5}}},
    {"pathID": 142, "class": "Light", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 140}, "m_Enabled": 1,
      "m_Type": 2, "m_RenderMode": 2, "m_Color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "m_Intensity": 1,
      "m_Range": 6}},
    {"pathID": 150, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 151}},
                      {"first": 108, "second": {"m_FileID": 0, "m_PathID": 152}}],
      "m_Name": "Vertex5", "m_IsActive": true}},
    {"pathID": 151, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 150},
      "m_LocalPosition": {"x": 0, "y": 0, "z": 3.5}}},
    {"pathID": 152, "class": "Light", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 150}, "m_Enabled": 1,
      "m_Type": 2, "m_RenderMode": 2, "m_Color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "m_Intensity": 1,
      "m_Range": 6}})";

// The two empty levels the timed level switches go on to, after the main level.
const char* const kTimerLevels = R"(,
  "level0": {"externals": ["sharedassets1.assets"], "objects": []},
  "sharedassets1.assets": {"objects": []},
  "level1": {"externals": ["sharedassets2.assets"], "objects": []},
  "sharedassets2.assets": {"objects": []})";

// The strike scene's clip: the relay's twenty beats in the order it declares them, on an object
// that carries the relay and then the recorder. The level the finale goes on to follows.
const char* const kCinematic = R"(,
    {"pathID": 20, "class": "MonoScript", "fields": {"m_Name": "CinematicEvents", "m_ClassName": "CinematicEvents",
      "m_AssemblyName": "Assembly-CSharp.dll"}},
    {"pathID": 21, "class": "MonoScript", "fields": {"m_Name": "BeatRecorder", "m_ClassName": "BeatRecorder",
      "m_AssemblyName": "VornaTests.Scenes.dll"}},
    {"pathID": 30, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 31}},
                      {"first": 111, "second": {"m_FileID": 0, "m_PathID": 32}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 33}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 34}}],
      "m_Name": "Cinematic", "m_IsActive": true}},
    {"pathID": 31, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30}}},
    {"pathID": 32, "class": "Animation", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30}, "m_Enabled": 1,
      "m_Animation": {"m_FileID": 0, "m_PathID": 35}, "m_Animations": [{"m_FileID": 0, "m_PathID": 35}],
      "m_PlayAutomatically": true}},
    {"pathID": 33, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 20}}},
    {"pathID": 34, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 21}}},
    {"pathID": 35, "class": "AnimationClip", "fields": {"m_Name": "Strike", "m_WrapMode": 1, "m_SampleRate": 30},
     "clip": {"position": [{"path": "", "keys": [[0, 0, 0, 0], [16, 0, 0, 0]]}],
              "events": [{"time": 1.0, "functionName": "OnPlayLaunch"}, {"time": 1.5, "functionName": "OnLaunchGlows"},
                         {"time": 2.0, "functionName": "OnColumnUp"}, {"time": 5.5, "functionName": "OnColumnDown"},
                         {"time": 7.5, "functionName": "OnGlowPulse"}, {"time": 8.0, "functionName": "OnShowBanner"},
                         {"time": 8.5, "functionName": "OnGlowSpark"}, {"time": 9.0, "functionName": "OnMissilesA"},
                         {"time": 9.5, "functionName": "OnMissilesB"}, {"time": 10.0, "functionName": "OnLaser0"},
                         {"time": 10.1, "functionName": "OnLaser1"}, {"time": 10.2, "functionName": "OnLaser2"},
                         {"time": 10.3, "functionName": "OnLaser3"}, {"time": 11.0, "functionName": "OnBeam"},
                         {"time": 11.5, "functionName": "OnShowPopup"}, {"time": 12.5, "functionName": "OnHidePopup"},
                         {"time": 13.0, "functionName": "OnLightShake"}, {"time": 13.5, "functionName": "OnHeavyShake"},
                         {"time": 14.0, "functionName": "OnSoundCue"}, {"time": 14.5, "functionName": "OnWhiteFlash"}]}})";

// One empty level after the main level.
const char* const kNextLevel = R"(,
  "level0": {"externals": ["sharedassets1.assets"], "objects": []},
  "sharedassets1.assets": {"objects": []})";

enum class Extras
{
    None,
    Lights,
    TimerLevels,
    Cinematic,
    Splash,
    LitLights,
    LineShader,
};

// The probe's object, with the lights or the timer levels when asked.
std::string Bundle(const std::string& probe, Extras extras)
{
    std::string levels = R"("Assets/Scenes/Main.vorna")";
    if (extras == Extras::TimerLevels)
        levels += R"(, "Assets/Scenes/StrikeIntro.vorna", "Assets/Scenes/Splash.vorna")";
    if (extras == Extras::Cinematic)
        levels += R"(, "Assets/Scenes/StrikeOutro.vorna")";
    if (extras == Extras::Splash)
        levels += R"(, "Assets/Scenes/Strike.vorna")";
    const std::string scripts = extras == Extras::Cinematic ? R"(, {"m_FileID": 0, "m_PathID": 20},
                                                              {"m_FileID": 0, "m_PathID": 21})"
                                                            : "";
    std::string objects;
    if (extras == Extras::Lights)
        objects = kLights;
    // The lights and the scenes' lit shader, from its source, in a material of an object that
    // draws nothing.
    if (extras == Extras::LitLights)
        objects = std::string(kLights) + R"(,
    {"pathID": 40, "class": "Shader", "fields": {"m_Name": "Scenes-Lit", "m_Script": {"textFile": ")" +
                  std::string(VORNA_SCENES_TEST_DIR) + R"(/../../../Samples/Game/Scenes/SceneLit.shader"}}},
    {"pathID": 41, "class": "Material", "fields": {"m_Name": "SceneLit", "m_Shader": {"m_FileID": 0, "m_PathID": 40}}},
    {"pathID": 42, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 43}},
                      {"first": 23, "second": {"m_FileID": 0, "m_PathID": 44}}],
      "m_Name": "LitHolder", "m_IsActive": true}},
    {"pathID": 43, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 42}}},
    {"pathID": 44, "class": "MeshRenderer", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 42}, "m_Enabled": true,
      "m_Materials": [{"m_FileID": 0, "m_PathID": 41}]}})";
    // The scenes' line shader, from its source, in a material of an object that draws nothing.
    if (extras == Extras::LineShader)
        objects = R"(,
    {"pathID": 40, "class": "Shader", "fields": {"m_Name": "Scenes-Line", "m_Script": {"textFile": ")" +
                  std::string(VORNA_SCENES_TEST_DIR) + R"(/../../../Samples/Game/Scenes/SceneLine.shader"}}},
    {"pathID": 41, "class": "Material", "fields": {"m_Name": "SceneLine", "m_Shader": {"m_FileID": 0, "m_PathID": 40}}},
    {"pathID": 42, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 43}},
                      {"first": 23, "second": {"m_FileID": 0, "m_PathID": 44}}],
      "m_Name": "LineHolder", "m_IsActive": true}},
    {"pathID": 43, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 42}}},
    {"pathID": 44, "class": "MeshRenderer", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 42}, "m_Enabled": true,
      "m_Materials": [{"m_FileID": 0, "m_PathID": 41}]}})";
    if (extras == Extras::Cinematic)
        objects = kCinematic;
    std::string files;
    if (extras == Extras::TimerLevels)
        files = kTimerLevels;
    if (extras == Extras::Cinematic || extras == Extras::Splash)
        files = kNextLevel;
    return std::string(R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {"iPhoneBundleIdentifier": "com.vorna.scenes"}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": [)" +
                       levels + R"(]}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "TimeManager", "fields": {}},
    {"pathID": 8, "class": "PhysicsManager", "fields": {}},
    {"pathID": 7, "class": "MonoManager", "fields": {
      "m_Scripts": [{"m_FileID": 0, "m_PathID": 10})" +
                       scripts + R"(],
      "m_AssemblyNames": ["VornaEngine.dll", "", "Assembly-CSharp-firstpass.dll",
                          "Assembly-VornaScript-firstpass.dll", "Assembly-CSharp.dll", "VornaTests.Scenes.dll"]}},
    {"pathID": 10, "class": "MonoScript", "fields": {
      "m_Name": ")") +
           probe + R"(", "m_ClassName": ")" + probe + R"(", "m_AssemblyName": "VornaTests.Scenes.dll"}},
    {"pathID": 11, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 12}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 13}}],
      "m_Name": "Probe", "m_IsActive": true}},
    {"pathID": 12, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 11}}},
    {"pathID": 13, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 10}}})" +
           objects + R"(
  ]},
  "sharedassets0.assets": {"objects": []})" +
           files + R"(
}})";
}

// The text after the marker of every line that has it.
std::string ProbeTrace(const std::string& output)
{
    const std::string marker = "ScenesProbe ";
    std::string trace;
    for (const std::string& line : SplitLines(output))
    {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            trace += line.substr(at + marker.size()) + "\n";
    }
    return trace;
}

void BuildProbeBundle(const TempFolder& folder, const std::string& probe, Extras extras)
{
    BuildBundle(folder, Bundle(probe, extras));
    const std::filesystem::path managed = folder.Join("Data/Managed");
    std::filesystem::create_directories(managed);
    for (const auto& entry : std::filesystem::directory_iterator(VORNA_MANAGED_FOLDER))
        if (entry.path().extension() == ".dll")
            std::filesystem::copy_file(entry.path(), managed / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(VORNA_TEST_SCRIPTS_ASSEMBLY,
                               managed / std::filesystem::path(VORNA_TEST_SCRIPTS_ASSEMBLY).filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

void ExpectProbeMatchesGolden(const std::string& probe, Extras extras, int frames, const std::string& golden,
                              const std::string& audioCapture = "")
{
    TempFolder folder;
    BuildProbeBundle(folder, probe, extras);
    std::vector<std::string> arguments = {"--bundle",       folder.Path(),
                                          "--home",         folder.Join("Home"),
                                          "--frames",       std::to_string(frames),
                                          "--refresh-rate", "64",
                                          "--screen",       "600x400"};
    if (!audioCapture.empty())
        arguments.insert(arguments.end(), {"--audio-capture", audioCapture});
    ProcessResult run = RunPlayer(arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = ProbeTrace(run.output);
    ASSERT_NE(trace.find("done"), std::string::npos) << run.output;
    ExpectTextMatchesGolden(trace, std::string(VORNA_SCENES_TEST_DIR) + "/Goldens/" + golden);
}
} // namespace

TEST(Scenes, LightGlobalsMeterAndSoundPool)
{
    ExpectProbeMatchesGolden("ScenesProbe", Extras::Lights, 40, "scenes-probe.trace");
}

TEST(Scenes, DecorativeSpinnersLoopsAndPulses)
{
    ExpectProbeMatchesGolden("DecorProbe", Extras::None, 320, "decor-probe.trace");
}

TEST(Scenes, TimedLevelSwitches)
{
    ExpectProbeMatchesGolden("TimerProbe", Extras::TimerLevels, 320, "timer-probe.trace");
}

TEST(Scenes, BeamLaserShotsAndHomingMissiles)
{
    ExpectProbeMatchesGolden("WeaponsProbe", Extras::None, 710, "weapons-probe.trace");
}

TEST(Scenes, StrikeSceneDrivenByItsClipAndTheFinale)
{
    ExpectProbeMatchesGolden("CinematicProbe", Extras::Cinematic, 2200, "cinematic-probe.trace");
}

TEST(Scenes, GameSceneDirector)
{
    ExpectProbeMatchesGolden("DirectorProbe", Extras::None, 650, "director-probe.trace");
}

// The onsets of the sounds in the capture, in seconds: a 10 ms window louder than the threshold
// after a quieter one, not within the gap after the last onset (a sound's later notes).
std::vector<double> SoundOnsets(const AudioTestSignals::WavFile& capture, double threshold = 0.01,
                                double gap = 0)
{
    const size_t window = static_cast<size_t>(capture.rate / 100);
    const size_t frames = capture.samples.size() / static_cast<size_t>(capture.channels);
    std::vector<double> onsets;
    bool loud = false;
    for (size_t first = 0; first + window <= frames; first += window)
    {
        const bool now =
            AudioTestSignals::ChannelRms(capture.samples, capture.channels, 0, first, window) > threshold;
        const double at = static_cast<double>(first) / capture.rate;
        if (now && !loud && (onsets.empty() || at - onsets.back() > gap))
            onsets.push_back(at);
        loud = now;
    }
    return onsets;
}

// The effect sounds are tenth-second tones: the capture holds clip 3 as the logo shows, 4 s after
// the director's start (on the game's clock, whose first frames are not 1/64 s, so within a
// tenth), clip 10 0.39 s later (the unfold ends 0.4 s after its delay, which ran out one frame
// late) and clip 4 ten seconds after clip 3, and nothing else.
TEST(Scenes, SplashSceneTimeline)
{
    TempFolder captureFolder;
    const std::string capture = captureFolder.Join("splash.wav");
    ExpectProbeMatchesGolden("SplashProbe", Extras::Splash, 1150, "splash-probe.trace", capture);
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(capture, wav));
    const std::vector<double> onsets = SoundOnsets(wav);
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_NEAR(onsets[0], 4.0, 0.1);
    EXPECT_NEAR(onsets[1] - onsets[0], 25 / 64.0, 0.02);
    EXPECT_NEAR(onsets[2] - onsets[0], 640 / 64.0, 0.02);
}

// The third frame is n = 0 of the probe, so the last of eight frames is n = 5. The beam and the
// laser trails are drawn with the scenes' line shader, so their start and end colours show.
TEST(Scenes, WeaponsFrameBeforeTheFirstFlicker)
{
    TempFolder folder;
    BuildProbeBundle(folder, "WeaponsFrame", Extras::LineShader);
    const std::string frames = folder.Join("Frames");
    ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "8",
                                   "--refresh-rate", "64", "--screen", "600x400", "--frames-out", frames});
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPlayerFrameMatchesGolden(frames + "/frame-quit.png",
                                   std::string(VORNA_SCENES_TEST_DIR) + "/Goldens", "weapons-frame.png");
}

// The scenes' lit shader reads only the light manager's globals: lit from the main light, then at
// 60 degrees, then by the ambient and the per-vertex lights alone.
TEST(Scenes, LitShaderReadsTheLightGlobals)
{
    TempFolder folder;
    BuildProbeBundle(folder, "LitProbe", Extras::LitLights);
    const std::string frames = folder.Join("Frames");
    ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "6",
                                   "--refresh-rate", "64", "--screen", "600x400", "--frames-out", frames});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(ProbeTrace(run.output).find("done"), std::string::npos) << run.output;
    ExpectPlayerFrameMatchesGolden(frames + "/frame-quit.png",
                                   std::string(VORNA_SCENES_TEST_DIR) + "/Goldens", "lit-shader.png");
}

// The splash level as content (Samples/Game/Scenes/splash.json, its sounds from sound text): the
// logo shown at 6 s over the two lit cubes, and at the end the strike level it goes on to, all
// white under its director's flash; its three cues stand out of the quiet music in the capture at
// 4.0 s, 0.39 s and 10.0 s after.
TEST(Scenes, SplashLevelPlaysOnItsTimeline)
{
    TempFolder folder;
    const std::string frames = folder.Join("Frames");
    const std::string capture = folder.Join("splash.wav");
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_GAME_SCENES_BUNDLE, "--home", folder.Join("Home"), "--frames", "1150",
                   "--refresh-rate", "64", "--screen", "600x400", "--frames-out", frames, "--frames-every",
                   "384", "--audio-capture", capture});
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPlayerFrameMatchesGolden(frames + "/frame-000384.png",
                                   std::string(VORNA_SCENES_TEST_DIR) + "/Goldens", "splash-logo.png");
    ExpectPlayerFrameMatchesGolden(frames + "/frame-quit.png",
                                   std::string(VORNA_SCENES_TEST_DIR) + "/Goldens", "splash-next-level.png");
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(capture, wav));
    const std::vector<double> onsets = SoundOnsets(wav, 0.15, 0.3);
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_NEAR(onsets[0], 4.0, 0.1);
    EXPECT_NEAR(onsets[1] - onsets[0], 25 / 64.0, 0.02);
    EXPECT_NEAR(onsets[2] - onsets[0], 640 / 64.0, 0.02);
}

namespace
{
// The scenes' bundle text as built (fixed names filled in), with the strike level's watch: the
// recorder after the relay on the object whose clip calls the beats, and StrikeWatch beside it;
// the shaders read from the source folder. Built with the managed assemblies and the test's own,
// beside the baked glyph sheet of the built bundle.
void BuildWatchedScenesBundle(const TempFolder& folder)
{
    using Json = nlohmann::ordered_json;
    std::ifstream named(VORNA_GAME_SCENES_NAMED_TEXT);
    ASSERT_TRUE(named.good()) << VORNA_GAME_SCENES_NAMED_TEXT;
    Json bundle = Json::parse(named);
    Json& files = bundle["files"];
    for (Json& object : files["mainData"]["objects"])
        if (object["class"] == "MonoManager")
            object["fields"]["m_AssemblyNames"].push_back("VornaTests.Scenes.dll");
    const std::string shaders = std::string(VORNA_SCENES_TEST_DIR) + "/../../../Samples/Game/Scenes/";
    for (auto& [name, file] : files.items())
        for (Json& object : file["objects"])
            if (object["class"] == "Shader")
                object["fields"]["m_Script"]["textFile"] =
                    shaders + object["fields"]["m_Script"]["textFile"].get<std::string>();
    Json& strike = files["level0"]["objects"];
    auto script = [](int pathID, const char* name)
    {
        return Json{{"pathID", pathID},
                    {"class", "MonoScript"},
                    {"fields",
                     {{"m_Name", name}, {"m_ClassName", name}, {"m_AssemblyName", "VornaTests.Scenes.dll"}}}};
    };
    auto reference = [](int pathID) { return Json{{"m_FileID", 0}, {"m_PathID", pathID}}; };
    strike.push_back(script(9000, "BeatRecorder"));
    strike.push_back(script(9001, "StrikeWatch"));
    for (Json& object : strike)
        if (object["class"] == "GameObject" && object["fields"]["m_Name"] == "Cinematic")
        {
            object["fields"]["m_Component"].push_back({{"first", 114}, {"second", reference(9002)}});
            strike.push_back({{"pathID", 9002},
                              {"class", "MonoBehaviour"},
                              {"fields",
                               {{"m_GameObject", reference(object["pathID"].get<int>())},
                                {"m_Enabled", 1},
                                {"m_Script", reference(9000)}}}});
            break;
        }
    strike.push_back({{"pathID", 9003},
                      {"class", "GameObject"},
                      {"fields",
                       {{"m_Component", Json::array({{{"first", 4}, {"second", reference(9004)}},
                                                     {{"first", 114}, {"second", reference(9005)}}})},
                        {"m_Name", "StrikeWatch"},
                        {"m_IsActive", true}}}});
    strike.push_back(
        {{"pathID", 9004}, {"class", "Transform"}, {"fields", {{"m_GameObject", reference(9003)}}}});
    strike.push_back(
        {{"pathID", 9005},
         {"class", "MonoBehaviour"},
         {"fields", {{"m_GameObject", reference(9003)}, {"m_Enabled", 1}, {"m_Script", reference(9001)}}}});

    const std::filesystem::path data = folder.Join("Data");
    const std::filesystem::path managed = data / "Managed";
    std::filesystem::create_directories(managed);
    for (const auto& entry : std::filesystem::directory_iterator(VORNA_MANAGED_FOLDER))
        if (entry.path().extension() == ".dll")
            std::filesystem::copy_file(entry.path(), managed / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(VORNA_TEST_SCRIPTS_ASSEMBLY,
                               managed / std::filesystem::path(VORNA_TEST_SCRIPTS_ASSEMBLY).filename(),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(std::string(VORNA_GAME_SCENES_BUNDLE) + "/Data/FpsGlyphs.assets",
                               data / "FpsGlyphs.assets");
    folder.WriteFile("bundle.json", bundle.dump());
    ProcessResult built = RunProgram(VORNA_BUNDLE_BINARY, {"--managed", managed.string(),
                                                           folder.Join("bundle.json"), "-o", data.string()});
    ASSERT_EQ(built.status, 0) << built.output;
}
} // namespace

// The strike level as content, from the splash on: its clip calls the relay's twenty beats in
// order (each printed with what it did), the sounds play as they come, the finale starts at the
// flash's peak, sweeps at 6.0 to 6.8 s, fades its overlay from 11.5 s and loads the first
// interstitial level at 12.7 s, whose timer goes on to the second strictly past 2 s, that one's
// to the third, and that one's back to the splash. Frames: the opening at 3.5 s into the strike (logos,
// ticker and the frame-rate display, before any random draw) and the finale's sweep at 6.4 s (seen by the
// finale camera only, which no shake reaches).
TEST(Scenes, StrikeLevelPlaysItsBeatsAndHandsOver)
{
    TempFolder folder;
    BuildWatchedScenesBundle(folder);
    if (HasFatalFailure())
        return;
    const std::string frames = folder.Join("Frames");
    ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames",
                                   "3980", "--refresh-rate", "64", "--screen", "600x400", "--frames-out",
                                   frames, "--frames-every", "32"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = ProbeTrace(run.output);
    ASSERT_NE(trace.find("done"), std::string::npos) << run.output;
    ExpectTextMatchesGolden(trace, std::string(VORNA_SCENES_TEST_DIR) + "/Goldens/strike-level.trace");
    // The strike level starts at frame 1088 (17 s of splash): 3.5 s in, and the finale's 6.48 s.
    ExpectPlayerFrameMatchesGolden(frames + "/frame-001312.png",
                                   std::string(VORNA_SCENES_TEST_DIR) + "/Goldens", "strike-opening.png");
    ExpectPlayerFrameMatchesGolden(frames + "/frame-003136.png",
                                   std::string(VORNA_SCENES_TEST_DIR) + "/Goldens",
                                   "strike-finale-sweep.png");
    ExpectInOrder(run.output,
                  {"Level timer: on to the strike in 2 s", "Level timer: on to the credits in 2 s",
                   "Level timer: back to the splash in 2 s"});
}
