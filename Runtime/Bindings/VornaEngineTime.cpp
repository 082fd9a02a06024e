// Native side of the scripts' Time class: the clocks of the time manager (global manager slot 7).
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Services/TimeManager.h"

namespace
{
// Only the manager's inline readers are used here; each call answers 0 while no time manager
// is loaded.
const TimeManager* GetLoadedTimeManager()
{
    return static_cast<const TimeManager*>(GetManagerFromTable(kTimeManagerSlot));
}

template <auto Read>
auto ReadTime() -> decltype((GetLoadedTimeManager()->*Read)())
{
    const TimeManager* time = GetLoadedTimeManager();
    return time ? (time->*Read)() : decltype((time->*Read)()){};
}

float Time_get_time()
{
    return static_cast<float>(ReadTime<&TimeManager::GetCurTime>());
}

float Time_get_deltaTime()
{
    return ReadTime<&TimeManager::GetDeltaTime>();
}

float Time_get_fixedDeltaTime()
{
    return ReadTime<&TimeManager::GetFixedDeltaTime>();
}

float Time_get_maximumDeltaTime()
{
    return ReadTime<&TimeManager::GetMaximumDeltaTime>();
}

float Time_get_smoothDeltaTime()
{
    return ReadTime<&TimeManager::GetSmoothDeltaTime>();
}

float Time_get_timeScale()
{
    return ReadTime<&TimeManager::GetTimeScale>();
}

int Time_get_frameCount()
{
    return ReadTime<&TimeManager::GetFrameCount>();
}

const InternalCallBindingUnit s_TimeBindings(
    "Time", {
                {"VornaEngine.Time::get_time", BindInternalCall<&Time_get_time>()},
                {"VornaEngine.Time::get_deltaTime", BindInternalCall<&Time_get_deltaTime>()},
                {"VornaEngine.Time::get_fixedDeltaTime", BindInternalCall<&Time_get_fixedDeltaTime>()},
                {"VornaEngine.Time::get_maximumDeltaTime", BindInternalCall<&Time_get_maximumDeltaTime>()},
                {"VornaEngine.Time::get_smoothDeltaTime", BindInternalCall<&Time_get_smoothDeltaTime>()},
                {"VornaEngine.Time::get_timeScale", BindInternalCall<&Time_get_timeScale>()},
                {"VornaEngine.Time::get_frameCount", BindInternalCall<&Time_get_frameCount>()},
            });
} // namespace
