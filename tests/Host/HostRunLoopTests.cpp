/*
 * Runs the host run loop on a virtual clock with a delegate that writes down each message behind
 * the refresh count of that moment, then compares the whole log. Each test sets its inputs (tasks,
 * timeline, display link, event pump, frame limit) before Run, which returns once something ends
 * the run. The comparisons are exact, so an extra, missing or reordered message fails the test.
 */
#include "Platform/Host/HostRunLoop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{
// Logs every message with the refresh it came in.
class RecordingApplication : public HostApplicationDelegate
{
  public:
    explicit RecordingApplication(HostRunLoop& loop) : m_Loop(loop) {}

    bool DidFinishLaunching() override
    {
        Log("launch");
        return launchSucceeds;
    }
    void DidBecomeActive() override { Log("active"); }
    void WillResignActive() override { Log("resign"); }
    void DidEnterBackground() override { Log("background"); }
    void WillEnterForeground() override { Log("foreground"); }
    void WillTerminate() override { Log("terminate"); }
    void DidReceiveMemoryWarning() override { Log("memory"); }
    void QuitRequested() override
    {
        Log("quit");
        // A quit event leaves the run going until the delegate stops it. The status 7 differs from
        // the 0 and 1 of the other endings, so the result shows that it came from here.
        m_Loop.Stop(7);
    }
    void TouchEvent(const HostTouch& touch) override { Log("touch " + std::to_string(touch.phase)); }
    void KeyEvent(const std::string& name, bool down) override
    {
        Log("key " + name + (down ? " down" : " up"));
    }

    void Log(const std::string& what)
    {
        log.push_back(std::to_string(m_Loop.GetRefreshCount()) + " " + what);
    }

    bool launchSucceeds = true;
    std::vector<std::string> log;

  private:
    // Held by reference and read by every Log call, so each test declares the loop before the
    // application.
    HostRunLoop& m_Loop;
};

// A text that does not parse marks the test as failed, but the timeline is still returned and the
// test runs on with it.
HostTimeline Timeline(const char* text)
{
    HostTimeline timeline;
    std::string error;
    EXPECT_TRUE(timeline.Parse(text, error)) << error;
    return timeline;
}
} // namespace

TEST(HostRunLoop, EachRefreshRunsTasksThenTimelineThenDisplayLink)
{
    HostRunLoop loop(true);
    RecordingApplication application(loop);
    loop.SetTimeline(Timeline("0 key-down a\n1 touch-began 0 1 1\n2 terminate\n"));
    // The display link is started from inside the task and still fires in refresh 0, after the key
    // event. A display link served before the tasks would log its first frame in refresh 1.
    loop.Post(
        [&]
        {
            application.Log("task");
            loop.StartDisplayLink([&] { application.Log("frame"); }, 1);
        });
    EXPECT_EQ(loop.Run(application), 0);
    EXPECT_EQ(application.log, (std::vector<std::string>{"0 launch", "0 active", "0 task", "0 key a down",
                                                         "0 frame", "1 touch 0", "1 frame", "2 terminate"}));
}

TEST(HostRunLoop, DisplayLinkFiresEveryIntervalUntilTheFrameLimit)
{
    HostRunLoop loop(true);
    RecordingApplication application(loop);
    loop.SetFrameLimit(3);
    // With an interval of 2 the link fires in refreshes 0, 2 and 4. The third frame reaches the
    // limit, and the terminate follows in that same refresh.
    loop.StartDisplayLink([&] { application.Log("frame"); }, 2);
    EXPECT_EQ(loop.Run(application), 0);
    EXPECT_EQ(application.log, (std::vector<std::string>{"0 launch", "0 active", "0 frame", "2 frame",
                                                         "4 frame", "4 terminate"}));
    EXPECT_EQ(loop.GetDisplayLinkFrameCount(), 3u);
    // The virtual clock moved exactly one interval per refresh.
    EXPECT_DOUBLE_EQ(loop.GetClock().GetTime(), 4.0 * loop.GetClock().GetRefreshInterval());
}

TEST(HostRunLoop, FailedLaunchEndsTheRunWithStatusOne)
{
    HostRunLoop loop(true);
    RecordingApplication application(loop);
    // After a refused launch the delegate hears nothing more, neither active nor terminate.
    application.launchSucceeds = false;
    EXPECT_EQ(loop.Run(application), 1);
    EXPECT_EQ(application.log, (std::vector<std::string>{"0 launch"}));
}

TEST(HostRunLoop, ATerminationSignalEndsTheRunAsATerminate)
{
    HostRunLoop loop(true);
    RecordingApplication application(loop);
    loop.StartDisplayLink(
        [&]
        {
            application.Log("frame");
            // raise returns only after the handler has run, so the signal lands inside the frame
            // of refresh 0. The terminate is logged in refresh 1: the loop acts on the signal
            // later, not within the handler. With the default handling of SIGTERM the test process
            // itself would die here.
            std::raise(SIGTERM);
        },
        1);
    EXPECT_EQ(loop.Run(application), 0);
    EXPECT_EQ(application.log, (std::vector<std::string>{"0 launch", "0 active", "0 frame", "1 terminate"}));
}

TEST(HostRunLoop, QuitEventIsTheApplicationsToHandle)
{
    HostRunLoop loop(true);
    RecordingApplication application(loop);
    // Stop(7) in refresh 3 ends the run, so the event at 9 is never reached and no terminate
    // message is logged.
    loop.SetTimeline(Timeline("3 quit\n9 terminate\n"));
    EXPECT_EQ(loop.Run(application), 7);
    EXPECT_EQ(application.log, (std::vector<std::string>{"0 launch", "0 active", "3 quit"}));
}

// A closed window ends the run as the system ends an application the person left, so the player
// pauses (and saves) before it terminates.
TEST(HostRunLoop, AClosedWindowResignsThenEntersTheBackgroundThenTerminates)
{
    HostRunLoop loop(true);
    RecordingApplication application(loop);
    loop.StartDisplayLink([&] { application.Log("frame"); }, 1);
    // The pump answers true in refreshes 0 and 1 and false in refresh 2, where the three closing
    // messages come without another frame.
    loop.SetEventPump([&] { return loop.GetRefreshCount() < 2; });
    EXPECT_EQ(loop.Run(application), 0);
    EXPECT_EQ(application.log, (std::vector<std::string>{"0 launch", "0 active", "0 frame", "1 frame",
                                                         "2 resign", "2 background", "2 terminate"}));
}
