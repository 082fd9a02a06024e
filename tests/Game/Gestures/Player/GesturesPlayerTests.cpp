// The gesture library in the built player, headless at 64 Hz (a frame is 1/64 s): each test
// level's scenarios print the finger and gesture events they heard, one line each (frame, message,
// phase, finger, position, selection, fields), and each trace matches its golden file in
// Goldens/. VORNA_UPDATE_GOLDENS=1 rewrites the goldens from the run; read the diff before
// committing one.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/SceneTestRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The lines between "trace <name>" and "end trace" in the player's output; empty when absent.
std::string TraceOf(const std::string& output, const std::string& name)
{
    const std::string opener = "trace " + name + "\n";
    const size_t begin = output.find(opener);
    if (begin == std::string::npos)
        return {};
    const size_t body = begin + opener.size();
    const size_t end = output.find("end trace", body);
    return end == std::string::npos ? std::string() : output.substr(body, end - body);
}

void ExpectGoldenTrace(const SceneTestRun& run, const std::string& name)
{
    SCOPED_TRACE(name);
    const std::string trace = TraceOf(run.run.output, name);
    ASSERT_FALSE(trace.empty()) << run.run.output;
    const std::string path = std::string(VORNA_GESTURES_PLAYER_DIR) + "/Goldens/" + name + ".txt";
    if (std::getenv("VORNA_UPDATE_GOLDENS") != nullptr)
    {
        std::ofstream(path, std::ios::binary) << trace;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good()) << "no golden " << path << "; the trace was:\n" << trace;
    std::stringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(golden.str(), trace);
}

SceneTestOptions At64Hz(std::vector<std::string> extra = {})
{
    SceneTestOptions options;
    options.managedFolders = {VORNA_GESTURES_MANAGED};
    options.frames = 2000;
    options.playerArguments = {"--refresh-rate", "64", "--screen", "600x400"};
    options.playerArguments.insert(options.playerArguments.end(), extra.begin(), extra.end());
    return options;
}

void ExpectAllPassed(const SceneTestRun& run, int levels)
{
    ASSERT_TRUE(run.built) << run.run.output;
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_EQ(run.levels.size(), (size_t)levels) << run.run.output;
    EXPECT_EQ(run.failed, 0) << run.run.output;
    EXPECT_EQ(run.reportError, "") << run.report;
    EXPECT_EQ(run.run.output.find("Exception"), std::string::npos) << run.run.output;
}
} // namespace

// Scripted fingers: probe recognizers in cluster, exclusive and per-finger modes; the picker's
// thin ray and swept sphere of unlimited length; hover Exit before Enter; motion Ended, Started,
// Updated; a listener destroyed by a level load is no longer called.
TEST(GesturesPlayer, ScriptedFingersGiveTheGoldenTraces)
{
    const SceneTestRun run = RunSceneTest(VORNA_GESTURES_PLAYER_DIR "/GestureLevels.json", At64Hz());
    ExpectAllPassed(run, 2);
    for (const char* name : {"Modes", "Picker", "Hover", "Motion", "AfterLoad"})
        ExpectGoldenTrace(run, name);
    for (const char* name : {"Modes", "Picker", "Hover", "Motion", "Subscribes", "AfterLoad"})
    {
        const SceneTestCase* found = run.Find(name);
        ASSERT_NE(found, nullptr) << name << "\n" << run.report;
        EXPECT_EQ(found->result, "Success") << name << ": " << found->message;
    }
}

// A gesture set-up whose driver keeps its object across a level load, and a second set-up in the
// next level: the second takes the first's set over, so a tap is heard once in either level, and
// the kept picker, whose camera went with the first level, picks with the new main camera.
TEST(GesturesPlayer, ASetUpKeptAcrossALevelLoadReportsEachGestureOnce)
{
    const SceneTestRun run = RunSceneTest(VORNA_GESTURES_PLAYER_DIR "/SetupLevels.json", At64Hz());
    ExpectAllPassed(run, 2);
    for (const char* name : {"SetupFirst", "SetupAfterLoad"})
        ExpectGoldenTrace(run, name);
}

// The five point-cloud templates written from their text into the level as template assets, and a
// circle drawn by the track builder: it is recognised as the circle template.
TEST(GesturesPlayer, ACircleDrawnMatchesTheCircleTemplateFromTheBundle)
{
    const SceneTestRun run = RunSceneTest(VORNA_GESTURES_SHAPE_LEVELS, At64Hz());
    ExpectAllPassed(run, 1);
    ExpectGoldenTrace(run, "Shapes");
}

// How often the player's output holds the text.
int Occurrences(const std::string& output, const std::string& text)
{
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        count++;
    return count;
}

// A drag from the cube onto the slab and a pinch about the cube: besides their own object, their
// messages go to the object under the gesture's start, the cube, never to the slab under the
// finger at the end.
TEST(GesturesPlayer, DragAndPinchMessagesGoToTheObjectUnderTheirStart)
{
    const SceneTestRun run = RunSceneTest(VORNA_GESTURES_PLAYER_DIR "/SelectionLevels.json", At64Hz());
    ExpectAllPassed(run, 1);
    ExpectGoldenTrace(run, "Selections");
    const std::string& out = run.run.output;
    EXPECT_EQ(Occurrences(out, "Cube heard OnDrag Started"), 1) << out;
    EXPECT_EQ(Occurrences(out, "Cube heard OnDrag Ended"), 1) << out;
    EXPECT_EQ(Occurrences(out, "Cube heard OnPinch Started"), 1) << out;
    EXPECT_EQ(Occurrences(out, "Cube heard OnPinch Ended"), 1) << out;
    EXPECT_EQ(Occurrences(out, "Selections heard OnDrag"), Occurrences(out, "Cube heard OnDrag")) << out;
    EXPECT_EQ(Occurrences(out, "Slab heard"), 0) << out;
}

// Timeline touches through the engine's touch list and the touch source: finger 0 lifting while
// finger 1 moves gives no ghost touch on either; a touch that begins and ends between two frames
// is still down for one frame; a later touch takes the lowest free finger. Two more sources read
// the same touches with finger id offsets 0 and 3 (TouchMap): ids past the last finger are
// ignored, an offset shifts ids onto fingers, and a touch is up at (0, 0) in the frame it ends.
TEST(GesturesPlayer, TimelineTouchesReachTheFingersThroughTheTouchSource)
{
    const SceneTestRun run = RunSceneTest(VORNA_GESTURES_PLAYER_DIR "/TouchLevels.json",
                                          At64Hz({"--timeline", VORNA_GESTURES_PLAYER_DIR "/touches.txt"}));
    ExpectAllPassed(run, 1);
    ExpectGoldenTrace(run, "Touches");
    ExpectGoldenTrace(run, "TouchMap");
}

// Mouse as the first touch through the mouse source: button 0 is finger 0 at the pointer; the
// other buttons' fingers stay up.
TEST(GesturesPlayer, TheFirstTouchDrivesTheMouseSourcesFirstFinger)
{
    const SceneTestRun run = RunSceneTest(VORNA_GESTURES_PLAYER_DIR "/MouseLevels.json",
                                          At64Hz({"--timeline", VORNA_GESTURES_PLAYER_DIR "/mouse.txt"}));
    ExpectAllPassed(run, 1);
    ExpectGoldenTrace(run, "Mouse");
}

// The mouse source's pinch and twist from the scroll wheel's axis and left ctrl, as the player's
// timeline (and window) give them: wheel steps spread its two emulated fingers about the pointer,
// which the pinch recognizer hears; with the key held the same steps turn them, which the twist
// recognizer hears.
TEST(GesturesPlayer, TheWheelAxisPinchesAndWithCtrlTwistsThroughTheMouseSource)
{
    const SceneTestRun run =
        RunSceneTest(VORNA_GESTURES_PLAYER_DIR "/MouseGestureLevels.json",
                     At64Hz({"--timeline", VORNA_GESTURES_PLAYER_DIR "/mouse-gestures.txt"}));
    ExpectAllPassed(run, 1);
    ExpectGoldenTrace(run, "MousePinchTwist");
}

// A demo scene drawn on Mesa with its overlay in the built-in skin: its probe's trace matches
// its golden, and the frame the player drew as it quit matches Goldens/<name>.png.
void ExpectDemoScene(const std::string& levels, const std::string& name, std::vector<std::string> extra = {})
{
    TempFolder frames;
    extra.insert(extra.end(), {"--frames-out", frames.Path()});
    SceneTestOptions options = At64Hz(extra);
    options.graphics = true;
    const SceneTestRun run = RunSceneTest(levels, options);
    ExpectAllPassed(run, 1);
    ExpectGoldenTrace(run, name);
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-quit.png"), VORNA_GESTURES_PLAYER_DIR "/Goldens",
                                   name + ".png");
}

// The menu tapped through the timeline: its first button opens the level of its children, an
// entry without a scene and without children does nothing, the back button goes up, and a root
// item without children does nothing.
TEST(GesturesPlayer, TheDemoMenuFollowsTapsOnItsButtons)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/DemoMenuLevels.json", "MenuTaps",
                    {"--timeline", VORNA_GESTURES_PLAYER_DIR "/menu-taps.txt"});
}

// Two fingers about the target widen and turn their gap: the pinch and the twist run together
// (the target scales, turns and shows the material of both), then one finger lifts.
TEST(GesturesPlayer, ThePinchTwistDemoScalesAndTurnsItsTarget)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/PinchTwistLevels.json", "PinchTwistScene");
}

// The five templates drawn in a grid; a circle drawn over them is recognised and its template
// blinks.
TEST(GesturesPlayer, TheTemplateDemoBlinksTheRecognisedShape)
{
    ExpectDemoScene(VORNA_GESTURES_SHAPES_DEMO, "ShapesScene");
}

// A finger down, still, dragged, still and up: its trail's line and the four markers.
TEST(GesturesPlayer, TheFingerTrailDemoDrawsTheFingersPath)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/FingerTrailLevels.json", "TrailScene");
}

// A finger resting on its object charges it after the delay (its sparks stream) while a second
// resting finger changes nothing; a finger down on one object and lifted from another, each
// bursting with sparks; a finger on the hover object lights it up. A tap on the overlay's help
// button opens its panel.
TEST(GesturesPlayer, TheFingerTouchDemoChargesAndHighlightsItsObjects)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/FingerTouchLevels.json", "TouchScene",
                    {"--timeline", VORNA_GESTURES_PLAYER_DIR "/touch-help.txt"});
}

// A tap, a double tap, a long press and a swipe on their objects, and the drag object following
// its finger; each gesture bursts with sparks from its object (the swipe's along the swipe).
TEST(GesturesPlayer, TheGestureBasicsDemoAnswersEachGestureOnItsObject)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/GestureBasicsLevels.json", "BasicsScene");
}

// A crate on a rigid body dragged through the physics step: kinematic and gravity-free while
// dragged, falling back once released, and dragged again with no move carried over; the drag
// line shows while it is dragged.
TEST(GesturesPlayer, ADraggedRigidBodyMovesInThePhysicsStepAndFallsWhenReleased)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/DragCrateLevels.json", "CrateScene");
}

// A tap on a box turns the view toward the physics ray's hit point; a later drag takes control.
TEST(GesturesPlayer, TapLookAtTurnsTheViewTowardTheTappedBox)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/TapLookLevels.json", "LookScene");
}

// The pan camera follows a drag until its move area's bounds stop it.
TEST(GesturesPlayer, APanStopsAtItsMoveAreasBounds)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/PanAreaLevels.json", "PanScene");
}

// The orbit camera's own recognizers: a drag turns its ideal yaw, a pinch brings it closer, and
// the finger left after the pinch turns nothing for a quarter of a second.
TEST(GesturesPlayer, TheOrbitCameraTurnsAndZoomsWithItsOwnRecognizers)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/OrbitCameraLevels.json", "OrbitScene");
}

// The menu's entry loads its scene by name: the blank demo's level, whose overlay shows no help
// button for its empty help text. The menu level's own test only ends by its timeout, so it is
// reported (and fails) unless the tap left the level.
TEST(GesturesPlayer, AMenuEntryLoadsItsDemoLevel)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/DemoTourLevels.json", "BlankScene",
                    {"--timeline", VORNA_GESTURES_PLAYER_DIR "/tour-taps.txt"});
}

// Swipes right, up, up-left, left and down reach the swipe aim demo, along their move and by
// their main direction: each turns the spray its way and fires a burst of sparks (a diagonal
// fires nothing by direction).
TEST(GesturesPlayer, TheSwipeAimDemosFireSparksTheWayEachSwipeWent)
{
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/SwipeAimLevels.json", "SwipeAimScene");
    ExpectDemoScene(VORNA_GESTURES_DEMO_LEVELS "/SwipeAimCompassLevels.json", "SwipeAimCompassScene");
}
