// Runs the value types' C# tests of VornaEngine.ValueTests.dll inside this process, where the
// runtime is up with every internal call registered; one NUnit fixture per test.
#include "Runtime/Bindings/VornaEngineRandom.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "tests/Support/NUnitFixtureRunner.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
void NativeRandom_SetState(uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    SetScriptingRandomState({x, y, z, w});
}

uint32_t NativeRandom_GetW()
{
    return GetScriptingRandomState().w;
}

// Expands the one number into a full four-word state before installing it, whereas SetState takes
// the words as they are.
void NativeRandom_Seed(uint32_t seconds)
{
    SetScriptingRandomState(SeedScriptingRandomState(seconds));
}

// Mono finds an internal call by its full name, so each string has to match the namespace, class
// and method declared in C#. Being static, the unit is constructed before SetUp starts the
// runtime.
const InternalCallBindingUnit s_TestRandomCalls(
    "ValueTests.NativeRandom",
    {
        {"VornaEngine.ValueTests.NativeRandom::SetState", BindInternalCall<&NativeRandom_SetState>()},
        {"VornaEngine.ValueTests.NativeRandom::GetW", BindInternalCall<&NativeRandom_GetW>()},
        {"VornaEngine.ValueTests.NativeRandom::Seed", BindInternalCall<&NativeRandom_Seed>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_VALUES_TEST_DATA) + "/Managed";
}

class RuntimeEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        // A fatal failure here makes GoogleTest skip the tests, so no fixture runs without a
        // runtime.
        ASSERT_TRUE(StartScriptingRuntime({ManagedFolder()}, ManagedFolder()));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

// The variable exists to make the registration happen before main; GoogleTest owns the environment
// and deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment());

const NUnitTestsBundle kBundle = {VORNA_VALUES_TEST_DATA, "VornaEngine.ValueTests.dll",
                                  "VornaEngine.ValueTests"};

class ValueTypeTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(ValueTypeTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    // No failures could also mean that nothing ran, so at least one reported test is required.
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

// The fixture's name becomes the test's suffix, so it has to be unique and made of letters, digits
// and underscores; GoogleTest rejects a dotted name.
INSTANTIATE_TEST_SUITE_P(VornaEngineValueTests, ValueTypeTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
