#pragma once
// The application's main loop in place of the platform's: it delivers the launch and the first
// activation, then per display refresh
//   1. runs the tasks posted for this turn,
//   2. pumps the window's events (when a window pump is installed); a closed window ends the run
//      as the system ends an application the person left: resign active, enter background,
//      terminate,
//   3. delivers the timeline's events due at this refresh,
//   4. fires the display link when its interval divides the refresh count,
//   5. waits for the next refresh (or advances the virtual clock).
// SIGINT, SIGTERM and SIGHUP end the run as a terminate does. Main thread only.
#include "Platform/Host/HostApplicationDelegate.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostTimeline.h"

#include <cstdint>
#include <functional>
#include <vector>

class HostRunLoop
{
  public:
    explicit HostRunLoop(bool virtualClock, double refreshRate = 60.0);
    ~HostRunLoop();
    HostRunLoop(const HostRunLoop&) = delete;
    HostRunLoop& operator=(const HostRunLoop&) = delete;

    void SetTimeline(HostTimeline timeline) { m_Timeline = std::move(timeline); }
    // After this many display-link frames the run is terminated; negative means no limit.
    void SetFrameLimit(int64_t frames) { m_FrameLimit = frames; }
    // Called once per refresh before the timeline, for window events. Returns false when the
    // window was closed (then the application resigns, enters the background and terminates).
    void SetEventPump(std::function<bool()> pump) { m_EventPump = std::move(pump); }

    // Runs until Stop or a terminate; returns the status given to Stop (0 for a terminate).
    int Run(HostApplicationDelegate& application);
    // Ends the run after the current step with this status.
    void Stop(int status);
    bool IsStopping() const { return m_Stopping; }

    // Runs the task at the start of the next turn (or later turns, with delay refreshes).
    void Post(std::function<void()> task, int delayRefreshes = 0);

    // The display link: callback fires every interval refreshes (at least 1) once started.
    void StartDisplayLink(std::function<void()> callback, int interval);
    void SetDisplayLinkInterval(int interval);
    int GetDisplayLinkInterval() const { return m_LinkInterval; }
    void InvalidateDisplayLink();
    bool IsDisplayLinkRunning() const { return (bool)m_LinkCallback; }

    uint64_t GetRefreshCount() const { return m_Refresh; }
    uint64_t GetDisplayLinkFrameCount() const { return m_LinkFrames; }
    const HostClock& GetClock() const { return m_Clock; }

    // Set by the signal handler; exposed so tests can simulate a signal.
    static void RequestTerminateFromSignal();
    // Installs the handlers for the rest of the process, so that a signal before the run starts
    // still ends it through its shutdown. Otherwise each run installs them for its own time.
    static void InstallTerminateSignalsForProcess();

  private:
    struct PostedTask
    {
        uint64_t dueRefresh;
        std::function<void()> task;
    };
    void RunDueTasks();
    void Deliver(HostApplicationDelegate& application, const HostEvent& event);
    void Terminate(HostApplicationDelegate& application);
    void Close(HostApplicationDelegate& application);

    HostClock m_Clock;
    HostTimeline m_Timeline;
    std::function<bool()> m_EventPump;
    std::vector<PostedTask> m_Tasks;
    std::function<void()> m_LinkCallback;
    int m_LinkInterval = 1;
    uint64_t m_Refresh = 0;
    uint64_t m_LinkFrames = 0;
    int64_t m_FrameLimit = -1;
    bool m_Stopping = false;
    bool m_Terminated = false;
    int m_Status = 0;
};

// The loop being run, or null: lets the application reach its host from deep calls.
HostRunLoop* GetActiveHostRunLoop();
