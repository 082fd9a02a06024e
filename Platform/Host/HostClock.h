#pragma once
// The host's time in seconds since the run began. With a virtual clock it advances by exactly
// one display interval per refresh and never inside one, so a headless run is the same every
// time; with the real clock it follows the monotonic system clock.
class HostClock
{
  public:
    explicit HostClock(bool virtualTime, double refreshRate = 60.0);

    bool IsVirtual() const { return m_Virtual; }
    double GetRefreshInterval() const { return m_Interval; }
    double GetTime() const;
    // Virtual: adds one interval. Real: sleeps until the next refresh boundary, skipping those
    // already missed.
    void WaitForNextRefresh();

  private:
    bool m_Virtual;
    double m_Interval;
    double m_VirtualTime = 0.0;
    double m_Start;
    double m_NextDeadline;
};

// The clock of the running host loop, or null outside one. Lets engine code measure times
// the way the host counts them.
const HostClock* GetActiveHostClock();
void SetActiveHostClock(const HostClock* clock);
