// Native side of the scripts' Time class: the clocks and settings of the time manager. Each
// reader answers 0 and each setter does nothing while no time manager is loaded.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Services/TimeManager.h"

namespace
{
template <auto Read> auto ReadTime() -> decltype((GetTimeManagerPtr()->*Read)())
{
    const TimeManager* time = GetTimeManagerPtr();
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

// Clamped to [0.0001, 10] by the manager, which raises the maximum delta time to match.
void Time_set_fixedDeltaTime(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetFixedDeltaTime(value);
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

// Values outside [0, 100] are refused with a log line by the manager.
void Time_set_timeScale(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetTimeScale(value);
}

int Time_get_frameCount()
{
    return ReadTime<&TimeManager::GetFrameCount>();
}

float Time_get_realtimeSinceStartup()
{
    return static_cast<float>(ReadTime<&TimeManager::GetRealtimeSinceStartup>());
}

// Time.FrameClocks's layout: the clocks a frame's pass reads, in one call.
struct FrameClocks
{
    float realtimeSinceStartup;
    float timeScale;
    float deltaTime;
};

void Time_INTERNAL_GetFrameClocks(FrameClocks* clocks)
{
    EnsureNotNull(clocks);
    *clocks = FrameClocks{Time_get_realtimeSinceStartup(), Time_get_timeScale(), Time_get_deltaTime()};
}

const InternalCallBindingUnit s_TimeBindings(
    "Time",
    {
        {"VornaEngine.Time::get_time", BindInternalCall<&Time_get_time>()},
        {"VornaEngine.Time::get_deltaTime", BindInternalCall<&Time_get_deltaTime>()},
        {"VornaEngine.Time::get_fixedDeltaTime", BindInternalCall<&Time_get_fixedDeltaTime>()},
        {"VornaEngine.Time::set_fixedDeltaTime", BindInternalCall<&Time_set_fixedDeltaTime>()},
        {"VornaEngine.Time::get_maximumDeltaTime", BindInternalCall<&Time_get_maximumDeltaTime>()},
        {"VornaEngine.Time::get_smoothDeltaTime", BindInternalCall<&Time_get_smoothDeltaTime>()},
        {"VornaEngine.Time::get_timeScale", BindInternalCall<&Time_get_timeScale>()},
        {"VornaEngine.Time::set_timeScale", BindInternalCall<&Time_set_timeScale>()},
        {"VornaEngine.Time::get_frameCount", BindInternalCall<&Time_get_frameCount>()},
        {"VornaEngine.Time::get_realtimeSinceStartup", BindInternalCall<&Time_get_realtimeSinceStartup>()},
        {"VornaEngine.Time::INTERNAL_GetFrameClocks", BindInternalCall<&Time_INTERNAL_GetFrameClocks>()},
    });
} // namespace
