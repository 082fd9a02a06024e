#pragma once

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/SystemInfo.h"

// Makes a manager from code and holds it in its table slot for the scope.
template <class T> class ScopedManager
{
  public:
    explicit ScopedManager(int slot) : m_Slot(slot), m_Manager(CreateObjectFromCode<T>())
    {
        SetManagerInTable(m_Slot, m_Manager);
    }
    ~ScopedManager() { DeleteObjectAndUnpersist(m_Manager); }
    ScopedManager(const ScopedManager&) = delete;
    ScopedManager& operator=(const ScopedManager&) = delete;

    T* operator->() { return m_Manager; }
    T& operator*() { return *m_Manager; }

  private:
    int m_Slot;
    T* m_Manager;
};

// The engine clock reads this value while the scope lives.
class ScopedTestClock
{
  public:
    explicit ScopedTestClock(double start) : m_Now(start) { SetEngineClockSource(&Read, this); }
    ~ScopedTestClock() { SetEngineClockSource(nullptr, nullptr); }
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;

    void Advance(double seconds) { m_Now += seconds; }

  private:
    static double Read(void* self) { return static_cast<ScopedTestClock*>(self)->m_Now; }
    double m_Now;
};
