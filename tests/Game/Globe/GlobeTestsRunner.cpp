// Runs the C# tests of Game.GlobeTests.dll inside this process, one NUnit fixture per test: the
// object core and the runtime are up, with a scripting manager that has loaded the game's
// assemblies and the tests' script classes. The tests step a time manager of their own frame by
// frame, hold keys and place the mouse on an input manager of their own, size the screen, and
// start physics managers for ray casts.
#include "Platform/Plugins/PluginSymbols.h"
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/TouchInput.h"
#include "tests/Support/NUnitFixtureRunner.h"
#include "tests/Support/ScriptedTestEngine.h"
#include "tests/Support/SteppedTestClock.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// Null while no physics manager is up; StartPhysics and StopPhysics both decide by it whether they
// have anything to do.
PhysicsManager* g_Physics = nullptr;

void Native_SetDebugBuild(MonoBoolean debugBuild)
{
    SetScriptingDebugBuildFlag(debugBuild != 0);
}

// Makes the delayed call manager on first use and leaves it in its slot for later calls, then runs
// the calls due in the dynamic frame step.
void Native_RunDelayedCalls()
{
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot,
                          CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

// Unlike RunDelayedCalls this creates nothing: with no manager in the slot yet, it does nothing.
void Native_RunEndOfFrame()
{
    if (GetDelayedCallManagerPtr() != nullptr)
        GetDelayedCallManager().Update(kEndOfFrame);
}

// Writes to the shared system info settings and keeps no earlier value, so a test that needs
// another generation has to set it itself.
void Native_SetDeviceGeneration(int generation)
{
    GetSystemInfoSettings().deviceGeneration = generation;
}

// A second start without a stop keeps the running manager, so fixtures may call it freely.
void Native_StartPhysics()
{
    if (g_Physics != nullptr)
        return;
    g_Physics = CreateObjectFromCode<PhysicsManager>();
    SetManagerInTable(kPhysicsManagerSlot, g_Physics);
    g_Physics->FinishLoading(0);
}

void Native_StopPhysics()
{
    if (g_Physics == nullptr)
        return;
    // The slot is emptied before the object goes, so the manager table never points at a destroyed
    // manager. Clearing g_Physics afterwards lets the next start make a new one.
    SetManagerInTable(kPhysicsManagerSlot, nullptr);
    DestroyObjectImmediate(g_Physics);
    g_Physics = nullptr;
}

// A fresh input manager on a screen of the given size, with empty touch slots.
void Native_StartInput(int width, int height)
{
    ResetScreenState();
    InitScreenManager();
    SetRenderingSize(width, height);
    // The window rect starts at (0, 0) and has the same size as the rendering: for 480 by 320 both
    // are 480 by 320.
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, (float)width, (float)height));
    InitializeTouchSlots();
    // No pointer is kept here; StopInput finds the manager through its slot. The slot is filled
    // without a look at what it held, so pair each start with a stop before the next one.
    SetManagerInTable(kInputManagerSlot, CreateObjectFromCode<InputManager>());
}

// Takes down what StartInput set up in the opposite order: touches, input manager, then the screen
// manager and its state. A missing input manager is skipped over.
void Native_StopInput()
{
    ShutdownTouchInput();
    if (InputManager* input = GetInputManagerPtr())
    {
        // Emptied first, so nothing can reach the manager through the table while it is being
        // deleted.
        SetManagerInTable(kInputManagerSlot, nullptr);
        DeleteObjectAndUnpersist(input);
    }
    ReleaseScreenManager();
    ResetScreenState();
}

// Needs StartInput first, as does SetMousePosition: both use the manager without checking that
// there is one, while ResetInputAfterFrame does check.
void Native_SetKey(int key, MonoBoolean down)
{
    GetInputManager().SetKeyState(key, down != 0);
}

void Native_SetMousePosition(float x, float y)
{
    GetInputManager().SetMousePosition(Vector2f(x, y));
}

// The end of a frame's input: keys pressed or released in it are no longer new.
void Native_ResetInputAfterFrame()
{
    if (InputManager* input = GetInputManagerPtr())
        input->ResetInputAfterFrame();
}

// Mono finds an internal call by its full name, so each string must match the namespace, class and
// method declared in C#, and the parameters must agree with the native function's. A method
// renamed on one side only fails when it is called. The clock's entries go straight to
// SteppedTestClock, with no wrapper here.
const InternalCallBindingUnit s_GlobeTestCalls(
    "GlobeTests.Native",
    {
        {"Game.GlobeTests.Native::SetDebugBuild", BindInternalCall<&Native_SetDebugBuild>()},
        {"Game.GlobeTests.Native::RunDelayedCalls", BindInternalCall<&Native_RunDelayedCalls>()},
        {"Game.GlobeTests.Native::RunEndOfFrame", BindInternalCall<&Native_RunEndOfFrame>()},
        {"Game.GlobeTests.Native::StartClock", BindInternalCall<&SteppedTestClock::Start>()},
        {"Game.GlobeTests.Native::StopClock", BindInternalCall<&SteppedTestClock::Stop>()},
        {"Game.GlobeTests.Native::StepTo", BindInternalCall<&SteppedTestClock::StepTo>()},
        {"Game.GlobeTests.Native::SetRealTime", BindInternalCall<&SteppedTestClock::SetRealTime>()},
        {"Game.GlobeTests.Native::SetDeviceGeneration", BindInternalCall<&Native_SetDeviceGeneration>()},
        {"Game.GlobeTests.Native::StartPhysics", BindInternalCall<&Native_StartPhysics>()},
        {"Game.GlobeTests.Native::StopPhysics", BindInternalCall<&Native_StopPhysics>()},
        {"Game.GlobeTests.Native::StartInput", BindInternalCall<&Native_StartInput>()},
        {"Game.GlobeTests.Native::StopInput", BindInternalCall<&Native_StopInput>()},
        {"Game.GlobeTests.Native::SetKey", BindInternalCall<&Native_SetKey>()},
        {"Game.GlobeTests.Native::SetMousePosition", BindInternalCall<&Native_SetMousePosition>()},
        {"Game.GlobeTests.Native::ResetInputAfterFrame", BindInternalCall<&Native_ResetInputAfterFrame>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_GLOBE_TEST_DATA) + "/Managed";
}

class GlobeTestEnvironment : public ::testing::Environment
{
  public:
    // GoogleTest calls this once before the first test. A failed ASSERT here is fatal to the
    // global set-up, so no fixture is run against an engine that didn't start.
    void SetUp() override
    {
        ASSERT_FALSE(GetPluginSymbols().empty());
        // The script classes' assembly comes last, after the game's assemblies.
        // Game.GlobeTests.dll, which holds the fixtures, is not in this list; kBundle names it for
        // the fixture runner.
        ASSERT_TRUE(StartScriptedTestEngine(
            {ManagedFolder(),
             VORNA_GLOBE_TEST_DATA,
             {"VornaEngine.dll", "", "TvxRestKit.dll", "Linarex.dll", "VornaScript.Lang.dll",
              "Assembly-CSharp-firstpass.dll", "Assembly-VornaScript-firstpass.dll", "Assembly-CSharp.dll",
              "Game.GlobeTestScripts.dll"}}));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

// The variable only serves to make the call during static initialisation, before the tests run.
// GoogleTest owns the environment from then on and deletes it, so it must not be deleted here.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new GlobeTestEnvironment());

const NUnitTestsBundle kBundle = {VORNA_GLOBE_TEST_DATA, "Game.GlobeTests.dll", "Game.GlobeTests"};

// The parameter is the name of one NUnit fixture.
class GameGlobeTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(GameGlobeTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    // A fixture in which no test ran could also give 0 above, so a misspelt or empty one would
    // pass unnoticed without this count. It is read after the run that reports it.
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

// The fixture list comes from the build's definition, and each name is used unchanged as the
// test's suffix: a fixture Foo runs as GameGlobe/GameGlobeTests.NUnitFixturePasses/Foo. GoogleTest
// accepts only letters, digits and underscores there and wants each name once, so the list can't
// hold dotted names or duplicates.
INSTANTIATE_TEST_SUITE_P(GameGlobe, GameGlobeTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
