#pragma once

#include <cstddef>
#include <pthread.h>

class Thread;

// The POSIX half of Thread: the handle, the priority the thread started with, and the
// requested processor (recorded only; there is no processor binding here).
class PlatformThread
{
  public:
    PlatformThread() = default;
    PlatformThread(const PlatformThread&) = delete;
    PlatformThread& operator=(const PlatformThread&) = delete;

    // Returns 0, or the system's error (the handle then stays null).
    int Create(Thread* thread, size_t stackSize, int processor);
    void Join(const char* name);
    void UpdatePriority(int priority);

    bool HasHandle() const { return m_HasThread; }
    pthread_t GetHandle() const { return m_Thread; }
    int GetStartPriority() const { return m_StartPriority; }

  private:
    pthread_t m_Thread{};
    bool m_HasThread = false;
    int m_StartPriority = 0;
    int m_Processor = -1;
};
