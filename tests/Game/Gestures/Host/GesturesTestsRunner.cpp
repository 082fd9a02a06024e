// Runs the C# tests of GesturesTests.dll inside this process, one NUnit fixture per test: the
// object core and the runtime are up, with a scripting manager that has loaded the gesture
// library's assembly and the tests' script classes. The tests step a time manager of their own
// frame by frame, at exact times, and set the device generation.
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Services/SystemInfo.h"
#include "tests/Support/NUnitFixtureRunner.h"
#include "tests/Support/SteppedTestClock.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
void Native_SetDebugBuild(MonoBoolean debugBuild)
{
    SetScriptingDebugBuildFlag(debugBuild != 0);
}

// Delayed destruction needs its stage's manager before anything is destroyed.
void Native_RunDelayedCalls()
{
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot,
                          CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

void Native_SetDeviceGeneration(int generation)
{
    GetSystemInfoSettings().deviceGeneration = generation;
}

const InternalCallBindingUnit s_GesturesTestCalls(
    "GesturesTests.Native",
    {
        {"GesturesTests.Native::SetDebugBuild", BindInternalCall<&Native_SetDebugBuild>()},
        {"GesturesTests.Native::RunDelayedCalls", BindInternalCall<&Native_RunDelayedCalls>()},
        {"GesturesTests.Native::StartClock", BindInternalCall<&SteppedTestClock::Start>()},
        {"GesturesTests.Native::StopClock", BindInternalCall<&SteppedTestClock::Stop>()},
        {"GesturesTests.Native::StepTo", BindInternalCall<&SteppedTestClock::StepTo>()},
        {"GesturesTests.Native::SetDeviceGeneration", BindInternalCall<&Native_SetDeviceGeneration>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_GESTURES_TEST_DATA) + "/Managed";
}

class GesturesTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        InitializeManagerTable();
        CreateMessageDispatchTable();
        BuildMessageDispatchTable();
        ASSERT_TRUE(StartScriptingRuntime({ManagedFolder()}, ManagedFolder()));
        MonoManager* manager = CreateObjectFromCode<MonoManager>(MemoryLabel::Manager);
        manager->SetAssemblyNames({"VornaEngine.dll", "", "TvxRestKit.dll", "Assembly-CSharp-firstpass.dll",
                                   "GesturesTests.Scripts.dll"});
        SetDataFolderPath(VORNA_GESTURES_TEST_DATA);
        ASSERT_EQ(manager->ReloadAssembly(), MonoManager::kReloadSucceeded);
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new GesturesTestEnvironment());

const NUnitTestsBundle kBundle = {VORNA_GESTURES_TEST_DATA, "GesturesTests.dll", "GesturesTests"};

class GesturesTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(GesturesTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(GesturesTests, GesturesTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
