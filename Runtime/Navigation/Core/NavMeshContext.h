#pragma once

// The base of the crowd's profiler: logging and timer hooks the crowd calls during an update.
// Neither the mesh nor the query calls it.

class dtContext
{
  public:
    dtContext() = default;
    virtual ~dtContext() = default;

    void startTimer(int label)
    {
        if (m_TimersEnabled)
            doStartTimer(label);
    }
    void stopTimer(int label)
    {
        if (m_TimersEnabled)
            doStopTimer(label);
    }
    void log(int category, const char* message)
    {
        if (m_LogEnabled)
            doLog(category, message);
    }
    float getAccumulatedTime(int label) const { return doGetAccumulatedTime(label); }

  protected:
    virtual void doLog(int, const char*) {}
    virtual void doResetLog() {}
    virtual void doResetTimers() {}
    virtual void doStartTimer(int) {}
    virtual void doStopTimer(int) {}
    virtual float doGetAccumulatedTime(int) const { return -1.0f; }

    bool m_LogEnabled = false;
    bool m_TimersEnabled = false;
};
