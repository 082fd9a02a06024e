// Internal calls through which the C# coroutine, message and timed-call tests run frames on a
// clock they set, and through which fixture scripts learn the frame stage they run in.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/ManagerTable.h"
#include "tests/Mono/ScriptingTestEnvironment.h"
#include "tests/Objects/ManagerTestSupport.h"

#include <string>

namespace
{
FakeTimeManager* s_Time = nullptr;
std::string s_Stage = "0:between";

void Stage(const char* name)
{
    s_Stage = std::to_string(s_Time->m_Frame) + ":" + name;
}

void EnsureManagers()
{
    EnsureTestDelayedCallManager();
    if (s_Time == nullptr)
    {
        s_Time = CreateObjectFromCode<FakeTimeManager>(MemoryLabel::Manager);
        SetManagerInTable(kTimeManagerSlot, s_Time);
    }
}

// One frame at the given game time, its stages in player-loop order.
void RunFrameAt(float time)
{
    EnsureManagers();
    s_Time->m_Time = time;
    ++s_Time->m_Frame;
    RunTestFrame(&Stage);
}

float CurrentTime()
{
    EnsureManagers();
    return static_cast<float>(s_Time->m_Time);
}

int CurrentFrame()
{
    EnsureManagers();
    return s_Time->m_Frame;
}

MonoString* CurrentStage()
{
    return CreateScriptingStringFromStdString(s_Stage);
}

const InternalCallBindingUnit s_CoroutineTestCalls(
    "Tests.CoroutineCalls",
    {
        {"VornaEngine.Tests.CoroutineCalls::RunFrameAt", BindInternalCall<&RunFrameAt>()},
        {"VornaEngine.Tests.CoroutineCalls::CurrentTime", BindInternalCall<&CurrentTime>()},
        {"VornaEngine.Tests.CoroutineCalls::CurrentFrame", BindInternalCall<&CurrentFrame>()},
        {"CoroutineScripts.Trace::CurrentStage", BindInternalCall<&CurrentStage>()},
    });
} // namespace
