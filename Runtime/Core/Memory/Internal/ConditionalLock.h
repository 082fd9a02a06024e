#pragma once

// Holds a mutex for a scope only when asked to; Release ends the hold early.
template <class M> class ConditionalLock
{
  public:
    ConditionalLock(M& mutex, bool lock) : m_Mutex(mutex), m_Locked(lock)
    {
        if (m_Locked)
            m_Mutex.Lock();
    }
    ~ConditionalLock() { Release(); }
    ConditionalLock(const ConditionalLock&) = delete;
    ConditionalLock& operator=(const ConditionalLock&) = delete;

    void Release()
    {
        if (m_Locked)
            m_Mutex.Unlock();
        m_Locked = false;
    }

  private:
    M& m_Mutex;
    bool m_Locked;
};
