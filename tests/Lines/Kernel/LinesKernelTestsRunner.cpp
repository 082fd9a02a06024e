// Runs the line kernel's C# tests of Linarex.KernelTests.dll inside this process, where the
// runtime is up with every internal call registered; one NUnit fixture per test.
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
    return std::string(VORNA_LINES_TEST_DATA) + "/Managed";
}

class RuntimeEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        ASSERT_TRUE(StartScriptingRuntime({ManagedFolder()}, ManagedFolder()));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment());

const NUnitTestsBundle kBundle = {VORNA_LINES_TEST_DATA, "Linarex.KernelTests.dll", "Linarex.KernelTests"};

class LinesKernelTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(LinesKernelTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(LinarexKernel, LinesKernelTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
