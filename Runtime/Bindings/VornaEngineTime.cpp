// Native side of the scripts' Time class: the clocks of the time manager (global manager slot 7).
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Services/TimeManager.h"

namespace
{
// Only the manager's inline readers are used here; 0 while no time manager is loaded.
const TimeManager* GetLoadedTimeManager()
{
    return static_cast<const TimeManager*>(GetManagerFromTable(kTimeManagerSlot));
}

float Time_get_deltaTime()
{
    const TimeManager* time = GetLoadedTimeManager();
    return time ? time->GetDeltaTime() : 0.0f;
}

const InternalCallBindingUnit
    s_TimeBindings("Time", {
                               {"VornaEngine.Time::get_deltaTime", BindInternalCall<&Time_get_deltaTime>()},
                           });
} // namespace
