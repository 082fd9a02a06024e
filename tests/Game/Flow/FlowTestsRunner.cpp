// Runs the C# tests of Game.FlowTests.dll inside this process, one NUnit fixture per test: the
// object core and the runtime are up, with a scripting manager that has loaded the game's
// assemblies and the tests' script classes. The tests step a time manager of their own frame by
// frame (coroutines resume from the delayed calls of the frame and of its end) and set the
// device generation. The stand-in plug-ins answer the game's plug-in calls, as in the player.
#include "Platform/Plugins/PluginSymbols.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/TagRegistry.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Services/SystemInfo.h"
#include "tests/Support/NUnitFixtureRunner.h"
#include "tests/Support/ScriptedTestEngine.h"
#include "tests/Support/SteppedTestClock.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
void Native_SetDebugBuild(MonoBoolean debugBuild)
{
    SetScriptingDebugBuildFlag(debugBuild != 0);
}

void Native_RunDelayedCalls()
{
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot,
                          CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

// The calls of the frame's end: coroutines waiting for the end of the frame.
void Native_RunEndOfFrame()
{
    if (GetDelayedCallManagerPtr() != nullptr)
        GetDelayedCallManager().Update(kEndOfFrame);
}

void Native_SetDeviceGeneration(int generation)
{
    GetSystemInfoSettings().deviceGeneration = generation;
}

// A physics scene for the globe's ray casts, as the player's level would have.
PhysicsManager* g_FlowPhysics = nullptr;

void Native_StartPhysics()
{
    if (g_FlowPhysics != nullptr)
        return;
    g_FlowPhysics = CreateObjectFromCode<PhysicsManager>();
    SetManagerInTable(kPhysicsManagerSlot, g_FlowPhysics);
    g_FlowPhysics->FinishLoading(0);
}

void Native_StopPhysics()
{
    if (g_FlowPhysics == nullptr)
        return;
    SetManagerInTable(kPhysicsManagerSlot, nullptr);
    DestroyObjectImmediate(g_FlowPhysics);
    g_FlowPhysics = nullptr;
}

// The legacy animation update of the frame, after the scripts' Update, at the frame's game time.
void Native_Animate(double time)
{
    if (LegacyAnimationManager* manager = GetLegacyAnimationManager())
        manager->Update(LegacyAnimationManager::kFrameList, time);
}

// The game's own tags, as the game bundle's tag manager registers them; a name already known
// keeps its number.
void Native_RegisterTag(MonoString* name)
{
    const std::string tag = ScriptingStringArgumentToString(name);
    if (StringToTag(tag) >= 0)
        return;
    unsigned number = kFirstUserTag;
    while (!TagToString(number).empty())
        ++number;
    RegisterTag(number, tag);
}

// The user's home, under which the documents folder is the persistent data path; empty for none.
void Native_SetUserHome(MonoString* path)
{
    SetUserHomePath(ScriptingStringArgumentToString(path));
}

const InternalCallBindingUnit s_FlowTestCalls(
    "FlowTests.Native",
    {
        {"Game.FlowTests.Native::SetDebugBuild", BindInternalCall<&Native_SetDebugBuild>()},
        {"Game.FlowTests.Native::RunDelayedCalls", BindInternalCall<&Native_RunDelayedCalls>()},
        {"Game.FlowTests.Native::RunEndOfFrame", BindInternalCall<&Native_RunEndOfFrame>()},
        {"Game.FlowTests.Native::StartClock", BindInternalCall<&SteppedTestClock::Start>()},
        {"Game.FlowTests.Native::StopClock", BindInternalCall<&SteppedTestClock::Stop>()},
        {"Game.FlowTests.Native::StepTo", BindInternalCall<&SteppedTestClock::StepTo>()},
        {"Game.FlowTests.Native::SetRealTime", BindInternalCall<&SteppedTestClock::SetRealTime>()},
        {"Game.FlowTests.Native::SetDeviceGeneration", BindInternalCall<&Native_SetDeviceGeneration>()},
        {"Game.FlowTests.Native::StartPhysics", BindInternalCall<&Native_StartPhysics>()},
        {"Game.FlowTests.Native::StopPhysics", BindInternalCall<&Native_StopPhysics>()},
        {"Game.FlowTests.Native::RegisterTag", BindInternalCall<&Native_RegisterTag>()},
        {"Game.FlowTests.Native::Animate", BindInternalCall<&Native_Animate>()},
        {"Game.FlowTests.Native::SetUserHome", BindInternalCall<&Native_SetUserHome>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_FLOW_TEST_DATA) + "/Managed";
}

// The physics module (mesh cooking, ray casts) for the globe's picks and the animation module
// for the crafts' clips, installed for the whole process as the runtime stays up, as is the null
// graphics device.
ModuleInstaller& g_FlowModules = *new ModuleInstaller();

void InstallFlowModules()
{
    g_FlowModules.Install({&kPhysicsModule, &kAnimationModule});
    // The device that renders nothing, so that materials' shaders take their properties.
    SetGfxDevice(new GfxDeviceNull());
}

class FlowTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        // Keeps the stand-ins' entry points in the program, for the runtime to find by name.
        ASSERT_FALSE(GetPluginSymbols().empty());
        ASSERT_TRUE(StartScriptedTestEngine(
            {ManagedFolder(),
             VORNA_FLOW_TEST_DATA,
             {"VornaEngine.dll", "", "TvxRestKit.dll", "Linarex.dll", "VornaScript.Lang.dll",
              "Assembly-CSharp-firstpass.dll", "Assembly-VornaScript-firstpass.dll", "Assembly-CSharp.dll",
              "Game.FlowTestScripts.dll"},
             &InstallFlowModules}));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new FlowTestEnvironment());

const NUnitTestsBundle kBundle = {VORNA_FLOW_TEST_DATA, "Game.FlowTests.dll", "Game.FlowTests"};

class GameFlowTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(GameFlowTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(GameFlow, GameFlowTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
