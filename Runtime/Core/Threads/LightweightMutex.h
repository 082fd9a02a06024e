/*
 * A mutex made of an atomic counter and a semaphore, where the counter holds the owner plus the
 * threads waiting.
 */
#pragma once

#include "Runtime/Core/Threads/Semaphore.h"

#include <atomic>
#include <cstdint>

// Not recursive. Uncontended Lock and Unlock are one atomic add each, no system call.
class LightweightMutex
{
  public:
    LightweightMutex() = default;
    LightweightMutex(const LightweightMutex&) = delete;
    LightweightMutex& operator=(const LightweightMutex&) = delete;

    void Lock()
    {
        // The old value 0 means the lock was free. Otherwise this thread is now counted as a
        // waiter and sleeps until an Unlock signals.
        if (m_Counter.fetch_add(1, std::memory_order_acquire) != 0)
            WaitForOwner();
    }
    void Unlock()
    {
        // An old value above 1 means someone is waiting. The semaphore keeps the signal even if
        // that thread has not gone to sleep yet.
        if (m_Counter.fetch_sub(1, std::memory_order_release) != 1)
            WakeWaiter();
    }

    class AutoLock
    {
      public:
        explicit AutoLock(LightweightMutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

      private:
        LightweightMutex& m_Mutex;
    };

  private:
    void WaitForOwner();
    void WakeWaiter();

    std::atomic<int32_t> m_Counter{0};
    Semaphore m_Semaphore;
};
