#pragma once

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/GameTimeSource.h"
#include "Runtime/Objects/ManagerTable.h"

// A time manager whose clock the test sets, installed in slot 7 while it lives.
class FakeTimeManager : public GlobalGameManager, public IGameTimeSource
{
  public:
    FakeTimeManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    double GetCurTime() const override { return m_Time; }
    int GetFrameCount() const override { return m_Frame; }

    double m_Time = 0.0;
    int m_Frame = 0;

  protected:
    ~FakeTimeManager() override = default;
};

// Owns a FakeTimeManager in slot 7 for the scope.
class ScopedFakeTime
{
  public:
    ScopedFakeTime() : m_Manager(CreateObjectFromCode<FakeTimeManager>())
    {
        SetManagerInTable(kTimeManagerSlot, m_Manager);
    }
    ~ScopedFakeTime() { DeleteObjectAndUnpersist(m_Manager); }
    ScopedFakeTime(const ScopedFakeTime&) = delete;
    ScopedFakeTime& operator=(const ScopedFakeTime&) = delete;

    void Set(double time, int frame)
    {
        m_Manager->m_Time = time;
        m_Manager->m_Frame = frame;
    }
    FakeTimeManager* operator->() { return m_Manager; }

  private:
    FakeTimeManager* m_Manager;
};

// A plain registered object for calls to belong to.
class ManagerTestTarget : public Object
{
  public:
    ManagerTestTarget(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

  protected:
    ~ManagerTestTarget() override = default;
};
