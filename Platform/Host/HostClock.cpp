/*
 * Time is counted from construction, either by adding fixed intervals or by reading the monotonic
 * clock, and the loop is paced by sleeping to absolute deadlines. A separate atomic pointer
 * publishes one clock to other code without owning it.
 */
#include "Platform/Host/HostClock.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace
{
double MonotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

std::atomic<const HostClock*> s_ActiveClock{nullptr};
} // namespace

HostClock::HostClock(bool virtualTime, double refreshRate)
    : m_Virtual(virtualTime), m_Interval(1.0 / (refreshRate > 0.0 ? refreshRate : 60.0)),
      m_Start(MonotonicSeconds()), m_NextDeadline(m_Start + m_Interval)
{
}

double HostClock::GetTime() const
{
    return m_Virtual ? m_VirtualTime : MonotonicSeconds() - m_Start;
}

void HostClock::WaitForNextRefresh()
{
    if (m_Virtual)
    {
        m_VirtualTime += m_Interval;
        return;
    }
    double now = MonotonicSeconds();
    if (now >= m_NextDeadline)
    {
        // Late: skip the refreshes already missed instead of running a burst of frames.
        double missed = std::floor((now - m_NextDeadline) / m_Interval) + 1.0;
        // With an interval of 0.1 and a deadline of 1.0, a call at 1.25 counts floor(2.5) + 1 = 3
        // missed, so the next deadline is 1.3, still on the original grid.
        m_NextDeadline += missed * m_Interval;
        return;
    }
    timespec deadline;
    deadline.tv_sec = (time_t)m_NextDeadline;
    deadline.tv_nsec = (long)((m_NextDeadline - (double)deadline.tv_sec) * 1e9);
    // The deadline is absolute, so a sleep broken by a signal is simply repeated without
    // lengthening the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR)
    {
    }
    m_NextDeadline += m_Interval;
}

const HostClock* GetActiveHostClock()
{
    return s_ActiveClock.load(std::memory_order_acquire);
}

void SetActiveHostClock(const HostClock* clock)
{
    s_ActiveClock.store(clock, std::memory_order_release);
}
