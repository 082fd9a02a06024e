/*
 * Drives the application controller through launch, activation, frames, rotation and termination
 * on a host run loop, and compares the calls that reach the player. A timeline of numbered
 * refreshes feeds system events to the loop, the controller answers by calling the glue, and the
 * glue writes each call with the refresh it came at. Other tests call the controller's steps
 * directly, without running the loop. The screen manager, the notification centre and the target
 * frame rate are global, so tests undo what they set there. The rest checks listeners, view
 * controller answers, property lists and the choice of OpenGL ES version.
 */
#include "Classes/PluginBase/AppDelegateListener.h"
#include "Classes/PluginBase/LifeCycleListener.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/VornaView.h"
#include "Classes/UI/VornaViewControllerBase.h"
#include "Classes/Vorna/VornaAppController.h"
#include "Platform/Host/HostGLContext.h"
#include "Platform/Host/HostInfoPlist.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Services/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records the controller's calls into the player; frames can ask to quit.
class RecordingGlue : public PlayerGlue
{
  public:
    // Only a reference to the loop is kept, so the loop has to outlive the glue.
    explicit RecordingGlue(HostRunLoop& loop) : m_Loop(loop) {}

    int StartPlayerWithoutGraphics(const std::string& folder) override
    {
        Log("start " + folder);
        return startStatus;
    }
    int StartPlayerGraphics() override
    {
        Log("graphics");
        return graphicsStatus;
    }
    void LoadFirstLevelAndStart() override { Log("first level"); }
    // Left out of the log on purpose: an entry for input would stand beside each frame in the
    // expected lists.
    void ProcessFrameInput() override {}
    PlayerFrameResult RunPlayerFrame() override
    {
        // A paused player neither counts nor logs the frame, so a "frame" line in the log proves
        // that the player really ran.
        if (paused)
            return PlayerFrameResult::Skipped;
        ++frames;
        Log("frame");
        // The count was raised just above, so quitAtFrame = 3 ends the run with the third frame
        // that ran, skipped ones not included.
        return quitAtFrame == frames ? PlayerFrameResult::Quit : PlayerFrameResult::Ran;
    }
    void SetPlayerPaused(bool value) override
    {
        paused = value;
        Log(value ? "pause" : "resume");
    }
    void RunFrameWhilePaused() override { Log("paused frame"); }
    void ShutdownPlayerOnTerminate() override { Log("shutdown"); }
    void RequestQuit() override { Log("quit requested"); }
    int GetDisplayLinkFrameRate() override { return displayRate; }

    // Each line begins with the loop's refresh count, as in "4 frame". The expected lists
    // therefore check when a call came as well as in which order, and the movie test reads the
    // number back from the line.
    void Log(const std::string& what)
    {
        log.push_back(std::to_string(m_Loop.GetRefreshCount()) + " " + what);
    }

    // These values are set by a test before the run. A status other than 0 makes that half of the
    // start fail.
    int startStatus = 0;
    int graphicsStatus = 0;
    int displayRate = 30;
    // With -1 the player never asks to quit, since the frame count starts at 1 when it is
    // compared.
    int quitAtFrame = -1;
    int frames = 0;
    bool paused = false;
    std::vector<std::string> log;

  private:
    HostRunLoop& m_Loop;
};

// Bundles a loop, its timeline and the recording glue, so that a test can change the glue before
// Run and read its log after.
struct ControllerRun
{
    explicit ControllerRun(const char* timelineText) : loop(true), glue(loop)
    {
        HostTimeline timeline;
        std::string error;
        // A constructor cannot use the ASSERT macros, which return from the function, so a bad
        // timeline is only reported here and the run goes on.
        EXPECT_TRUE(timeline.Parse(timelineText, error)) << error;
        loop.SetTimeline(std::move(timeline));
    }
    int Run()
    {
        VornaAppControllerOptions options;
        options.applicationFolder = "/bundle";
        // The controller lives only for this call. What a test checks after Run is seen once the
        // controller has been destroyed.
        VornaAppController controller(loop, glue, options);
        return loop.Run(controller);
    }
    // The loop must stay declared before the glue: members are built in this order, and the glue
    // is given a reference to the loop.
    HostRunLoop loop;
    RecordingGlue glue;
};
} // namespace

TEST(VornaAppController, StartsInTwoHalvesThenRunsFramesAtTheDisplayRate)
{
    // With the glue's rate of 30 the display link fires at refreshes 2 and 4, and the event at 5
    // ends the run before another frame is due.
    ControllerRun run("5 terminate\n");
    EXPECT_EQ(run.Run(), 0);
    // The graphics half waits for the run loop's next turn after the first activation; the
    // first frame comes from showing the game view, the next ones every second refresh (30 fps).
    EXPECT_EQ(run.glue.log,
              (std::vector<std::string>{"0 start /bundle", "0 graphics", "0 first level", "0 frame",
                                        "0 frame", "2 frame", "4 frame", "5 shutdown"}));
}

TEST(VornaAppController, InactivityPausesTheFramesAndActivityResumesThem)
{
    // Events of a refresh come before its frame: nothing runs at 1 after the pause, a frame runs
    // at 4 after the resume, and none runs at 6. Going to the background and back adds no call of
    // its own, because the player is already paused from 1 until 4.
    ControllerRun run("1 resign\n2 background\n3 foreground\n4 active\n6 terminate\n");
    run.glue.displayRate = 60;
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.glue.log, (std::vector<std::string>{"0 start /bundle", "0 graphics", "0 first level",
                                                      "0 frame", "0 frame", "1 pause", "1 paused frame",
                                                      "4 resume", "4 frame", "5 frame", "6 shutdown"}));
}

TEST(VornaAppController, ResigningBeforeTheStartOnlyMarksInactive)
{
    HostRunLoop loop(true);
    RecordingGlue glue(loop);
    VornaAppController controller(loop, glue, VornaAppControllerOptions());
    ASSERT_TRUE(controller.DidFinishLaunching());
    controller.WillResignActive();
    EXPECT_TRUE(controller.IsApplicationInactive());
    // This activation may ask for the graphics half, but that waits for a turn of the loop, and
    // the loop is never run here. Thus the log holds the first half alone.
    controller.DidBecomeActive();
    EXPECT_FALSE(controller.IsApplicationInactive());
    // Nothing was paused or resumed: the player had not started.
    EXPECT_EQ(glue.log, (std::vector<std::string>{"0 start "}));
}

TEST(VornaAppController, StartFailuresEndTheRunWithTheirStatus)
{
    ControllerRun launch("");
    // The first half fails, so the graphics half must not be tried and Run hands back the player's
    // status.
    launch.glue.startStatus = 1;
    EXPECT_EQ(launch.Run(), 1);
    EXPECT_EQ(launch.glue.log, (std::vector<std::string>{"0 start /bundle"}));

    ControllerRun graphics("");
    // Here the second half fails: the first level is not loaded, no frame runs, and no shutdown is
    // logged.
    graphics.glue.graphicsStatus = 1;
    EXPECT_EQ(graphics.Run(), 1);
    EXPECT_EQ(graphics.glue.log, (std::vector<std::string>{"0 start /bundle", "0 graphics"}));
}

TEST(VornaAppController, AScriptQuitEndsTheRunAfterItsFrame)
{
    ControllerRun run("50 terminate\n");
    run.glue.displayRate = 60;
    // At 60 frames per second two frames run at refresh 0 and the third at refresh 1. The run ends
    // there, far ahead of the terminate event at 50, and the frame stays the last call in the log.
    run.glue.quitAtFrame = 3;
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.glue.log.back(), "1 frame");
    EXPECT_EQ(run.glue.frames, 3);
}

TEST(VornaAppController, QuitWhileInactiveShutsDownAtOnce)
{
    // No frames run while the application is inactive, so the quit at 2 cannot wait for one to
    // carry it out. The shutdown has to come at the same refresh.
    ControllerRun run("1 resign\n2 quit\n50 terminate\n");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.glue.log.back(), "2 shutdown");
}

TEST(VornaAppController, TargetFrameRateSetsTheDisplayLinkInterval)
{
    struct Row
    {
        int target;
        // Refreshes from one frame to the next, 60 / target in whole numbers and at least 1: 25
        // gives 2, 45 gives 1, and 120 would give 0 but is raised to 1.
        int interval;
    };
    // At run time a target of 0 or below means every refresh.
    const Row rows[] = {{-1, 1}, {0, 1}, {1, 60}, {20, 3}, {25, 2}, {45, 1}, {30, 2}, {120, 1}};
    HostRunLoop loop(true);
    RecordingGlue glue(loop);
    VornaAppController controller(loop, glue, VornaAppControllerOptions());
    // The link is made directly, with no launch before it, because the interval depends only on
    // the glue's rate and the target.
    controller.CreateDisplayLink();
    EXPECT_EQ(loop.GetDisplayLinkInterval(), 2) << "30 frames per second while no target is set";
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.target);
        // The setter is a free function, yet the link that already exists must follow at once,
        // without being made again.
        SetTargetFrameRate(row.target);
        EXPECT_EQ(GetTargetFrameRate(), row.target);
        EXPECT_EQ(loop.GetDisplayLinkInterval(), row.interval);
    }
    // The target is global and outlives this test, so the last row's 120 is not left behind for
    // the tests that follow.
    SetTargetFrameRate(-1);
}

TEST(LifeCycleListener, ReceivesOnlyTheMessagesItImplementsOncePerRegistration)
{
    std::vector<std::string> received;
    // Only one callback is set in each listener. The messages left empty must be passed over, not
    // called.
    LifeCycleListener resignOnly;
    resignOnly.willResignActive = [&] { received.push_back("resign"); };
    LifeCycleListener activeOnly;
    activeOnly.didBecomeActive = [&] { received.push_back("active"); };
    // Registering gives back a list of tokens, and each is needed later to remove its observer.
    std::vector<int> tokens = RegisterLifeCycleListener(resignOnly);
    for (int i = 0; i < 2; ++i)
        for (int token : RegisterLifeCycleListener(activeOnly))
            tokens.push_back(token);

    // The start itself brings the first activation, heard twice before the resign at 1. The event
    // at 2 brings the second.
    ControllerRun run("1 resign\n2 active\n3 terminate\n");
    EXPECT_EQ(run.Run(), 0);
    // Registered twice, the activation listener hears each activation twice.
    EXPECT_EQ(received, (std::vector<std::string>{"active", "active", "resign", "active", "active"}));
    // The callbacks write to the local list by reference, and the notification centre outlives the
    // test. An observer left behind would write to a list that no longer exists.
    for (int token : tokens)
        GetHostNotificationCenter().RemoveObserver(token);
}

// A full-screen movie with a cancel view (the build's test movie) starts at refresh 3: the
// player's frames stop while it shows, a touch that ends on the view (refresh 9) stops it, and
// the player runs again once the movie view has gone, on the run loop's next turn.
TEST(VornaAppController, AFullScreenMovieHoldsThePlayerUntilATouchStopsIt)
{
    ControllerRun run("8 touch-began 1 10 10\n9 touch-ended 1 10 10\n14 terminate\n");
    std::unique_ptr<MoviePlayerContext> movie;
    // The movie is made from within the loop because the controller exists only while Run is under
    // way. The 3 is the refresh at which the task is due.
    run.loop.Post(
        [&movie]
        {
            movie = std::make_unique<MoviePlayerContext>(std::string("file://") + VORNA_TEST_MOVIE,
                                                         ColorRGBAf(0, 0, 0, 1), 0, 1, true);
        },
        3);
    EXPECT_EQ(run.Run(), 0);
    // If the posted task never ran, the pointer is null and the checks below would go through it.
    ASSERT_TRUE(movie);
    EXPECT_FALSE(movie->IsShowing());
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    std::vector<int> frames;
    int resumedAt = -1;
    for (const std::string& line : run.glue.log)
    {
        // The conversion reads the leading digits and stops at the space, which gives the refresh
        // of the line.
        const int refresh = std::stoi(line);
        // The leading space lets this match both "frame" and "paused frame", so a frame run for
        // the paused player during the movie would also be caught below.
        if (line.find(" frame") != std::string::npos)
            frames.push_back(refresh);
        if (line.find(" resume") != std::string::npos)
            resumedAt = refresh;
    }
    // The touch ends at 9 and the player resumes one turn later, not within the touch's own
    // handling.
    EXPECT_EQ(resumedAt, 10);
    for (int refresh : frames)
        EXPECT_TRUE(refresh <= 4 || refresh >= 10) << "a player frame at refresh " << refresh;
    // At 30 frames per second the frames fall on even refreshes. The one at 14 is forestalled by
    // the terminate event, which leaves 12 as the last.
    EXPECT_EQ(frames.back(), 12);
    movie.reset();
}

namespace
{
// Starts the player as far as the screen goes: the screen manager with the settings' allowed
// orientations and start orientation, as the glue sets them.
class OrientationGlue : public RecordingGlue
{
  public:
    // Takes the allowed orientations as a mask of the kAllow bits, and the requested one as a
    // single orientation value.
    OrientationGlue(HostRunLoop& loop, int allowed, int requested)
        : RecordingGlue(loop), m_Allowed(allowed), m_Requested(requested)
    {
    }
    // The screen manager is global and is given up here, so that the next case begins afresh. A
    // controller declared after its glue is destroyed first and still finds the manager in place.
    ~OrientationGlue() override
    {
        ReleaseScreenManager();
        ResetScreenState();
    }
    // Replaces the recording version entirely: no "start" line is written and startStatus has no
    // effect.
    int StartPlayerWithoutGraphics(const std::string&) override
    {
        // The state is cleared before the manager is made, so nothing from an earlier test can
        // shape the new one.
        ResetScreenState();
        InitScreenManager();
        // Each bit is set either way, not just the allowed ones, so the result does not depend on
        // what the manager allows by default.
        for (int bit : {kAllowPortrait, kAllowPortraitUpsideDown, kAllowLandscapeLeft, kAllowLandscapeRight})
            GetScreenManager().SetAllowedOrientation(bit, (m_Allowed & bit) != 0);
        GetScreenManager().SetRequestedOrientation(m_Requested);
        return 0;
    }

  private:
    int m_Allowed;
    int m_Requested;
};
} // namespace

// Before graphics start the view takes the orientation the settings ask for, and the screen
// manager hears the turned size: landscape puts the long side across.
TEST(VornaAppController, TheViewTakesTheStartOrientationBeforeItsSurfaceIsMade)
{
    constexpr int kAll =
        kAllowPortrait | kAllowPortraitUpsideDown | kAllowLandscapeLeft | kAllowLandscapeRight;
    struct Case
    {
        const char* name;
        // A screen of 0 x 0 leaves the choice to the default device, which is 640 x 1136 when
        // upright.
        int screenW, screenH, allowed, requested;
        // The expected size is in pixels after any turn. A 480 x 320 screen asked for portrait
        // becomes 320 x 480, while under automatic rotation it counts as portrait and still stays
        // 480 x 320.
        int orientation, width, height;
    } cases[] = {
        {"landscape left on the default device", 0, 0, kAll, kLandscapeLeft, kLandscapeLeft, 1136, 640},
        {"landscape right", 0, 0, kAll, kLandscapeRight, kLandscapeRight, 1136, 640},
        {"automatic rotation upright", 0, 0, kAll, kAutoRotation, kPortrait, 640, 1136},
        {"automatic rotation, landscape only", 0, 0, kAllowLandscapeLeft | kAllowLandscapeRight,
         kAutoRotation, kLandscapeLeft, 1136, 640},
        {"a wide screen asked to stand upright", 480, 320, kAll, kPortrait, kPortrait, 320, 480},
        {"a wide screen asked for landscape keeps its size", 480, 320, kAll, kLandscapeLeft, kLandscapeLeft,
         480, 320},
        {"automatic rotation keeps a given screen as it is held", 480, 320, kAll, kAutoRotation, kPortrait,
         480, 320},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew for each case, in this order, since the glue refers to the loop and the
        // controller is handed both.
        HostRunLoop loop(true);
        OrientationGlue glue(loop, c.allowed, c.requested);
        VornaAppControllerOptions options;
        options.screenWidth = c.screenW;
        options.screenHeight = c.screenH;
        VornaAppController controller(loop, glue, options);
        // Launching alone must settle the orientation. There is no activation here, so the
        // graphics half has not begun.
        ASSERT_TRUE(controller.DidFinishLaunching());
        EXPECT_EQ(controller.GetView().ContentOrientation(), c.orientation);
        EXPECT_EQ(controller.GetView().GetPixelWidth(), c.width);
        EXPECT_EQ(controller.GetView().GetPixelHeight(), c.height);
        // The view and the screen manager keep their sizes separately, and a turn has to reach
        // both.
        EXPECT_EQ(GetScreenManager().GetWidth(), c.width);
        EXPECT_EQ(GetScreenManager().GetHeight(), c.height);
    }
}

// The splash and root controllers stand as the view does, so starting the game turns nothing: a
// wide window held upright under automatic rotation keeps its shape through the first frames.
TEST(VornaAppController, StartingTheGameKeepsTheWindowsShape)
{
    HostRunLoop loop(true);
    HostTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse("3 terminate\n", error)) << error;
    loop.SetTimeline(std::move(timeline));
    // This glue starts a real screen manager and takes over only the first half of the start. The
    // later calls are still logged by its base class.
    OrientationGlue glue(
        loop, kAllowPortrait | kAllowPortraitUpsideDown | kAllowLandscapeLeft | kAllowLandscapeRight,
        kAutoRotation);
    VornaAppControllerOptions options;
    options.screenWidth = 480;
    options.screenHeight = 320;
    VornaAppController controller(loop, glue, options);
    EXPECT_EQ(loop.Run(controller), 0);
    // Proves that the game did start. Without this, a run that ended early would pass the shape
    // checks below with nothing tested.
    ASSERT_NE(std::find(glue.log.begin(), glue.log.end(), "0 first level"), glue.log.end());
    EXPECT_EQ(controller.GetView().ContentOrientation(), kPortrait);
    EXPECT_EQ(controller.GetView().GetPixelWidth(), 480);
    EXPECT_EQ(controller.GetView().GetPixelHeight(), 320);
    EXPECT_EQ(GetScreenManager().GetWidth(), 480);
}

// A request the engine makes while running turns the view before the next frame, with the view's
// rotation notifications around it.
TEST(VornaAppController, AnOrientationRequestedLaterTurnsTheViewBeforeTheNextFrame)
{
    HostRunLoop loop(true);
    OrientationGlue glue(loop, kAllowPortrait | kAllowLandscapeLeft, kLandscapeLeft);
    VornaAppController controller(loop, glue, VornaAppControllerOptions());
    std::vector<std::string> posted;
    HostNotificationCenter& center = GetHostNotificationCenter();
    // Both observers are added before the launch, so the turn into the start orientation is heard
    // as well.
    const int willRotate = center.AddObserver(kVornaViewWillRotateNotification,
                                              [&](const HostNotificationInfo&) { posted.push_back("will"); });
    const int didRotate = center.AddObserver(kVornaViewDidRotateNotification,
                                             [&](const HostNotificationInfo&) { posted.push_back("did"); });
    ASSERT_TRUE(controller.DidFinishLaunching());
    // The device stands upright at first, so asking for landscape costs one turn and one pair of
    // notifications.
    EXPECT_EQ(posted, (std::vector<std::string>{"will", "did"}));

    GetScreenManager().SetRequestedOrientation(kPortrait);
    // The request alone is not checked for an effect. The view is expected to have turned once
    // Repaint has run.
    controller.Repaint();
    EXPECT_EQ(controller.GetView().ContentOrientation(), kPortrait);
    // Upright again, the default device has its short side across: 1136 becomes 640.
    EXPECT_EQ(GetScreenManager().GetWidth(), 640);
    EXPECT_EQ(GetScreenManager().GetScreenOrientation(), kPortrait);
    // Automatic rotation stays where it is while that is allowed.
    GetScreenManager().SetRequestedOrientation(kAutoRotation);
    // Portrait is among the allowed orientations, so this Repaint finds nothing to turn and the
    // list of notifications does not grow.
    controller.Repaint();
    EXPECT_EQ(controller.GetView().ContentOrientation(), kPortrait);
    EXPECT_EQ(posted, (std::vector<std::string>{"will", "did", "will", "did"}));
    center.RemoveObserver(willRotate);
    center.RemoveObserver(didRotate);
}

namespace
{
// Writes each message it hears.
class RecordingRenderDelegate : public RenderPluginDelegate
{
  public:
    // Several delegates can share one log, which then shows the order among them. The log is held
    // by reference and must outlive them.
    explicit RecordingRenderDelegate(std::vector<std::string>& log, std::string name)
        : m_Log(log), m_Name(std::move(name))
    {
    }
    void MainDisplayInited(VornaRenderingSurface* surface) override
    {
        // The base class has to be called, since the test reads mainDisplaySurface from the
        // delegate afterwards.
        RenderPluginDelegate::MainDisplayInited(surface);
        Log("inited");
    }
    void OnBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams& params) override
    {
        Log("before " + std::to_string(params.renderW) + "x" + std::to_string(params.renderH));
    }
    void OnAfterMainDisplaySurfaceRecreate() override { Log("after"); }
    void OnOrientationChange(int orientation) override { Log("orientation " + std::to_string(orientation)); }
    void OnDidBecomeActive() override { Log("active"); }
    void OnWillResignActive() override { Log("resign"); }
    void OnWillTerminate() override { Log("terminate"); }

  private:
    void Log(const std::string& what) { m_Log.push_back(m_Name + " " + what); }
    std::vector<std::string>& m_Log;
    std::string m_Name;
};
} // namespace

TEST(VornaAppController, TheRenderDelegateFollowsTheMainDisplayAndTheLifeCycle)
{
    std::vector<std::string> log;
    RecordingRenderDelegate first(log, "first"), second(log, "second");
    RenderPluginArrayDelegate array;
    // The array holds plain pointers to delegates it does not own. Their order here is the order
    // in which each message is heard.
    array.delegateArray = {&first, &second};
    HostRunLoop loop(true);
    OrientationGlue glue(loop, kAllowPortrait | kAllowLandscapeLeft, kPortrait);
    VornaAppControllerOptions options;
    // A null context stands in for a real one, so that the surface can be made without a graphics
    // driver.
    options.createContext = [] { return CreateNullGLContext(); };
    VornaAppController controller(loop, glue, options);
    controller.SetRenderDelegate(&array);
    ASSERT_TRUE(controller.DidFinishLaunching());
    int width = 0, height = 0, api = 0;
    // A window of 1 x 1 is put in first, so the check below passes only if making the context
    // really replaces it.
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_TRUE(controller.CreateMainContext(width, height, api));
    // The cameras draw into the context's size from its first frame on.
    EXPECT_EQ(GetRenderManager().GetWindowRect(), Rectf(0.0f, 0.0f, (float)width, (float)height));
    controller.CallbackGfxInited();
    EXPECT_EQ(first.mainDisplaySurface, &controller.GetSurface());
    EXPECT_EQ(array.mainDisplaySurface, &controller.GetSurface());
    // Spoiled a second time, because the size set with the context would otherwise hide a remade
    // surface that fails to set it.
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    controller.RecreateGLESSurface();
    // A remade surface's rendering size is the cameras' window at once.
    EXPECT_EQ(GetRenderManager().GetWindowRect(),
              Rectf(0.0f, 0.0f, (float)GetScreenManager().GetWidth(), (float)GetScreenManager().GetHeight()));
    // The delegates hear of the new orientation before the surface is remade, and that comes with
    // the size already turned, 1136 x 640.
    controller.OrientVorna(kLandscapeLeft);
    // The life-cycle steps are called directly, without a loop, so each should add exactly one
    // line for each delegate.
    controller.DidBecomeActive();
    controller.WillResignActive();
    controller.WillTerminate();
    // The turned view's surface is made again at its new size. Each element hears each
    // life-cycle message once, though it sits behind the array.
    EXPECT_EQ(log, (std::vector<std::string>{"first inited", "second inited", "first before 640x1136",
                                             "second before 640x1136", "first after", "second after",
                                             "first orientation 3", "second orientation 3",
                                             "first before 1136x640", "second before 1136x640", "first after",
                                             "second after", "first active", "second active", "first resign",
                                             "second resign", "first terminate", "second terminate"}));
}

TEST(VornaDefaultViewController, AnswersTheSystemsRotationQuestions)
{
    constexpr int kLandscape = kAllowLandscapeLeft | kAllowLandscapeRight;
    constexpr int kAll = kAllowPortrait | kAllowPortraitUpsideDown | kLandscape;
    struct Row
    {
        const char* name;
        // The mask adds one bit for each supported orientation: 2 portrait, 4 upside down, 8
        // landscape left and 16 landscape right. Landscape only is 8 + 16 = 24, and all four make
        // 30.
        int requested, allowed, mask;
        // Rotation is automatic only when asked for. With a fixed request the single orientation
        // allowed is the one requested, so landscape left says no to portrait although the mask of
        // allowed ones holds it.
        bool autorotate, portraitAllowed, landscapeLeftAllowed;
    };
    const Row rows[] = {
        {"automatic rotation, landscape only", kAutoRotation, kLandscape, 24, true, false, true},
        {"automatic rotation, all", kAutoRotation, kAll, 30, true, true, true},
        {"landscape left asked", kLandscapeLeft, kAll, 8, false, false, true},
        {"upside down asked", kPortraitUpsideDown, kAll, 4, false, false, false},
        {"no request yet", kOrientationUnknown, kAll, 2, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The three questions take the request and the allowed mask as arguments, so no controller
        // or screen manager is needed here.
        EXPECT_EQ(VornaDefaultViewController::SupportedInterfaceOrientations(row.requested, row.allowed),
                  row.mask);
        EXPECT_EQ(VornaDefaultViewController::ShouldAutorotate(row.requested), row.autorotate);
        EXPECT_EQ(VornaDefaultViewController::ShouldAutorotateToInterfaceOrientation(kPortrait, row.requested,
                                                                                     row.allowed),
                  row.portraitAllowed);
        EXPECT_EQ(VornaDefaultViewController::ShouldAutorotateToInterfaceOrientation(
                      kLandscapeLeft, row.requested, row.allowed),
                  row.landscapeLeftAllowed);
    }
    // An interface value outside 1 to 4 is portrait.
    EXPECT_EQ(InterfaceOrientationMask(9), 2);
}

TEST(VornaDefaultViewController, ReadsTheStatusBarOnceFromInfoPlist)
{
    HostInfoPlist plist;
    // Without entries in the list the status bar is hidden and has style 0.
    VornaDefaultViewController absent;
    EXPECT_TRUE(absent.PrefersStatusBarHidden(plist));
    EXPECT_EQ(absent.PreferredStatusBarStyle(plist), 0);

    struct Row
    {
        const char* entries;
        // A missing UIStatusBarHidden entry counts as true, as the second row shows. Only an
        // explicit false shows the bar.
        bool hidden;
        // Both black styles come out as 1, the default style as 0.
        int style;
    };
    const Row rows[] = {
        {"<key>UIStatusBarHidden</key><false/><key>UIStatusBarStyle</key>"
         "<string>UIStatusBarStyleBlackTranslucent</string>",
         false, 1},
        {"<key>UIStatusBarStyle</key><string>UIStatusBarStyleBlackOpaque</string>", true, 1},
        {"<key>UIStatusBarHidden</key><true/><key>UIStatusBarStyle</key><string>UIStatusBarStyleDefault</"
         "string>",
         true, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.entries);
        std::string error;
        ASSERT_TRUE(
            plist.Parse(std::string("<plist><dict>") + row.entries + "</dict></plist>", "Info.plist", error))
            << error;
        // A new controller for each row, because one that has answered keeps its first answers and
        // would repeat them for the next list.
        VornaDefaultViewController controller;
        EXPECT_EQ(controller.PrefersStatusBarHidden(plist), row.hidden);
        EXPECT_EQ(controller.PreferredStatusBarStyle(plist), row.style);
        // Kept: a later change of the list is not seen.
        plist.Clear();
        // The emptied list would give true by itself, so the first row, which expects false, is
        // the one that proves the value was kept.
        EXPECT_EQ(controller.PrefersStatusBarHidden(plist), row.hidden);
    }
}

TEST(VornaAppController, NotificationsAndOpenedURLsArePostedForPlugIns)
{
    std::vector<std::string> heard;
    AppDelegateListener listener;
    // The size is written along with the URL to show that the notification carries that single
    // entry and nothing more.
    listener.onOpenURL = [&](const HostNotificationInfo& info)
    { heard.push_back("url " + info.at("url") + " " + std::to_string(info.size())); };
    listener.didRegisterForRemoteNotificationsWithDeviceToken = [&](const HostNotificationInfo& info)
    { heard.push_back("token " + info.at("deviceToken")); };
    listener.didFailToRegisterForRemoteNotificationsWithError = [&](const HostNotificationInfo& info)
    { heard.push_back("error " + info.at("error")); };
    listener.didReceiveMemoryWarning = [&] { heard.push_back("memory"); };
    listener.willResignActive = [&] { heard.push_back("resign"); };
    const std::vector<int> tokens = RegisterAppDelegateListener(listener);
    // One token for each of the five callbacks set above. Callbacks left empty register nothing.
    EXPECT_EQ(tokens.size(), 5u);

    // Events with the same refresh number are delivered in the order written, and the text of the
    // error is taken whole, with its space.
    ControllerRun run("1 open-url vorna://join?id=4\n"
                      "2 device-token 0a1b\n"
                      "2 registration-error no network\n"
                      "3 memory-warning\n"
                      "3 resign\n"
                      "4 terminate\n");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"url vorna://join?id=4 1", "token 0a1b", "error no network",
                                               "memory", "resign"}));
    // As with the life-cycle listeners, the callbacks refer to a local list and must not remain
    // registered.
    for (int token : tokens)
        GetHostNotificationCenter().RemoveObserver(token);
}

TEST(HostInfoPlist, ReadsTopLevelValuesAndRefusesDamagedFilesNamingThem)
{
    HostInfoPlist plist;
    std::string error;
    ASSERT_TRUE(
        plist.Parse("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                    "<key>Name</key><string>Vorna</string>"
                    "<key>Count</key><integer>-12</integer>"
                    "<key>On</key><true/>"
                    "<key>Nested</key><dict><key>x</key><string>y</string></dict>"
                    "<key>List</key><array><string>a</string><integer>3</integer><string>b</string></array>"
                    "</dict></plist>",
                    "Info.plist", error))
        << error;
    std::string text;
    long long number = 0;
    bool flag = false;
    std::vector<std::string> items;
    EXPECT_TRUE(plist.GetString("Name", text));
    EXPECT_EQ(text, "Vorna");
    EXPECT_TRUE(plist.GetInteger("Count", number));
    EXPECT_EQ(number, -12);
    EXPECT_TRUE(plist.GetBool("On", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(plist.GetStringArray("List", items));
    // The integer in the middle of the list is dropped and the texts around it are kept in order,
    // so an array of mixed kinds is no error.
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
    // A nested dictionary is read past without failing, but its key is not kept.
    EXPECT_FALSE(plist.Has("Nested"));
    EXPECT_FALSE(plist.GetInteger("Name", number)) << "a text is no integer";

    struct Row
    {
        const char* text;
        // The message is compared in full, with the path just as it was passed to Parse.
        const char* error;
    };
    const Row rows[] = {
        {"<plist><dict><key>A</key>", "'bundle/Info.plist' is not a property list with a dictionary"},
        {"<array/>", "'bundle/Info.plist' is not a property list with a dictionary"},
        {"<plist><dict><key>A</key></dict></plist>",
         "'bundle/Info.plist' has a dictionary entry without its key and value"},
        {"<plist><dict><key>A</key><integer>12x</integer></dict></plist>",
         "'bundle/Info.plist': the key 'A' holds the integer '12x', which is no number"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // The same object is used again and still holds the good values in the first row, which
        // shows that a failed Parse clears them and does not keep the old list.
        EXPECT_FALSE(plist.Parse(row.text, "bundle/Info.plist", error));
        EXPECT_EQ(error, row.error);
        EXPECT_FALSE(plist.Has("Name")) << "a damaged file leaves no keys";
    }
    // A missing file has no keys.
    EXPECT_TRUE(plist.Load("/nonexistent/Info.plist", error));
    EXPECT_FALSE(plist.Has("Name"));
}

namespace
{
// A context that cannot be made for the APIs it is told to refuse.
class RefusingGLContext : public HostGLContext
{
  public:
    RefusingGLContext(std::vector<int>& asked, int refused) : m_Asked(asked), m_Refused(refused) {}
    bool Create(int api, int width, int height, std::string& error) override
    {
        // The request is noted before it is refused, so the list shows each API that was tried,
        // not just the one that worked.
        m_Asked.push_back(api);
        if (api == m_Refused)
        {
            error = "refused";
            return false;
        }
        // Creation only stores what it was given in the base class's fields. There is no GL behind
        // this context.
        m_API = api;
        m_Width = width;
        m_Height = height;
        return true;
    }
    bool ResizeBackBuffer(int width, int height, bool use32BitColor, bool use24BitDepth) override
    {
        m_Width = width;
        m_Height = height;
        m_32BitColor = use32BitColor;
        m_24BitDepth = use24BitDepth;
        return true;
    }
    void MakeCurrent() override {}
    void Present() override {}
    void Destroy() override {}
    bool HasGL() const override { return false; }

  private:
    // Held by reference because the context is handed over to its creator, while the test still
    // has to read the list.
    std::vector<int>& m_Asked;
    int m_Refused;
};
} // namespace

// 3.0 first where the player settings allow it (as the shell's settings say by default), then 2.0;
// a forced API is not replaced.
TEST(VornaAppController, TheMainContextFallsBackToOpenGLES2)
{
    struct Row
    {
        const char* name;
        // A 0 in forced leaves the choice open, and a 0 in refused lets each API succeed.
        int forced, refused;
        std::vector<int> asked;
        bool made;
        // The API that was made, or 0 when none could be.
        int api;
    };
    const Row rows[] = {
        {"3.0 made", 0, 0, {3}, true, 3},
        {"3.0 refused", 0, 3, {3, 2}, true, 2},
        {"2.0 forced", 2, 0, {2}, true, 2},
        {"3.0 forced and refused", 3, 3, {3}, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Declared before the controller, so the list outlives the contexts that write to it.
        std::vector<int> asked;
        HostRunLoop loop(true);
        RecordingGlue glue(loop);
        VornaAppControllerOptions options;
        options.api = row.forced;
        const int refused = row.refused;
        options.createContext = [&asked, refused]
        { return std::make_unique<RefusingGLContext>(asked, refused); };
        VornaAppController controller(loop, glue, options);
        int width = 0, height = 0, api = 0;
        // In the second row 3 is refused and 2 is tried next, which gives {3, 2} and API 2. In the
        // last row 3 is forced, so the refusal ends the search with {3} and the call returns
        // false.
        EXPECT_EQ(controller.CreateMainContext(width, height, api), row.made);
        EXPECT_EQ(asked, row.asked);
        EXPECT_EQ(api, row.api);
    }
}
