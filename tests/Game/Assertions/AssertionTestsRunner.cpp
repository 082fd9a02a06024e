// Runs the C# tests of VornaTest.Tests.dll inside this process, one NUnit fixture per test: the
// object core and the runtime are up, with a scripting manager that has loaded the assertions'
// assembly and the tests' script classes.
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PathNames.h"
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
#include "tests/Support/NUnitFixtureRunner.h"
#include "tests/Support/ScriptedTestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// Code at namespace scope sets up the binding unit and the global environment before main runs the
// tests. GoogleTest then calls the environment's SetUp once, ahead of every fixture, and each
// parameterized test hands one fixture name to the NUnit runner. The tests share one process and
// one runtime, so state left by a fixture can reach the next.
void Native_SetDebugBuild(MonoBoolean debugBuild)
{
    SetScriptingDebugBuildFlag(debugBuild != 0);
}

void Native_RunDelayedCalls()
{
    // Created only when the slot is empty; later calls reuse that manager and whatever is still
    // queued in it.
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot,
                          CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

// Each string must match the C# extern method's namespace, class and name, or Mono cannot resolve
// the call.
const InternalCallBindingUnit s_AssertionTestCalls(
    "AssertionTests.Native",
    {
        {"VornaTest.Tests.Native::SetDebugBuild", BindInternalCall<&Native_SetDebugBuild>()},
        {"VornaTest.Tests.Native::RunDelayedCalls", BindInternalCall<&Native_RunDelayedCalls>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_ASSERTION_TEST_DATA) + "/Managed";
}

class AssertionTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the tests, so no fixture runs without an
        // engine.
        ASSERT_TRUE(
            StartScriptedTestEngine({ManagedFolder(),
                                     VORNA_ASSERTION_TEST_DATA,
                                     {"VornaEngine.dll", "", "TvxRestKit.dll",
                                      "Assembly-CSharp-firstpass.dll", "VornaTest.TestScripts.dll"}}));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

// GoogleTest owns the environment and deletes it; don't delete it through this pointer.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new AssertionTestEnvironment());

const NUnitTestsBundle kBundle = {VORNA_ASSERTION_TEST_DATA, "VornaTest.Tests.dll", "VornaTest.Tests"};

class AssertionTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(AssertionTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    // Catches a fixture that reports no tests, which the result of 0 alone might not reveal.
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

// The fixture name becomes the test's suffix: Foo gives
// VornaTestTests/AssertionTests.NUnitFixturePasses/Foo. GoogleTest accepts only unique names of
// letters, digits and underscores, so a dotted name fails.
INSTANTIATE_TEST_SUITE_P(VornaTestTests, AssertionTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
