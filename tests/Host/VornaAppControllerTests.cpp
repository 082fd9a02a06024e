#include "Classes/PluginBase/LifeCycleListener.h"
#include "Classes/UI/VornaView.h"
#include "Classes/Vorna/VornaAppController.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Services/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records the controller's calls into the player; frames can ask to quit.
class RecordingGlue : public PlayerGlue
{
  public:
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
    void ProcessFrameInput() override {}
    PlayerFrameResult RunPlayerFrame() override
    {
        if (paused)
            return PlayerFrameResult::Skipped;
        ++frames;
        Log("frame");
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

    void Log(const std::string& what)
    {
        log.push_back(std::to_string(m_Loop.GetRefreshCount()) + " " + what);
    }

    int startStatus = 0;
    int graphicsStatus = 0;
    int displayRate = 30;
    int quitAtFrame = -1;
    int frames = 0;
    bool paused = false;
    std::vector<std::string> log;

  private:
    HostRunLoop& m_Loop;
};

struct ControllerRun
{
    explicit ControllerRun(const char* timelineText) : loop(true), glue(loop)
    {
        HostTimeline timeline;
        std::string error;
        EXPECT_TRUE(timeline.Parse(timelineText, error)) << error;
        loop.SetTimeline(std::move(timeline));
    }
    int Run()
    {
        VornaAppControllerOptions options;
        options.applicationFolder = "/bundle";
        VornaAppController controller(loop, glue, options);
        return loop.Run(controller);
    }
    HostRunLoop loop;
    RecordingGlue glue;
};
} // namespace

TEST(VornaAppController, StartsInTwoHalvesThenRunsFramesAtTheDisplayRate)
{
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
    controller.DidBecomeActive();
    EXPECT_FALSE(controller.IsApplicationInactive());
    // Nothing was paused or resumed: the player had not started.
    EXPECT_EQ(glue.log, (std::vector<std::string>{"0 start "}));
}

TEST(VornaAppController, StartFailuresEndTheRunWithTheirStatus)
{
    ControllerRun launch("");
    launch.glue.startStatus = 1;
    EXPECT_EQ(launch.Run(), 1);
    EXPECT_EQ(launch.glue.log, (std::vector<std::string>{"0 start /bundle"}));

    ControllerRun graphics("");
    graphics.glue.graphicsStatus = 1;
    EXPECT_EQ(graphics.Run(), 1);
    EXPECT_EQ(graphics.glue.log, (std::vector<std::string>{"0 start /bundle", "0 graphics"}));
}

TEST(VornaAppController, AScriptQuitEndsTheRunAfterItsFrame)
{
    ControllerRun run("50 terminate\n");
    run.glue.displayRate = 60;
    run.glue.quitAtFrame = 3;
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.glue.log.back(), "1 frame");
    EXPECT_EQ(run.glue.frames, 3);
}

TEST(VornaAppController, QuitWhileInactiveShutsDownAtOnce)
{
    ControllerRun run("1 resign\n2 quit\n50 terminate\n");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.glue.log.back(), "2 shutdown");
}

TEST(VornaAppController, TargetFrameRateSetsTheDisplayLinkInterval)
{
    struct Row
    {
        int target;
        int interval;
    };
    // At run time a target of 0 or below means every refresh.
    const Row rows[] = {{-1, 1}, {0, 1}, {1, 60}, {20, 3}, {45, 1}, {30, 2}, {120, 1}};
    HostRunLoop loop(true);
    RecordingGlue glue(loop);
    VornaAppController controller(loop, glue, VornaAppControllerOptions());
    controller.CreateDisplayLink();
    EXPECT_EQ(loop.GetDisplayLinkInterval(), 2) << "30 frames per second while no target is set";
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.target);
        SetTargetFrameRate(row.target);
        EXPECT_EQ(GetTargetFrameRate(), row.target);
        EXPECT_EQ(loop.GetDisplayLinkInterval(), row.interval);
    }
    SetTargetFrameRate(-1);
}

TEST(LifeCycleListener, ReceivesOnlyTheMessagesItImplementsOncePerRegistration)
{
    std::vector<std::string> received;
    LifeCycleListener resignOnly;
    resignOnly.willResignActive = [&] { received.push_back("resign"); };
    LifeCycleListener activeOnly;
    activeOnly.didBecomeActive = [&] { received.push_back("active"); };
    std::vector<int> tokens = RegisterLifeCycleListener(resignOnly);
    for (int i = 0; i < 2; ++i)
        for (int token : RegisterLifeCycleListener(activeOnly))
            tokens.push_back(token);

    ControllerRun run("1 resign\n2 active\n3 terminate\n");
    EXPECT_EQ(run.Run(), 0);
    // Registered twice, the activation listener hears each activation twice.
    EXPECT_EQ(received, (std::vector<std::string>{"active", "active", "resign", "active", "active"}));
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
    run.loop.Post(
        [&movie]
        {
            movie = std::make_unique<MoviePlayerContext>(std::string("file://") + VORNA_TEST_MOVIE,
                                                         ColorRGBAf(0, 0, 0, 1), 0, 1, true);
        },
        3);
    EXPECT_EQ(run.Run(), 0);
    ASSERT_TRUE(movie);
    EXPECT_FALSE(movie->IsShowing());
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    std::vector<int> frames;
    int resumedAt = -1;
    for (const std::string& line : run.glue.log)
    {
        const int refresh = std::stoi(line);
        if (line.find(" frame") != std::string::npos)
            frames.push_back(refresh);
        if (line.find(" resume") != std::string::npos)
            resumedAt = refresh;
    }
    EXPECT_EQ(resumedAt, 10);
    for (int refresh : frames)
        EXPECT_TRUE(refresh <= 4 || refresh >= 10) << "a player frame at refresh " << refresh;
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
    OrientationGlue(HostRunLoop& loop, int allowed, int requested)
        : RecordingGlue(loop), m_Allowed(allowed), m_Requested(requested)
    {
    }
    ~OrientationGlue() override
    {
        ReleaseScreenManager();
        ResetScreenState();
    }
    int StartPlayerWithoutGraphics(const std::string&) override
    {
        ResetScreenState();
        InitScreenManager();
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
        int screenW, screenH, allowed, requested;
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
        HostRunLoop loop(true);
        OrientationGlue glue(loop, c.allowed, c.requested);
        VornaAppControllerOptions options;
        options.screenWidth = c.screenW;
        options.screenHeight = c.screenH;
        VornaAppController controller(loop, glue, options);
        ASSERT_TRUE(controller.DidFinishLaunching());
        EXPECT_EQ(controller.GetView().ContentOrientation(), c.orientation);
        EXPECT_EQ(controller.GetView().GetPixelWidth(), c.width);
        EXPECT_EQ(controller.GetView().GetPixelHeight(), c.height);
        EXPECT_EQ(GetScreenManager().GetWidth(), c.width);
        EXPECT_EQ(GetScreenManager().GetHeight(), c.height);
    }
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
    const int willRotate = center.AddObserver(kVornaViewWillRotateNotification,
                                              [&](const HostNotificationInfo&) { posted.push_back("will"); });
    const int didRotate = center.AddObserver(kVornaViewDidRotateNotification,
                                             [&](const HostNotificationInfo&) { posted.push_back("did"); });
    ASSERT_TRUE(controller.DidFinishLaunching());
    EXPECT_EQ(posted, (std::vector<std::string>{"will", "did"}));

    GetScreenManager().SetRequestedOrientation(kPortrait);
    controller.Repaint();
    EXPECT_EQ(controller.GetView().ContentOrientation(), kPortrait);
    EXPECT_EQ(GetScreenManager().GetWidth(), 640);
    EXPECT_EQ(GetScreenManager().GetScreenOrientation(), kPortrait);
    // Automatic rotation stays where it is while that is allowed.
    GetScreenManager().SetRequestedOrientation(kAutoRotation);
    controller.Repaint();
    EXPECT_EQ(controller.GetView().ContentOrientation(), kPortrait);
    EXPECT_EQ(posted, (std::vector<std::string>{"will", "did", "will", "did"}));
    center.RemoveObserver(willRotate);
    center.RemoveObserver(didRotate);
}
