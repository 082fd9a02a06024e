#pragma once

#include "Runtime/Core/Threads/PlatformThread.h"
#include "Runtime/Core/Threads/ThreadPriority.h"

#include <atomic>
#include <cstddef>
#include <pthread.h>

// Every engine thread starts through this class, so it is attached to the memory manager
// before its work begins and detached after it ends. Destroying a Thread neither stops nor
// joins it: owners join first.
class Thread
{
  public:
    typedef int (*EntryFunction)(void* userData);

    Thread() = default;
    ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize 0 takes the system default; processor -1 means any. Returns false, reports
    // the failure and leaves the thread not running when no thread could be created.
    bool Start(EntryFunction entry, void* userData, size_t stackSize = 0, int processor = -1);
    // Waits for the thread; with signalQuit the quit-requested flag is set first so that the
    // entry function's loop can end.
    void Join(bool signalQuit = true);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }
    void SignalQuit() { m_QuitRequested.store(true, std::memory_order_release); }

    // The priority used by the next Start. Changing a running thread's priority goes through
    // ChangePriority.
    void SetPriority(ThreadPriority priority) { m_Priority = priority; }
    ThreadPriority GetPriority() const { return m_Priority; }
    // Only a running thread changes; otherwise nothing, not even the stored priority.
    void ChangePriority(ThreadPriority priority);

    // The name is not copied and must outlive the thread; null is allowed.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static pthread_t CurrentThreadId() { return pthread_self(); }
    static bool EqualsCurrentThreadID(pthread_t thread) { return pthread_equal(thread, pthread_self()) != 0; }
    static void SleepSeconds(double seconds);

    // The platform handle's access for the entry routine and for diagnostics.
    PlatformThread& GetPlatformThread() { return m_Thread; }

  private:
    friend void* ThreadEntryPoint(void* argument);

    PlatformThread m_Thread;
    void* m_UserData = nullptr;
    EntryFunction m_EntryPoint = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    ThreadPriority m_Priority = kNormalPriority;
    const char* m_Name = nullptr;
};

// The start routine of every engine thread; its argument is the Thread.
void* ThreadEntryPoint(void* argument);
