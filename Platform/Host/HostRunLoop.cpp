/*
 * Drives an application from launch to termination, one display refresh per turn. A turn runs due
 * tasks, then checks for a termination signal, pumps window events, delivers the timeline's events
 * and calls the display link, and last waits on the clock. Each stage may call Stop, so m_Stopping
 * is tested between them and nothing further is delivered once it is set. Signals reach the loop
 * only through an atomic flag, which it polls once per turn.
 */
#include "Platform/Host/HostRunLoop.h"

#include <atomic>
#include <csignal>
#include <optional>

namespace
{
std::atomic<bool> s_SignalTerminate{false};
bool s_ProcessTerminateSignals = false;
HostRunLoop* s_ActiveLoop = nullptr;

extern "C" void OnTerminateSignal(int)
{
    // Little else is allowed inside a signal handler, so the application's own shutdown work is
    // left to the loop on its next turn.
    s_SignalTerminate.store(true);
}

// Installs the handlers for the run and puts the previous ones back after it.
class ScopedTerminateSignals
{
  public:
    ScopedTerminateSignals()
    {
        struct sigaction action = {};
        action.sa_handler = OnTerminateSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_PreviousInt);
        sigaction(SIGTERM, &action, &m_PreviousTerm);
        // A closed terminal ends the run as a terminate does; a closed output pipe fails the
        // write instead of ending the process.
        sigaction(SIGHUP, &action, &m_PreviousHup);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &m_PreviousPipe);
    }
    ~ScopedTerminateSignals()
    {
        sigaction(SIGINT, &m_PreviousInt, nullptr);
        sigaction(SIGTERM, &m_PreviousTerm, nullptr);
        sigaction(SIGHUP, &m_PreviousHup, nullptr);
        sigaction(SIGPIPE, &m_PreviousPipe, nullptr);
    }

  private:
    struct sigaction m_PreviousInt;
    struct sigaction m_PreviousTerm;
    struct sigaction m_PreviousHup;
    struct sigaction m_PreviousPipe;
};
} // namespace

HostRunLoop* GetActiveHostRunLoop()
{
    return s_ActiveLoop;
}

void HostRunLoop::InstallTerminateSignalsForProcess()
{
    if (s_ProcessTerminateSignals)
        return;
    // Held by pointer and not deleted, so the destructor never puts the old handlers back and they
    // last as long as the process.
    static ScopedTerminateSignals* s_ProcessSignals = new ScopedTerminateSignals();
    (void)s_ProcessSignals;
    s_ProcessTerminateSignals = true;
}

void HostRunLoop::RequestTerminateFromSignal()
{
    s_SignalTerminate.store(true);
}

HostRunLoop::HostRunLoop(bool virtualClock, double refreshRate) : m_Clock(virtualClock, refreshRate) {}

HostRunLoop::~HostRunLoop()
{
    if (s_ActiveLoop == this)
        s_ActiveLoop = nullptr;
}

void HostRunLoop::Stop(int status)
{
    // The first status wins: after Stop(3), the Stop(0) made by Terminate leaves the result at 3.
    if (!m_Stopping)
        m_Status = status;
    m_Stopping = true;
}

void HostRunLoop::Post(std::function<void()> task, int delayRefreshes)
{
    // At refresh 10 a delay of 2 is due at refresh 12. A delay of 0 or less is due at the next
    // RunDueTasks, which for a task posted from an event or the display link is the next turn.
    m_Tasks.push_back({m_Refresh + (uint64_t)(delayRefreshes > 0 ? delayRefreshes : 0), std::move(task)});
}

void HostRunLoop::StartDisplayLink(std::function<void()> callback, int interval)
{
    m_LinkCallback = std::move(callback);
    SetDisplayLinkInterval(interval);
}

void HostRunLoop::SetDisplayLinkInterval(int interval)
{
    // Kept at 1 or more because Run divides by it to find the refreshes that draw.
    m_LinkInterval = interval < 1 ? 1 : interval;
}

void HostRunLoop::InvalidateDisplayLink()
{
    m_LinkCallback = nullptr;
}

void HostRunLoop::RunDueTasks()
{
    // Tasks posted while running wait for the next turn.
    std::vector<PostedTask> due;
    std::vector<PostedTask> later;
    for (PostedTask& task : m_Tasks)
        (task.dueRefresh <= m_Refresh ? due : later).push_back(std::move(task));
    // Must come before the tasks run: they may call Post, and assigning afterwards would discard
    // what they added.
    m_Tasks = std::move(later);
    for (PostedTask& task : due)
    {
        // Due tasks left over after a stop are dropped, as they have already been taken out of
        // m_Tasks.
        if (m_Stopping)
            return;
        task.task();
    }
}

void HostRunLoop::Terminate(HostApplicationDelegate& application)
{
    if (m_Terminated)
        return;
    // Set before the call, so WillTerminate is sent at most once even if the application's handler
    // leads back here.
    m_Terminated = true;
    application.WillTerminate();
    Stop(0);
}

void HostRunLoop::Close(HostApplicationDelegate& application)
{
    // Progress and preferences are saved on the way, as when the person leaves the application.
    application.WillResignActive();
    // The application may call Stop while resigning; the background message is then skipped, but
    // WillTerminate is still sent.
    if (!m_Stopping)
        application.DidEnterBackground();
    Terminate(application);
}

void HostRunLoop::Deliver(HostApplicationDelegate& application, const HostEvent& event)
{
    // Filled for every event to keep the cases short; only the touch cases set a phase and pass it
    // on.
    HostTouch touch;
    touch.id = event.touchID;
    touch.x = event.x;
    touch.y = event.y;
    switch (event.kind)
    {
    case HostEventKind::ResignActive:
        application.WillResignActive();
        break;
    case HostEventKind::BecomeActive:
        application.DidBecomeActive();
        break;
    case HostEventKind::EnterBackground:
        application.DidEnterBackground();
        break;
    case HostEventKind::EnterForeground:
        application.WillEnterForeground();
        break;
    case HostEventKind::Terminate:
        Terminate(application);
        break;
    case HostEventKind::MemoryWarning:
        application.DidReceiveMemoryWarning();
        break;
    case HostEventKind::Quit:
        application.QuitRequested();
        break;
    case HostEventKind::TouchBegan:
        touch.phase = HostTouch::kBegan;
        application.TouchEvent(touch);
        break;
    case HostEventKind::TouchMoved:
        touch.phase = HostTouch::kMoved;
        application.TouchEvent(touch);
        break;
    case HostEventKind::TouchEnded:
        touch.phase = HostTouch::kEnded;
        application.TouchEvent(touch);
        break;
    case HostEventKind::TouchCancelled:
        touch.phase = HostTouch::kCancelled;
        application.TouchEvent(touch);
        break;
    case HostEventKind::KeyDown:
        application.KeyEvent(event.key, true);
        break;
    case HostEventKind::KeyUp:
        application.KeyEvent(event.key, false);
        break;
    default:
        application.DeviceEvent(event);
        break;
    }
}

int HostRunLoop::Run(HostApplicationDelegate& application)
{
    // Handlers installed for the process keep a signal that came during start-up.
    std::optional<ScopedTerminateSignals> signals;
    if (!s_ProcessTerminateSignals)
    {
        signals.emplace();
        // Clears a request left from an earlier run. This is done only when the handlers are the
        // run's own, as otherwise the flag may hold a signal that has yet to be handled.
        s_SignalTerminate.store(false);
    }
    // The previous loop and clock are kept so that a run started inside another gives them back
    // when it ends.
    HostRunLoop* previousLoop = s_ActiveLoop;
    const HostClock* previousClock = GetActiveHostClock();
    s_ActiveLoop = this;
    SetActiveHostClock(&m_Clock);

    // A failed launch returns 1 unless the application has already stopped with a status of its
    // own. The loop below is then skipped, so WillTerminate is not sent from it.
    if (!application.DidFinishLaunching())
        Stop(m_Stopping ? m_Status : 1);
    if (!m_Stopping)
        application.DidBecomeActive();

    while (!m_Stopping)
    {
        RunDueTasks();
        if (m_Stopping)
            break;
        // The exchange consumes the request, so one signal ends one run.
        if (s_SignalTerminate.exchange(false))
        {
            Terminate(application);
            break;
        }
        // A pump that returns false closes the application, which goes through the resign and
        // background messages first; a signal goes straight to Terminate.
        if (m_EventPump && !m_EventPump())
        {
            Close(application);
            break;
        }
        for (const HostEvent& event : m_Timeline.TakeEventsAt(m_Refresh))
        {
            Deliver(application, event);
            if (m_Stopping)
                break;
        }
        if (m_Stopping)
            break;
        // An interval of 2 draws at refreshes 0, 2, 4 and so on, while tasks and events are still
        // handled at every refresh.
        if (m_LinkCallback && m_Refresh % (uint64_t)m_LinkInterval == 0)
        {
            // Copied: the callback may invalidate the link.
            std::function<void()> callback = m_LinkCallback;
            callback();
            ++m_LinkFrames;
            // The limit counts display link calls, not refreshes: 3 calls at interval 2 end the
            // run at refresh 4. The test follows the call, so a limit of 0 still draws one frame,
            // and a negative limit means none.
            if (m_FrameLimit >= 0 && (int64_t)m_LinkFrames >= m_FrameLimit && !m_Stopping)
                Terminate(application);
        }
        if (m_Stopping)
            break;
        m_Clock.WaitForNextRefresh();
        // Advanced only after the wait, so tasks, events and the display link of one turn all see
        // the same refresh number.
        ++m_Refresh;
    }

    s_ActiveLoop = previousLoop;
    SetActiveHostClock(previousClock);
    return m_Status;
}
