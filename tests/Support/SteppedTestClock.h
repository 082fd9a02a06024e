#pragma once
// A time manager of a test's own, stepped frame by frame to exact game times, for the C# test
// runners whose scripts drive their frames themselves. It replaces the table's time manager
// while it runs and puts the previous one back when it stops. The engine's clock (real time
// since start-up) is the test's too while it runs, at 0 when it starts and moved by SetRealTime.
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/TimeManager.h"

class SteppedTestClock
{
  public:
    // At time 0; a second start keeps the running clock.
    static void Start()
    {
        if (s_Time != nullptr)
            return;
        // Before the time manager, which takes its start-up time from the clock.
        s_Real = 0.0;
        SetEngineClockSource(&ReadReal, nullptr);
        s_Time = CreateObjectFromCode<TimeManager>();
        s_Previous = GetManagerFromTable(kTimeManagerSlot);
        SetManagerInTable(kTimeManagerSlot, s_Time);
        s_Now = 0.0;
        s_Time->SetTime(0.0);
    }

    static void Stop()
    {
        if (s_Time == nullptr)
            return;
        SetManagerInTable(kTimeManagerSlot, s_Previous);
        DestroyObjectImmediate(s_Time);
        s_Time = nullptr;
        s_Previous = nullptr;
        SetEngineClockSource(nullptr, nullptr);
    }

    // The engine's clock at this many real seconds since the start.
    static void SetRealTime(double seconds) { s_Real = seconds; }

    // The next frame, at exactly the given game time: the frame count grows by one, and the
    // frame's delta is the step from the previous frame's time.
    static void StepTo(double time)
    {
        if (s_Time == nullptr)
            return;
        s_Time->Update();
        s_Time->SetTime(s_Now);
        s_Time->SetTime(time);
        s_Now = time;
    }

  private:
    static double ReadReal(void*) { return s_Real; }

    static inline TimeManager* s_Time = nullptr;
    static inline GameManager* s_Previous = nullptr;
    static inline double s_Now = 0.0;
    static inline double s_Real = 0.0;
};
