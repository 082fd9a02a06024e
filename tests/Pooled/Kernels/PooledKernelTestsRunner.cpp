// Runs the pooled-object framework's C# kernel tests of VornaScript.PooledTests.dll inside this
// process, where the runtime is up with every internal call registered; one NUnit fixture per
// test.
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "tests/Support/NUnitFixtureRunner.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
std::string ManagedFolder()
{
    return std::string(VORNA_POOLED_TEST_DATA) + "/Managed";
}

class RuntimeEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        ASSERT_TRUE(StartScriptingRuntime({ManagedFolder(), VORNA_MANAGED_FOLDER}, ManagedFolder()));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment());

const NUnitTestsBundle kBundle = {VORNA_POOLED_TEST_DATA, "VornaScript.PooledTests.dll",
                                  "VornaScript.PooledTests"};

class PooledKernelTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(PooledKernelTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(OrvoKernels, PooledKernelTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
