#include "Runtime/Core/Threads/Thread.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Threads/Internal/SleepDuration.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>

bool Thread::Start(EntryFunction entry, void* userData, size_t stackSize, int processor)
{
    m_QuitRequested.store(false, std::memory_order_relaxed);
    m_EntryPoint = entry;
    m_UserData = userData;
    m_Running.store(true, std::memory_order_release);
    const int error = m_Thread.Create(this, stackSize, processor);
    if (error == 0)
        return true;
    // Left not running, so an owner that waits for it or restarts it sees the truth.
    m_Running.store(false, std::memory_order_release);
    ReportLogMessage(FormatString("Failed to create thread '%s' (error:%d)", m_Name ? m_Name : "", error), 0,
                     __FILE__, __LINE__, kLogModeError);
    return false;
}

void Thread::Join(bool signalQuit)
{
    if (IsRunning() && signalQuit)
        SignalQuit();
    m_Thread.Join(m_Name);
    m_Running.store(false, std::memory_order_release);
}

void Thread::ChangePriority(ThreadPriority priority)
{
    if (!IsRunning() || priority == m_Priority)
        return;
    m_Priority = priority;
    m_Thread.UpdatePriority(priority);
}

void Thread::SleepSeconds(double seconds)
{
    timespec remaining = SecondsToSleepDuration(seconds);
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}

void* ThreadEntryPoint(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    AttachCurrentThreadToMemoryManager();
    const int exitValue = thread->m_EntryPoint(thread->m_UserData);
    // Orders the thread's last writes before the flag others poll.
    thread->m_Running.store(false, std::memory_order_release);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // The Thread may be gone once running is clear; only the thread's own state is touched now.
    DetachCurrentThreadFromMemoryManager();
    return reinterpret_cast<void*>(intptr_t(exitValue));
}
